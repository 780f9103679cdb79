/*
 * Invites the player to the community's server, pays a reward once for coming back, and decides
 * when the popup, the map's icon and the settings' button show. A link with the marker sets
 * canGiveReward and closes the invitation; the reward step then raises the reward event on the
 * map, and the state manager claims the reward and marks it in communityRecord. The other step
 * raises the invitation when its cooldown is over and stamps the time on which both the cooldown
 * and the icon's timer rest.
 */
#include "game/social/community/CommunityPopup.h"

#include "engine/support/Strings.h"
#include "engine/ui/Text.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/AutoPopupStep.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/states/WorldMapStateSignals.h"
#include "game/core/time/ServerTime.h"
#include "game/core/ui/UI.h"
#include "game/economy/public/CurrentReward.h"
#include "game/economy/public/Grant.h"
#include "game/economy/public/RewardSource.h"
#include "game/level/public/FeatureUnlock.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/remote/DataController.h"
#include "platform/device/IncomingLinks.h"
#include "platform/device/UrlOpener.h"

namespace corvane::social {

namespace {

const flow::State kCommunityState{"Community"};

}  // namespace

REGISTER(CommunityRemoteConfig);

const persistence::SyncedRecord<CommunityPopupPlayerProgress> communityRecord{
    kCommunityProgressKey, {.shouldEncrypt = false}};

namespace {

constexpr char kTag[] = "Community";
/// The server's links back into the game name it so.
constexpr char kReturnMarker[] = "Community";
const flow::Event kPopupEvent{"OpenCommunity"};
const flow::Event kRewardEvent{"OpenCommunityReward"};
constexpr char kRewardSource[] = "community_reward";
// The reward is told where it is claimed; its popup adds nothing.
const economy::RewardSource communityReward(kRewardSource, kRewardSource);

CommunityPopupProgressController& Controller() { return CommunityPopupProgressController::Me(); }

// Listening begins with the module, not with the popup, so a returning link is noticed whether or
// not the invitation has been opened.
const persistence::GameModule module({.name = "CommunityPopup", .forceResolve = [] {
                                          Controller();
                                          platform::IncomingLinks::Listen(
                                              [](const std::string& url) {
                                                  Log::Info(kTag, "Received link " + url);
                                                  Controller().CheckIsFromCommunity(url);
                                              });
                                      }});

int RewardQuantity() {
    const auto* config = CommunityPopupProgressController::Config();
    const auto rewards =
        config ? economy::RewardsOf(config->rewardID) : std::vector<economy::Reward>{};
    // The amount is that of the first reward alone: for a list of 50 of one thing and 3 of another
    // it is 50. Without a configuration or a reward it is 0.
    return rewards.empty() ? 0 : rewards.front().Quantity;
}

/// First of the chain: a player back from the server collects the reward.
const flow::AutoPopupStep rewardStep("CommunityReward", [](flow::WorldMapStateManager& map) {
    auto& controller = Controller();
    // canGiveReward is not cleared here after the payout; the saved isRewardClaimed is what keeps
    // this step from showing again.
    if (!controller.IsUnlocked() || !controller.canGiveReward ||
        CommunityPopupProgressController::Data().isRewardClaimed) {
        return flow::AutoPopupResult::Pass;
    }
    Log::Info(kTag, "can give reward");
    // Counts as this run's look at the community, so the invitation does not also come up later in
    // the run.
    controller.hasCheckedInCurrentSession = true;
    map.Raise(kRewardEvent);
    return flow::AutoPopupResult::Shown;
});

/// Near the end of the chain, once a run: the invitation, when its cooldown is over.
const flow::AutoPopupStep popupStep("CommunityPopup", [](flow::WorldMapStateManager& map) {
    auto& controller = Controller();
    // The first ask sets the flag whatever the checks below say. If the cooldown has ten minutes
    // left at that moment, the invitation waits for the next run, unless a reset clears the flag.
    if (std::exchange(controller.hasCheckedInCurrentSession, true)) {
        return flow::AutoPopupResult::Pass;
    }
    if (!controller.IsUnlocked() || !controller.CanShowPopUp()) return flow::AutoPopupResult::Pass;
    Log::Info(kTag, "Can show community pop up");
    controller.OnAutoPopupShown();
    map.Raise(kPopupEvent);
    return flow::AutoPopupResult::Shown;
});

}  // namespace

void CommunityRemoteConfig::Check(ContentReport& report) {
    report.Require(communityServerURL.starts_with("https://"),
                   "the community's invitation must be an https address");
    report.Require(economy::IsKnownReward(rewardID), Format("no reward {0}", rewardID));
}

CommunityPopupProgressController::CommunityPopupProgressController() = default;

const CommunityRemoteConfig* CommunityPopupProgressController::Config() {
    const auto config = persistence::DataController<CommunityRemoteConfig>::Data();
    return config ? config.Get() : nullptr;
}

// popupLastShownTime is stamped from this same reading, so the timers compare like with like; a
// UTC time must not be mixed in.
std::int64_t CommunityPopupProgressController::LocalNow() {
    return engine::Clock::ToLocal(core::ServerTime::DeviceTime()).UnixSeconds();
}

bool CommunityPopupProgressController::IsUnlocked() const {
    const auto* config = Config();
    return config && level::IsConditionMet(config->unlockCondition);
}

// The cooldown is in minutes. Shown at second 1,000,000 with a cooldown of 30, it ends at
// 1,001,800, and that second already counts as over. The product is made in 64 bits, so a long
// cooldown does not overflow.
bool CommunityPopupProgressController::HasCooldownEnded() const {
    const auto* config = Config();
    return config &&
           LocalNow() >= Data().popupLastShownTime + std::int64_t{config->coolDownTime} * 60;
}

// A time of 0 means that the popup was never shown, so no timer runs. Shown at 1,000,000 with 10
// minutes for the icon, the timer runs up to and including 1,000,600.
bool CommunityPopupProgressController::IsWorldMapIconTimerRunning() const {
    const auto* config = Config();
    return config && Data().popupLastShownTime > 0 &&
           LocalNow() <= Data().popupLastShownTime + std::int64_t{config->worldMapIconTime} * 60;
}

// Leaves the unlock condition to its caller, as CanShowWMIcon does: the popup step and the icon's
// Refresh ask IsUnlocked beside it.
bool CommunityPopupProgressController::CanShowPopUp() const {
    const auto* config = Config();
    if (!config || Data().isRewardClaimed) return false;
    return config->isFeatureEnabled && HasCooldownEnded();
}

bool CommunityPopupProgressController::CanShowWMIcon() const {
    const auto* config = Config();
    if (!config || Data().isRewardClaimed || !config->canShowIconOnWM) return false;
    return config->isFeatureEnabled && IsWorldMapIconTimerRunning();
}

// Asks for the unlock itself and does not mind a claimed reward, so the button stays as a way back
// to the server afterwards.
bool CommunityPopupProgressController::CanShowSettingsIcon() const {
    const auto* config = Config();
    if (!config || !config->canShowIconInSettings) return false;
    return config->isFeatureEnabled && IsUnlocked() && Data().hasAutoPopupShown;
}

void CommunityPopupProgressController::OnAutoPopupShown() {
    Data().popupLastShownTime = LocalNow();
    Data().hasAutoPopupShown = true;
    communityRecord.Save();
    // The time must be set before the signal: the icon answers it with Refresh, which reads
    // popupLastShownTime and by the old value could find its timer run out.
    Fire(UpdateCommunityWMIcon{true});
}

// Takes a player for whom the feature is locked back to the start, the claimed mark included, and
// clears the run's flags so that both steps begin afresh. A missing configuration also counts as
// locked.
void CommunityPopupProgressController::CheckAndHandleResettingData() {
    if (IsUnlocked()) return;
    Log::Info(kTag, "CheckAndHandleResettingData - resetting progress");
    communityRecord.Set({});
    hasCheckedInCurrentSession = false;
    canGiveReward = false;
}

void CommunityPopupProgressController::CheckIsFromCommunity(const std::string& url) {
    if (!Contains(url, kReturnMarker)) return;
    // Set before the signal, so listeners already find it. Nothing is paid here: the reward waits
    // for the reward step in the map's chain.
    canGiveReward = true;
    Fire(OnReturnedFromCommunity{});
}

/// Presents the community's reward and claims it: the claim, its mark and the reward's place
/// among those due are saved as one, so that a kill before the player collects it pays it later,
/// once.
class CommunityRewardStateManager : public flow::StateManager {
    COMPONENT(CommunityRewardStateManager, StateManager)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        const auto* config = CommunityPopupProgressController::Config();
        if (!config || config->rewardID.empty()) {
            Log::Error(kTag, "Reward Id is null.");
            return Close();
        }
        economy::Run(
            {.name = "community",
             .Execute =
                 [config] {
                     economy::ClaimRewards({.rewardId = config->rewardID, .source = kRewardSource});
                     CommunityPopupProgressController::Data().isRewardClaimed = true;
                     communityRecord.Save();
                 },
             .Tell =
                 [] {
                     Fire(analytics::CustomAWSAnalytics{
                         "gems_sourced", {kRewardSource}, {static_cast<double>(RewardQuantity())}});
                 },
             .Report =
                 [self = Ref(this)] {
                     // Told even if the state is gone by now: the reward is claimed, so the icon
                     // has to go.
                     Fire(UpdateCommunityWMIcon{false});
                     if (!self) return;
                     // Set before the rewards are raised, so that Resume, once their popup has
                     // closed, knows to close this state too.
                     self->isRewardShown = true;
                     flow::Raise(*self, economy::kShowRewardsEvent);
                 }});
    }

    /// The rewards popup above it has closed; another screen that closes over it first leaves it.
    void Resume() override {
        StateManager::Resume();
        if (isRewardShown) Close();
    }

    bool isRewardShown = false;
};
REGISTER(CommunityRewardStateManager);

/// The invitation: join (with the reward's amount) until the reward is claimed, then open.
class CommunityPopupUI : public ui::UI {
    COMPONENT(CommunityPopupUI, UI, joinButton, closeButton, gemTextParent, gemsNoText, headerText,
              buttonText, delayforTapSound)

    void OnEnable() override {
        Subscribe<OnReturnedFromCommunity>(&CommunityPopupUI::CloseScreen);
        // The texts are chosen at each enabling, so the same popup turns from joining to opening
        // once the reward is claimed.
        const bool isClaimed = CommunityPopupProgressController::Data().isRewardClaimed;
        gemTextParent->SetActive(!isClaimed);
        gemsNoText->SetText(core::LocalizeCount("CommunityGems", RewardQuantity()));
        headerText->SetText(
            core::Localize(isClaimed ? "CommunityOpenTitle" : "CommunityJoinTitle"));
        buttonText->SetText(
            core::Localize(isClaimed ? "CommunityOpenButton" : "CommunityJoinButton"));
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == closeButton) return CloseScreen();
        if (widget == joinButton) {
            // A second tap restarts the wait: with the default delay of 1 second, taps at 0 and
            // 0.4 open the link once, at 1.4.
            opening.Stop();
            opening = After(delayforTapSound, {this, &CommunityPopupUI::OpenCommunity});
        }
    }

    void OpenCommunity() {
        const auto* config = CommunityPopupProgressController::Config();
        if (!config) return;
        if (CommunityPopupProgressController::Data().isRewardClaimed) {
            Fire(analytics::ButtonClickValues{{"community", "settings_icon"}, {}});
        }
        // The opener takes only web links; anything else is refused, never run.
        if (!platform::UrlOpener::Open(config->communityServerURL)) {
            Log::Warning(kTag, "The community's invitation is not a web address");
        }
    }

    void CloseScreen() { flow::Close(kCommunityState); }

    Ref<ui::UIWidget> joinButton;
    Ref<ui::UIWidget> closeButton;
    Ref<GameObject> gemTextParent;
    Ref<Text> gemsNoText;
    Ref<Text> headerText;
    Ref<Text> buttonText;
    float delayforTapSound = 1;
    RoutineHandle opening;
};
REGISTER(CommunityPopupUI);

/// The map's icon, for a while after each showing; it opens the invitation again.
class CommunityIconUI : public ui::UI {
    COMPONENT(CommunityIconUI, UI, iconButton)

    void OnInitialize() override {
        // The reset comes first, so that the Refresh at the end does not judge by progress that is
        // about to be dropped.
        Controller().CheckAndHandleResettingData();
        // Heard while hidden too: a showing brings it.
        SignalManager::Subscribe(this, &CommunityIconUI::OnUpdate);
        // The timer runs out without a signal, so the icon is judged again when the map is entered
        // or resumed.
        SignalManager::Subscribe<flow::WorldMapStateEnteredSignal>(this, &CommunityIconUI::Refresh);
        SignalManager::Subscribe<flow::WorldMapResumedSignal>(this, &CommunityIconUI::Refresh);
        Refresh();
    }

    void OnUpdate(const UpdateCommunityWMIcon& update) {
        // False hides the icon outright; true is no more than a prompt, and Refresh may still
        // leave it hidden.
        if (!update.shouldShowIcon) return Object()->SetActive(false);
        Refresh();
    }

    void Refresh() {
        Object()->SetActive(Controller().IsUnlocked() && Controller().CanShowWMIcon());
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        // Opens the popup without stamping a new time, so neither the icon's timer nor the
        // cooldown starts over.
        if (widget == iconButton) flow::Raise(*this, kPopupEvent);
    }

    Ref<ui::UIWidget> iconButton;
};
REGISTER(CommunityIconUI);

/// The settings' button, once the invitation has been shown by itself.
class CommunitySettingsUI : public ui::UI {
    COMPONENT(CommunitySettingsUI, UI, communityButton)

    void OnEnable() override {
        // Decided at enabling and not again while the settings stay open.
        communityButton->Object()->SetActive(Controller().CanShowSettingsIcon());
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == communityButton) flow::Raise(*this, kPopupEvent);
    }

    Ref<ui::UIWidget> communityButton;
};
REGISTER(CommunitySettingsUI);

}  // namespace corvane::social
