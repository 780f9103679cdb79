#pragma once

// The invitation to the game's community server: shown by itself now and then, reachable from a
// map icon for a while and from the settings, and a one-time reward for a player who comes back
// into the game by the server's link.

#include "game/core/Core.h"
#include "game/persistence/Record.h"
#include "game/persistence/records/UnlockCondition.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::social {

class CommunityRemoteConfig : public persistence::FirebaseAsset {
    ASSET(CommunityRemoteConfig, FirebaseAsset, isFeatureEnabled, canShowIconOnWM,
          canShowIconInSettings, communityServerURL, unlockCondition, rewardID, worldMapIconTime,
          coolDownTime)

public:
    void Check(ContentReport& report) override;

    /// The popup may be shown, by itself or from the icons.
    bool isFeatureEnabled = false;
    /// The map's icon for a while after each showing.
    bool canShowIconOnWM = false;
    bool canShowIconInSettings = false;
    /// The server's invitation, which Join opens.
    std::string communityServerURL;
    persistence::UnlockCondition unlockCondition;
    /// A reward or group of the catalogue.
    std::string rewardID;
    /// Minutes after a showing during which the map's icon may appear.
    int worldMapIconTime = 0;
    /// Minutes at least between two showings by itself.
    int coolDownTime = 0;
};

struct CommunityPopupPlayerProgress : persistence::SyncableData {
    /// The reward has been claimed; until the player collects it, it waits with the other rewards
    /// that are due.
    bool isRewardClaimed = false;
    bool hasAutoPopupShown = false;
    /// Epoch seconds of the device's local wall time of the last showing by itself.
    std::int64_t popupLastShownTime = 0;
    FIELDS_WITH_BASE(SyncableData, isRewardClaimed, hasAutoPopupShown, popupLastShownTime)
};

inline constexpr char kCommunityProgressKey[] = "CommunityPopup";
extern const persistence::SyncedRecord<CommunityPopupPlayerProgress> communityRecord;

/// A return link was received.
struct OnReturnedFromCommunity {};
/// Shows or removes the map's icon.
struct UpdateCommunityWMIcon {
    bool shouldShowIcon = false;
};

class CommunityPopupProgressController : public Singleton<CommunityPopupProgressController> {
public:
    CommunityPopupProgressController();

    static CommunityPopupPlayerProgress& Data() { return *communityRecord; }
    /// Null when the content has none.
    static const CommunityRemoteConfig* Config();

    bool IsUnlocked() const;
    bool CanShowPopUp() const;
    bool CanShowWMIcon() const;
    bool CanShowSettingsIcon() const;
    bool HasCooldownEnded() const;
    bool IsWorldMapIconTimerRunning() const;
    /// A showing by itself: its time, and the icon's window from now.
    void OnAutoPopupShown();
    /// Below the unlock point the record starts over.
    void CheckAndHandleResettingData();
    /// For a link by which the game was opened: a return from the server makes the reward due.
    void CheckIsFromCommunity(const std::string& url);

    /// The map has made its decision about showing the popup in this run.
    bool hasCheckedInCurrentSession = false;
    /// A return link arrived in this run.
    bool canGiveReward = false;

private:
    static std::int64_t LocalNow();
};

}  // namespace corvane::social
