// Where the battle pass joins the game: its start, the map's popups, a won level and the store.

#include "game/account/public/AccountSignals.h"
#include "game/core/monetization/Purchases.h"
#include "game/core/states/AutoPopupStep.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/states/WorldMapStateSignals.h"
#include "game/events/battlepass/BattlePass.h"
#include "game/events/battlepass/public/BattlePassSignals.h"
#include "game/monetization/public/StorePacks.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/entry/GameModule.h"

namespace corvane::battlepass {

namespace {

const persistence::GameModule module({.name = "BattlePass", .forceResolve = [] {
                                          BattlePassProgressData::Me();
                                          BPController::Me();
                                      }});

bool IsRunning() {
    auto& controller = BPController::Me();
    return controller.FeatureEnabled() && controller.IsBattlePassActive();
}

/// An event has ended with rewards that were reached and never taken.
const flow::AutoPopupStep rewards("BattlePassRewards", [](flow::WorldMapStateManager& map) {
    BPController::Me().SettleEnded();
    if (!BPController::Me().CheckForPendingRewards()) return flow::AutoPopupResult::Pass;
    map.Raise(kOpenUnclaimedEvent);
    return flow::AutoPopupResult::Shown;
});

/// The first time the pass is open, its icon unlocks and its intro follows; each new event
/// introduces itself once.
const flow::AutoPopupStep intro("BattlePassIntro", [](flow::WorldMapStateManager& map) {
    auto& controller = BPController::Me();
    auto& progress = BattlePassProgressData::Me();
    if (!controller.IsBattlePassUnlocked()) return flow::AutoPopupResult::Pass;
    if (!progress.Record().unlockAnimationComplete) {
        controller.InitializeEvent(account::DidFetchServerTime());
        if (!IsRunning()) return flow::AutoPopupResult::Pass;
        progress.SetUnlockAnimationCompleted();
        Fire<LoadBPAssetsSignal>();
        const auto played = Fire(PlayBPUnlockAnimation{[] {
            // The intro's state pops into the chain; with none, the chain goes on by itself.
            const auto map = flow::WorldMapStateManager::Instance();
            if (map) map->Raise(kOpenIntroEvent);
            if (map && map->IsUncovered()) Fire<flow::ContinueWithAutopopup>();
        }});
        if (played.isPlaying) return flow::AutoPopupResult::OnStage;
        map.Raise(kOpenIntroEvent);
        return flow::AutoPopupResult::Shown;
    }
    if (!IsRunning() || progress.IsShownIntroScreen() || controller.triedDownloadingOnce) {
        return flow::AutoPopupResult::Pass;
    }
    map.Raise(kOpenIntroEvent);
    return flow::AutoPopupResult::Shown;
});

/// Once, the map points at the pass's icon.
const flow::AutoPopupStep tutorial("BattlePassTutorial", [](flow::WorldMapStateManager& map) {
    if (!IsRunning() || !BPController::Me().CanShowFTUE()) return flow::AutoPopupResult::Pass;
    BattlePassProgressData::Me().FTUECompleted();
    map.CanTriggerHUDOutroAnimation = false;  // the lesson points at the HUD
    Fire<flow::HudIntroSignal>();
    map.Raise(kHudTutorialEvent);
    return flow::AutoPopupResult::Shown;
});

/// Points enough for the next milestone open the pass by themselves.
const flow::AutoPopupStep mainScreen("BattlePassMainScreen", [](flow::WorldMapStateManager& map) {
    if (!IsRunning()) return flow::AutoPopupResult::Pass;
    auto& controller = BPController::Me();
    const EventListData* config = controller.GetCurrentEventConfigData();
    const EventBasicProgressData* entry = BattlePassProgressData::Me().CurrentEventData();
    if (!config || !entry || entry->currentMilestone >= controller.TotalMilestoneCount() ||
        entry->battlePassCurrencyEarned < config->RequiredFor(entry->currentMilestone + 1)) {
        return flow::AutoPopupResult::Pass;
    }
    map.Raise(kOpenMainScreenEvent);
    return flow::AutoPopupResult::Shown;
});

/// After everything else, points won since the last visit fly to the icon.
const flow::AutoPopupStep trail("BattlePassTrail", [](flow::WorldMapStateManager& map) {
    if (!IsRunning()) return flow::AutoPopupResult::Pass;
    const EventBasicProgressData* entry = BattlePassProgressData::Me().CurrentEventData();
    if (!entry || entry->battlePassCurrencyEarned <= BPController::Me().PreviousBPCurrencyCount()) {
        return flow::AutoPopupResult::Pass;
    }
    map.Raise(kShowTrailEvent);
    return flow::AutoPopupResult::Shown;
});

/// The golden ticket: its grant needs no screen, and comes again after a kill until it is saved.
const monetization::IAPCallbackReceiver receiver(
    monetization::Feature::BattlePass, [](const monetization::IAPCallback& purchase) {
        Log::Info(kTag, "GoldenTicket purchase success -> True");
        if (BattlePassProgressData::Me().OnGoldenTicketPurchase()) {
            BPController::Me().GiveBPPerks(false);
        }
        // Shown, and told to the servers, once the purchase around it is on disk.
        persistence::OnceSaved([success = purchase.success] {
            Fire(GoldenTicketPurchaseResponse{success});
            Fire<RefreshProfileFrame>();
        });
    });

/// The golden ticket on the store's shelf, while a season runs whose ticket is not bought yet.
const monetization::StorePackCard bundle("BattlePass", []() -> std::string {
    auto& progress = BattlePassProgressData::Me();
    if (!IsRunning() || !progress.Record().unlockAnimationComplete ||
        progress.GoldenTicketPurchased()) {
        return {};
    }
    return BPAssetKeysData::Me()->GetKey(progress.CurrentEventId(), BPAssetType::IAPBundle);
});

}  // namespace

}  // namespace corvane::battlepass
