/*
 * Keeps the world map's HUD in step with the player's progress and turns its taps into flow
 * events. Signals subscribed to in OnEnable lead either to UpdateScreenUI, which reads the
 * progress anew each time, or to Slide, which moves the side panels. Update decides each frame
 * whether the HUD takes input at all. OnClick sends a tap to Play, to OpenUpgradeMart or to the
 * feedback link.
 */
#include "game/ui/hud/MainMenuUI.h"

#include "engine/input/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/analytics/public/ZAVEventsManager.h"
#include "game/content/public/DownloadSignals.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/level/Levels.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/states/WorldMapStateSignals.h"
#include "game/core/ui/UIWidget.h"
#include "game/core/worldmap/WorldMapSignals.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/level/ProgressSignals.h"
#include "game/persistence/remote/AppSettings.h"
#include "game/persistence/remote/DataController.h"
#include "game/persistence/worldmap/RestaurantIconSelector.h"
#include "game/ui/hud/HudButton.h"
#include "platform/device/UrlOpener.h"

namespace corvane::ui {

using Progress = level::LevelProgressManager;

REGISTER(MainMenuUI);

namespace {

constexpr float kFeedbackDelaySeconds = 0.1f;

// Fetched again at each use, so the unlock check and the link come from the data held at that
// moment.
Ref<persistence::FeedbackDataVariables> Feedback() {
    return persistence::DataController<persistence::FeedbackDataVariables>::Data();
}

}  // namespace

void MainMenuUI::OnEnable() {
    Subscribe(level::RestaurantSelectedSignal::Get(), &MainMenuUI::UpdateScreenUI);
    Subscribe<flow::CurrentOpenState>(&MainMenuUI::UpdateScreenUI);
    Subscribe<flow::HudIntroSignal>([this] { Slide(true); });
    Subscribe<flow::HudOutroSignal>([this] { Slide(false); });
    // The signals only tell of later changes, so the first fill has to be done by hand.
    UpdateScreenUI();
}

void MainMenuUI::Update() {
    const auto map = flow::WorldMapStateManager::Instance();
    // Written every frame, so the HUD goes deaf again if the manager disappears or its flag is
    // cleared; no manager counts as not finished.
    input->interactable = map && map->AutoPopupCheckFinished;
}

void MainMenuUI::UpdateScreenUI() {
    const unsigned restaurantId = Progress::GetCurrentRestaurantId();
    const bool isEndless = level::Levels().IsInfiniteLevel();
    infinityIcon->SetActive(isEndless);
    starIcon->SetActive(!isEndless);
    starIcon->SetSprite(worldmap::RestaurantIconSelector::GetRestaurantIcon(restaurantId));
    levelLabelText->SetText(ToString(Progress::GetLevel()));
    // Both the level and the restaurant decide this, so the button can appear or vanish with any
    // refresh.
    feedbackButton->SetActive(Feedback()->IsUnlocked(Progress::GetLevel(), restaurantId));
}

void MainMenuUI::Slide(bool isIn) {
    // Stores the new state and compares the old one, so a repeated signal does not trigger the
    // animation twice. As arePanelsIn starts true, an intro that arrives before any outro does
    // nothing.
    if (std::exchange(arePanelsIn, isIn) == isIn) return;
    for (const Ref<Animator>& panel : slidingPanels) panel->SetTrigger(isIn ? "Intro1" : "Outro1");
}

void MainMenuUI::OnClick(Ref<UIWidget> widget) {
    if (widget == btnPlay) {
        Play();
    } else if (widget == btnUpgrade) {
        OpenUpgradeMart();
    } else if (widget == feedbackButton) {
        // The link is read when the delay ends, not at the tap. The lambda captures nothing of
        // this object.
        After(kFeedbackDelaySeconds, [] { platform::UrlOpener::Open(Feedback()->feedbackLink); });
    }
}

void MainMenuUI::Play() {
    analytics::ZAVEventsManager::TriggerZAVButtonClickAnalytics("PlayButtonClickedState");
    // The level is reported only from the first restaurant of the first world.
    if (Progress::GetCurrentWorld() == 1 && Progress::GetCurrentRestaurant() == 1) {
        ftueAnalyticsData->Report(static_cast<int>(Progress::GetLevel()));
    }
    RecordHudTap("match_play_screen");
    // A player who cannot play for want of lives gets the lives screen in place of the match; the
    // tap is recorded either way.
    flow::Raise(*this, economy::LifeSystem::Me().CanPlay() ? playEvent : economy::kOpenLivesEvent);
}

void MainMenuUI::OpenUpgradeMart() {
    RecordHudTap("upgrade_kitchen");
    const unsigned world = Progress::GetCurrentWorld();
    const unsigned restaurant = Progress::GetCurrentRestaurant();
    // The upgrade screen opens only for a restaurant whose content is on the device. Otherwise the
    // signal passes on which world and restaurant are lacking, and no state event is raised.
    if (content::IsDownloaded(content::RestaurantLabel(world, restaurant))) {
        flow::Raise(*this, upgradeMartEvent);
    } else {
        worldmap::RestaurantNotDownloadedSignal::Get()->Invoke({world, restaurant});
    }
}

}  // namespace corvane::ui
