/*
 * Holds what is known of the logged-in player in one shared instance and answers questions about
 * it from memory, without a call to the server. LoggedInPlayer hands out a reference, so a change
 * made through it is seen by the other users of the cache. The static checks on names, addresses
 * and passwords use no cached state.
 */
#include "game/backend/public/PlayFabDataCache.h"

#include <algorithm>

#include "engine/support/Regex.h"
#include "platform/device/Device.h"

namespace corvane::backend {

namespace {

struct PlayerCacheHolder : Singleton<PlayerCacheHolder> {
    PlayFabDataCache player;
};

}  // namespace

PlayFabDataCache& LoggedInPlayer() { return PlayerCacheHolder::Me().player; }

bool PlayFabDataCache::IsValidUserName(std::string_view name) {
    // A letter and then 2 to 20 letters or digits, so 3 to 21 characters. \z also refuses a
    // trailing newline.
    return Regex::IsMatch(name, R"((?i)^[A-Z][A-Z0-9]{2,20}\z)");
}

bool PlayFabDataCache::IsValidEmail(std::string_view address) {
    return Regex::IsMatch(address, R"((?i)^[a-z][a-z0-9\-_.]+@[a-z]{2}[a-z0-9\-.]*[a-z]{2}\z)");
}

bool PlayFabDataCache::IsStrongPassword(std::string_view password) {
    // "Abcdefg1" passes with exactly eight characters; "abcdefg1" fails for want of a capital.
    return Regex::IsMatch(password, R"((?s)^(?=.*[\d\W])(?![.\n])(?=.*[A-Z])(?=.*[a-z]).{8,}\z)");
}

std::string PlayFabDataCache::CountryCode() const {
    const auto& locations = PlayerProfileInfo.Locations;
    return locations.empty() ? "unknown" : locations.front().CountryCode;
}

bool PlayFabDataCache::IsLinked(LoginIdentityProvider provider) const {
    return std::ranges::count(PlayerProfileInfo.LinkedAccounts, provider,
                              &LinkedPlatformAccount::Platform) > 0;
}

bool PlayFabDataCache::IsCurrentDeviceLinked() const {
    return HasIdentity(LoginIdentityProvider::AndroidDevice, platform::Device::UniqueIdentifier());
}

void PlayFabDataCache::CleanCachedInfo() {
    CurrentPlayerId.clear();
    Username.clear();
    PlayerProfileInfo = {};
    TitleData.clear();
    statsNVersion.clear();
}

bool PlayFabDataCache::HasIdentity(LoginIdentityProvider provider, const std::string& id) const {
    return std::ranges::any_of(PlayerProfileInfo.LinkedAccounts, [&](const auto& account) {
        // Both must match on the same account; the id under another provider does not count.
        return account.Platform == provider && account.PlatformUserId == id;
    });
}

}  // namespace corvane::backend
