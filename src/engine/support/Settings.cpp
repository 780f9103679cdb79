/*
 * Looks a setting up in the overrides of this run, then in the environment, then in settings.json.
 * The overrides and the parsed file live in function-local statics, and the file is read at the
 * first lookup that gets as far as it. `MoveFrom` decides which folder that file is in.
 */
#include "engine/support/Settings.h"

#include <cstdlib>
#include <filesystem>

#include "engine/support/Files.h"
#include "engine/support/Json.h"
#include "engine/support/Log.h"
#include "engine/support/Paths.h"
#include "engine/support/Strings.h"

namespace corvane::engine {

namespace {

Json& Overrides() {
    static Json overrides;
    return overrides;
}

const Json& FileSettings() {
    static std::string loadedFrom;
    static Json settings;
    // The path is the key of the cache: an edit to the file goes unseen while the folder stays the
    // same.
    if (loadedFrom != Paths::Config()) {
        loadedFrom = Paths::Config();
        const std::string path = loadedFrom + "/settings.json";
        const auto parsed = Json::TryParse(ReadFile(path).value_or("{}"));
        if (!parsed) Log::Warning("Settings", path + " is not JSON, and is ignored");
        settings = parsed.value_or(Json());
    }
    return settings;
}

}  // namespace

std::string Settings::Get(std::string_view name, std::string_view fallback) {
    if (const Json* value = Overrides().Find(name)) return value->AsString();
    // "log_level" asks for ZIVODUV_LOG_LEVEL. A variable that is set but empty still wins over the
    // file.
    if (const char* value = std::getenv(("ZIVODUV_" + ToUpper(name)).c_str())) return value;
    const Json* value = FileSettings().Find(name);
    return value ? value->AsString(value->Dump()) : std::string(fallback);
}

void Settings::MoveFrom(const std::string& oldFolder) {
    const std::string from = oldFolder + "/settings.json";
    const std::string to = Paths::Config() + "/settings.json";
    if (from == to || !IsPlainFile(from)) return;
    if (IsPlainFile(to)) {
        return Log::Warning("Settings", from + " is no longer read: " + to + " is");
    }
    std::error_code error;
    std::filesystem::create_directories(Paths::Config(), error);
    // This sets `error` anew, so a folder that could not be made shows up here as a failed rename.
    std::filesystem::rename(from, to, error);
    if (error) {
        // Another file system: copy, and remove the old one only once the copy is whole.
        const auto bytes = ReadFile(from);
        if (!bytes || !WriteFile(to, *bytes)) {
            Log::Error("Settings", from + " cannot be moved to " + to + ", and is read there");
            return Paths::SetConfig(oldFolder);
        }
        RemovePath(from);
    }
    Log::Info("Settings", "Moved " + from + " to " + to);
}

void Settings::Override(std::string_view name, std::string_view value) {
    Overrides()[name] = value;
}

}  // namespace corvane::engine
