// The way into the room: its icon on the map's HUD, the celebration when it opens, the first
// tutorial step, and the download of its content before its scene.

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/content/public/DownloadSignals.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/AutoPopupStep.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/states/WorldMapStateSignals.h"
#include "game/core/ui/LockedHudIcon.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIWidget.h"
#include "game/level/public/FeatureUnlock.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/economy/CurrencySignals.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/entry/GameModule.h"
#include "game/room/RoomProgress.h"
#include "game/room/RoomScene.h"
#include "game/ui/public/HudSignals.h"
#include "game/worldmap/public/FeatureType.h"

namespace corvane::room {

namespace {

const flow::Event kOpenRoomEvent{"OpenPlayerRoom"};
const flow::Event kTeachIconEvent{"TeachPlayerRoomIcon"};
const flow::Event kEnterRoomEvent{"EnterPlayerRoom"};

const persistence::GameModule module({.name = "PlayerRoom", .forceResolve = [] {
                                          // Read now, so that cloud save finds it loaded.
                                          (void)roomRecord->roomId;
                                      }});

const level::FeatureUnlockCheck unlockCheck(worldmap::FeatureType::PlayerRoom,
                                            &RoomProgress::IsFeatureUnlocked);

bool IsOpenOnMap() { return RoomProgress::CanShowIcon() && RoomProgress::IsFeatureUnlocked(); }

/// The icon turns from locked to open, once, with the map's celebration.
const flow::AutoPopupStep unlockStep("PlayerRoomUnlock", [](flow::WorldMapStateManager&) {
    if (!IsOpenOnMap() || roomRecord->contentUnlockPopupShown) return flow::AutoPopupResult::Pass;
    roomRecord->iconUnlockAnimationComplete = true;
    roomRecord->contentUnlockPopupShown = true;
    roomRecord.Save();
    Fire(worldmap::ShowFeatureUnlockAnimation{worldmap::FeatureType::PlayerRoom});
    return flow::AutoPopupResult::Shown;
});

/// Then the guide points at the icon, until the player has been in once.
const flow::AutoPopupStep tutorialStep("PlayerRoomTutorial", [](flow::WorldMapStateManager& map) {
    if (!IsOpenOnMap() || !roomRecord->contentUnlockPopupShown || roomRecord->isFTUECompleted ||
        roomRecord->ftueIndex >= kTutorialIconStep) {
        return flow::AutoPopupResult::Pass;
    }
    map.CanTriggerHUDOutroAnimation = false;  // the lesson points at the HUD
    map.Raise(kTeachIconEvent);
    return flow::AutoPopupResult::Shown;
});

}  // namespace

/// The room's button on the map's HUD: locked, with the level that opens it, until it opens; a
/// badge while some item is affordable.
class PlayerRoomHudIcon : public ui::LockedHudIcon {
    COMPONENT(PlayerRoomHudIcon, LockedHudIcon)

    void OnEnable() override {
        Subscribe(economy::CurrencyUpdatedSignal::Get(), &PlayerRoomHudIcon::OnCurrency);
        LockedHudIcon::OnEnable();
    }

    void OnCurrency(const persistence::Currency& currency) {
        if (currency.type == persistence::CurrencyTypes::CashCurrency) Refresh();
    }

    void Refresh() override {
        button->SetActive(RoomProgress::CanShowIcon());
        const bool isOpen =
            RoomProgress::IsFeatureUnlocked() && roomRecord->iconUnlockAnimationComplete;
        lockBadge->SetActive(!isOpen);
        levelText->SetText(std::to_string(PlayerRoomCoreConfig::Get()->unlockCondition.level));
        cta->SetActive(isOpen && RoomProgress::CanPlaceAnyItem(
                                     economy::Balance(persistence::CurrencyTypes::CashCurrency)));
    }

    void OnTap() override {
        if (RoomProgress::IsFeatureUnlocked()) {
            ui::RecordHudTap("player_room");
            return flow::Raise(*this, kOpenRoomEvent);
        }
        ToggleTooltip(core::Localize("RoomUnlockTooltip",
                                     PlayerRoomCoreConfig::Get()->unlockCondition.level));
    }
};
REGISTER(PlayerRoomHudIcon);

/// Makes sure that the room's content is on the device, then goes in.
class PlayerRoomSceneChangeStateManager : public flow::StateManager {
    COMPONENT(PlayerRoomSceneChangeStateManager, StateManager, label, nextState)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        if (!roomRecord->isFTUECompleted && roomRecord->ftueIndex < kTutorialIconStep) {
            // The icon's lesson is told with the step that marks it taken: a game killed while
            // it shows teaches it again, and tells it once.
            const persistence::Transaction step;
            roomRecord->ftueIndex = kTutorialIconStep;
            roomRecord.Save();
            Fire(analytics::FTUEAnalyticsSignal{"player_room_icon"});
        }
        if (content::IsDownloaded(label)) return GoIn();
        Fire(content::DownloadAssetForcefullySignal{
            label,
            core::Localize("RoomDownloading"),
            {this, &PlayerRoomSceneChangeStateManager::GoIn},
            {this, [this](const std::string&) { flow::Close(*this); }}});
    }

    void GoIn() { flow::Raise(*this, nextState); }

    std::string label = "PR1";
    flow::EventName nextState = kEnterRoomEvent;
};
REGISTER(PlayerRoomSceneChangeStateManager);

}  // namespace corvane::room
