// Restoring a broken streak by a rewarded ad: the rules of the offer, its popup, and its turn on
// the level-lost screen.

#include "game/events/streak/StreakAds.h"

#include "engine/ui/Text.h"
#include "game/core/level/LevelMode.h"
#include "game/core/localization/Localize.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/time/ServerTime.h"
#include "game/core/ui/UI.h"
#include "game/events/streak/SEDataSystem.h"
#include "game/events/streak/StreakFlow.h"
#include "game/persistence/monetization/AdsCacheData.h"

namespace corvane::streak {

namespace {

constexpr char kTag[] = "Streak";

// A reference into the shared ad record, so CountWatch writes straight to it.
monetization::AdsWatchData& Counters() {
    return monetization::adsCacheRecord->streakEventAdsCacheData;
}

std::uint32_t WatchesToday() {
    return monetization::WatchesToday(Counters().adWatchCount, Counters().lastAdsSeenTime);
}

// Without a loaded config the default applies. Its daily limit of 0 counts as used up from the
// start.
const SEAdsConfig& Config() {
    static const SEAdsConfig none;
    const auto config = SEAdsConfig::AdsData();
    return config ? *config : none;
}

}  // namespace

bool SEAdsDataHandler::KillSwitch() const { return !Config().killSwitch; }

// The limit is reached, not passed: with a limit of 2, two watches today exhaust it, and with 0 no
// watch is needed.
bool SEAdsDataHandler::DailyLimitExhausted() const { return WatchesToday() >= Config().dailyLimit; }

std::string SEAdsDataHandler::AdPlacement() const { return Config().adPlacement; }

void SEAdsDataHandler::CountWatch() const {
    // The count is worked out before the time below is overwritten, because WatchesToday judges
    // the old count by the old time. The other way round, an earlier day's watches would be taken
    // for today's.
    Counters().adWatchCount = WatchesToday() + 1;
    Counters().lastAdsSeenTime = core::ServerTime::EpochSeconds();
}

// Meant for the time between a loss and its display, while currentStreak still holds the count
// from before the lost level. After OnDisplayingStreakSequence it would read 0.
bool SEAdsDataHandler::CanShowStreakRestorePopup() const {
    const SEDataSystem& system = SEDataSystem::Me();
    // With no milestones loaded, the milestone rule below could not tell what the lost level would
    // have reached.
    if (system.Milestones().empty()) return false;
    const SEAdsConfig& config = Config();
    const std::uint32_t streak = SEDataSystem::Data().currentStreak;
    Log::Debug(kTag, Format("[SSE] Can Show Streak Restore ::KillSwitch : IsAdAvailable : "
                            "DailyLimitExhausted {0} {1} {2} streak {3} min {4} milestone {5} {6}",
                            config.killSwitch, IsVideoReady(), DailyLimitExhausted(), streak,
                            config.minStreakLevelToShowRestoreOption, system.IsNextLevelMilestone(),
                            config.showForMilestoneLevel));
    if (!IsAdsAvailable() || streak < config.minStreakLevelToShowRestoreOption) return false;
    // With a streak of 4, a milestone at 5 and showForMilestoneLevel false, there is no offer. At
    // a streak of 3 the next level is no milestone, and the offer stands.
    return config.showForMilestoneLevel || !system.IsNextLevelMilestone();
}

/// The offer: watch an ad and keep the streak, or close and lose it.
class UIStreakRestore : public ui::UI {
    COMPONENT(UIStreakRestore, UI, watchAdButton, popupCloseButton, offer, restoreConfirmation,
              restoreConfirmationCloseButton, tooltip, streakText, noAdsAvailable, noInternet,
              title, restoredTitle)

public:
    // Set by StreakRestoreStateManager on entering the state; closing the popup means leaving that
    // state.
    Action<> OnClosingPopup;

    Ref<ui::UIWidget> watchAdButton;
    Ref<ui::UIWidget> popupCloseButton;
    Ref<GameObject> offer;
    Ref<GameObject> restoreConfirmation;
    Ref<ui::UIWidget> restoreConfirmationCloseButton;
    Ref<ui::UIWidget> tooltip;
    Ref<ui::UIWidget> streakText;
    std::string noAdsAvailable = "StreakRestoreNoAds";
    std::string noInternet = "NoInternetText2";
    /// The popup's title, which says the streak is lost until the ad has kept it.
    Ref<Text> title;
    std::string restoredTitle = "StreakRestoredTitle";

private:
    void OnEnable() override {
        // Still the streak from before the loss, since the loss has only cleared updatedStreak.
        streakText->SetText(std::to_string(SEDataSystem::Data().currentStreak));
        restoreConfirmation->SetActive(false);
        offer->SetActive(true);
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == watchAdButton) return WatchAd();
        if (widget == popupCloseButton || widget == restoreConfirmationCloseButton) Close();
    }

    void WatchAd() {
        const SEAdsDataHandler ads;
        Log::Info(kTag, Format("[SSE]Streak Restore OnClick {0} {1}", ads.IsAdsAvailable(),
                               ads.DailyLimitExhausted()));
        // Checked before the ads, so an offline player reads about the connection and not about
        // missing ads.
        if (!core::NetworkUtility::HasInternetConnectivity()) return ShowTooltip(noInternet);
        if (ads.DailyLimitExhausted() || !ads.IsAdsAvailable()) return ShowTooltip(noAdsAvailable);
        tooltip->Object()->SetActive(false);
        // Shown for a restore on the level-lost screen, where the player has not seen the loss.
        const bool confirms = SEDataSystem::Data().status == StreakLevelProgressStatus::LEVELFAILED;
        // The first callback restores the streak, the second moves the popup on. `confirms` is
        // read beforehand because the restore sets the status to NONE, after which the level-lost
        // case could no longer be recognised.
        ads.Watch([] { SEDataSystem::Me().RestoreStreakToCurrent(); },
                  {this, [this, confirms](bool isRewarded) {
                       // The popup stays open with its offer, so the player can try again or close
                       // it.
                       if (!isRewarded)
                           return Log::Warning(kTag, "[Streak Restore] RewardVideoAds failed");
                       Log::Info(kTag, "[Restore] RewardVideoAds success");
                       // Away from the level-lost screen the popup closes without a confirmation.
                       if (!confirms) return Close();
                       offer->SetActive(false);
                       restoreConfirmation->SetActive(true);
                       title->SetText(core::Localize(restoredTitle));
                   }});
    }

    void ShowTooltip(const std::string& key) {
        tooltip->SetText(core::Localize(key));
        tooltip->Object()->SetActive(true);
    }

    void Close() {
        // Does nothing until the state manager has set the callback.
        if (OnClosingPopup) OnClosingPopup();
    }
};
REGISTER(UIStreakRestore);

class StreakRestoreStateManager : public flow::StateManager {
    COMPONENT(StreakRestoreStateManager, StateManager)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        // The callback is set on each entry, and skipped when the state has no such screen.
        if (const auto popup = Screen<UIStreakRestore>()) {
            popup->OnClosingPopup = {this, [this] { flow::Close(*this); }};
        }
    }
};
REGISTER(StreakRestoreStateManager);

/// On the level-lost screen: after a moment, the offer to keep the streak.
class StreakRestoreOnLoss : public Component {
    COMPONENT(StreakRestoreOnLoss, Component, delay)

    void OnEnable() override { After(delay, {this, &StreakRestoreOnLoss::Offer}); }

    // Runs after the delay, so the checks see the state of that moment. A level given up gets no
    // offer: OnDisplayingStreakSequence has already settled the loss and set the status to NONE.
    void Offer() {
        // The loss has been counted by now; an offline loss is not counted at all.
        if (SEDataSystem::Data().status != StreakLevelProgressStatus::LEVELFAILED) return;
        if (level::CurrentLevelMode() != level::LevelMode::Normal) return;
        if (!core::NetworkUtility::HasInternetConnectivity()) return;
        if (!SEAdsDataHandler().CanShowStreakRestorePopup()) return;
        // Only opens the popup; the streak stays lost until an ad has been rewarded.
        flow::Raise(*this, kOpenStreakRestore);
    }

    float delay = 1.2f;
};
REGISTER(StreakRestoreOnLoss);

}  // namespace corvane::streak
