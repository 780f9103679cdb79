/*
 * Decides whether the developer tools may open and remembers the answer. ShouldEnableDebugMenu
 * gathers the build kind, the environment, the device and the player, and IsAccessGranted judges
 * them without reading any game state. The verdict is kept in debugEnabled, which DebugEnabled
 * merely reads, so it is false until the first evaluation and changes only with the next one.
 */
#include "game/debug/public/DebugAccess.h"

#include <algorithm>

#include "engine/support/Settings.h"
#include "game/backend/public/PlayFabDataCache.h"
#include "game/debug/access/DebugAccessRules.h"
#include "game/persistence/remote/AppSettings.h"
#include "game/persistence/remote/DataController.h"
#include "platform/device/Device.h"

namespace corvane::debug {

REGISTER(DebugAccessRules);

namespace {

constexpr char kDevDeviceSetting[] = "Debug_Device";

bool debugEnabled = false;

bool IsOn(std::string_view value) {
    const std::string lower = engine::ToLower(engine::Trim(value));
    return lower == "on" || lower == "true" || lower == "yes" || lower == "1";
}

bool Lists(const std::vector<std::string>& list, std::string_view entry) {
    // An empty entry never matches, so a player without an id cannot be let in by a blank line in
    // a list.
    return !entry.empty() && std::ranges::find(list, entry) != list.end();
}

}  // namespace

bool IsAccessGranted(const AccessQuestion& question, const DebugAccessRules& rules,
                     const std::vector<std::string>& playerIds) {
    // Comes before the lists are looked at, so neither a listed device nor a listed player opens
    // the tools in a release build.
    if (question.isReleaseBuild) return false;
    // With nothing blocked the list was never set up, and that must not open the tools to all.
    if (rules.blockedEnvironments.empty()) return false;
    const bool isBlocked = std::ranges::find(rules.blockedEnvironments, question.environment) !=
                           rules.blockedEnvironments.end();
    // An environment that is not blocked admits everyone; a blocked one needs a developer's device
    // or a listed player.
    return !isBlocked || question.isDevDevice || Lists(playerIds, question.playerId);
}

bool IsDevDevice() {
    // Worked out on the first call and kept for the run, so a setting changed later has no effect
    // until the next launch.
    static const bool isDevDevice = [] {
        if (IsOn(engine::Settings::Get(kDevDeviceSetting))) return true;
        const Ref<DebugAccessRules> rules = Resources::Only<DebugAccessRules>();
        return rules && Lists(rules->devDeviceIdentifiers, platform::Device::UniqueIdentifier());
    }();
    return isDevDevice;
}

bool DebugEnabled() { return debugEnabled; }

bool ShouldEnableDebugMenu() {
    const Ref<DebugAccessRules> rules = Resources::Only<DebugAccessRules>();
    const Ref<persistence::AWSConfig> config = persistence::AWSConfig::GetInstance();
    // Missing rules or configuration also withdraw an access granted earlier, because the stored
    // flag is overwritten.
    if (!rules || !config) return debugEnabled = false;
    const AccessQuestion question{.isReleaseBuild = kIsReleaseBuild,
                                  .environment = config->DeploymentEnvironment,
                                  .isDevDevice = IsDevDevice(),
                                  .playerId = backend::LoggedInPlayer().CurrentPlayerId};
    const auto remote =
        persistence::DataController<persistence::DebugToolEnableDataVariable>::Data();
    debugEnabled =
        IsAccessGranted(question, *rules, remote ? remote->playfabIds : std::vector<std::string>{});
    return debugEnabled;
}

}  // namespace corvane::debug
