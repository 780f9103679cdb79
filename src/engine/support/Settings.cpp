#include "engine/support/Settings.h"

#include <cstdlib>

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
    if (loadedFrom != Paths::Data()) {
        loadedFrom = Paths::Data();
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
    if (const char* value = std::getenv(("ZIVODUV_" + ToUpper(name)).c_str())) return value;
    const Json* value = FileSettings().Find(name);
    return value ? value->AsString(value->Dump()) : std::string(fallback);
}

}  // namespace corvane::engine
