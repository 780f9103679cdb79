#include "app/Launch.h"

#include <functional>

#include "engine/Engine.h"
#include "engine/support/Files.h"
#include "engine/support/Heap.h"
#include "engine/support/Paths.h"
#include "engine/support/Settings.h"
#include "game/persistence/store/LocalDataStore.h"
#include "platform/device/Device.h"
#include "platform/http/Http.h"
#include "services/Services.h"

namespace corvane::app {

namespace {

constexpr const char* kFirstScene = "Startup";

void OpenLocalServices() {
    const std::string folder = Paths::Data() + "/services";
    if (services::Services::SetAsideIfDamaged(folder, Paths::Spares())) {
        platform::Device::NoteAccountLoss(platform::AccountLoss::Services);
    }
    const auto local = std::make_shared<services::Services>(folder);
    local->KeepSpare(Paths::Spares());
    local->PruneOnTimer();
    platform::Http::UseLocalServices(std::bind_front(&services::Services::Handle, local));
}

// No request tells the services of a step before the step is on the disk: a kill in between
// would leave them ahead of the device.
void WaitForTheDiskBeforeEachRequest() {
    platform::Http::BeforeEachSend(
        [] { return persistence::LocalDataStore::Main().SettleBehind(); });
}

}  // namespace

void ChooseFolders(const LaunchOptions& options) {
    if (!options.dataFolder.empty()) Paths::SetData(options.dataFolder);
}

void OpenFolders(const LaunchOptions& options) {
    ChooseFolders(options);
    if (!MakeFolder(Paths::Data())) {
        throw std::runtime_error("The data folder " + Paths::Data() + " cannot be made.");
    }
    if (options.dataFolder.empty()) Settings::MoveFrom(Paths::Data());
    Log::SetLevel(Settings::Get("LogLevel"));
}

void Launch(const LaunchOptions& options) {
    LaunchBeforeServices(options);
    ConnectServices(options);
}

void ConnectServices(const LaunchOptions& options) {
    if (options.servicesUrl.empty()) OpenLocalServices();
}

void LaunchBeforeServices(const LaunchOptions& options) {
    // The window's launch too: no request of its ever leaves ahead of its step.
    WaitForTheDiskBeforeEachRequest();
    Heap::MapLargeBlocks();
    OpenFolders(options);
    // Services far away cost nothing to point at: asked in the first frame, they hear at once.
    if (!options.servicesUrl.empty()) platform::Http::UseRemoteServices(options.servicesUrl);
    if (options.onlyTemplate.empty()) {
        Scenes::Load(kFirstScene);
    } else {
        Template<>(options.onlyTemplate).Instantiate()->SetActive(true);
    }
}

}  // namespace corvane::app
