#pragma once

#include <map>
#include <optional>

#include "game/backend/public/BackendTypes.h"
#include "game/core/Core.h"

namespace corvane::backend {

ENUM(LoginIdentityProvider, Unknown = 0, PlayFab = 1, Custom = 2, Facebook = 9, IOSDevice = 10,
     AndroidDevice = 11, Apple = 19);

struct LinkedPlatformAccount {
    LoginIdentityProvider Platform = LoginIdentityProvider::Unknown;
    std::string PlatformUserId;
    FIELDS(Platform, PlatformUserId)
};

/// A player's profile on the backend.
struct PlayerProfileModel {
    struct Location {
        std::string CountryCode;
        FIELDS(CountryCode)
    };

    std::string PlayerId;
    std::string DisplayName;
    std::vector<Location> Locations;
    std::vector<LinkedPlatformAccount> LinkedAccounts;
    FIELDS(PlayerId, DisplayName, Locations, LinkedAccounts)
};

/// What the game knows of the player who is logged in to the backend. A login fills it.
class PlayFabDataCache {
public:
    static bool IsValidUserName(std::string_view name);
    static bool IsValidEmail(std::string_view address);
    static bool IsStrongPassword(std::string_view password);

    bool IsPlayerLoggedIn() const { return !IsBlank(CurrentPlayerId); }
    std::string CountryCode() const;

    /// The maker's account is linked as the provider `Custom`.
    bool IsLinked(LoginIdentityProvider provider) const;
    bool IsCurrentDeviceLinked() const;

    /// Forgets the player, but not `accountDataStatus` and `LastLoginTime`.
    void CleanCachedInfo();

    std::string CurrentPlayerId;
    std::optional<DateTime> LastLoginTime;  ///< the one before this; none for a new player
    AccountDataStatus accountDataStatus = AccountDataStatus::NotLoggedIn;
    std::string Username;
    PlayerProfileModel PlayerProfileInfo;
    std::map<std::string, std::string> TitleData;
    std::map<std::string, std::uint32_t> statsNVersion;  ///< the highest version read of each

private:
    bool HasIdentity(LoginIdentityProvider provider, const std::string& id) const;
};

/// The one the game keeps, for as long as its services live.
PlayFabDataCache& LoggedInPlayer();

}  // namespace corvane::backend
