/*
 * Compares the remote version with the installed one at start-up, then either shows the update
 * panel or lets the game go on. The panel branch returns before the two signals of `Start`, so the
 * login keeps waiting while the panel is up. The panel's button opens a store link picked from the
 * same remote data.
 */
#include "game/persistence/update/ForceUpdateController.h"

#include <algorithm>

#include "game/core/startup/InitializationObserver.h"
#include "platform/device/Device.h"
#include "platform/device/UrlOpener.h"

namespace corvane::persistence {

REGISTER(ForceUpdateVersionFirebaseData);
REGISTER(ForceUpdateController);

namespace {

constexpr int kAndroid = 11;
constexpr float kTapSoundSeconds = 0.2f;

}  // namespace

std::string ForceUpdateVersionFirebaseData::GetStoreLink(int platform) const {
    if (platformToStores.empty()) {
        Log::Error("ForceUpdate", "The field platformToStores was NOT recieved in firebase data.");
        return {};
    }
    // With entries for 8 and 11, asking for 11 finds the second; with 8 alone, that first entry
    // stands in.
    const auto own = std::ranges::find(platformToStores, platform, &PlatformToStoreData::platform);
    return own != platformToStores.end() ? own->url : platformToStores.front().url;
}

void ForceUpdateController::OnInitialize() {
    core::InitializationObserver::Me()->Register(this, [] { return true; });
}

void ForceUpdateController::Start() {
    // Equality blocks too: the remote version is itself no longer allowed.
    if (forceUpdateData->CompareTo(platform::Device::kAppVersion) >= 0) {
        return forceUpdatePanel->SetActive(true);
    }
    Fire(InitializedOnGameStartup{this});
    Fire(CheckLoginSignal{kLoginCondition});
}

void ForceUpdateController::GoToStoreForUpdate() {
    Log::Info("ForceUpdate", "Here to open store... " + forceUpdateData->GetStoreLink(kAndroid));
    After(kTapSoundSeconds, {this, [this] {
                                 const std::string link = forceUpdateData->GetStoreLink(kAndroid);
                                 if (!link.empty()) platform::UrlOpener::Open(link);
                             }});
}

}  // namespace corvane::persistence
