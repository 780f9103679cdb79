#include "app/Launch.h"

#include "engine/Engine.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "engine/support/Settings.h"
#include "platform/http/Http.h"

namespace corvane::app {

namespace {

constexpr const char* kFirstScene = "Startup";

void OpenDataFolder(const std::string& folder) {
    if (!folder.empty()) Paths::SetData(folder);
    if (!MakeFolder(Paths::Data())) {
        throw std::runtime_error("The data folder " + Paths::Data() + " cannot be made.");
    }
}

void ConnectServices(const std::string& url) {
    if (!url.empty()) return platform::Http::UseRemoteServices(url);
}

}  // namespace

void Launch(const LaunchOptions& options) {
    OpenDataFolder(options.dataFolder);
    Log::SetLevel(Settings::Get("LogLevel"));
    ConnectServices(options.servicesUrl);
    if (options.onlyTemplate.empty()) {
        Scenes::Load(kFirstScene);
    } else {
        Template<>(options.onlyTemplate).Instantiate()->SetActive(true);
    }
}

}  // namespace corvane::app
