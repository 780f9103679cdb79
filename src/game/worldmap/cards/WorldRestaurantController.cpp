/*
 * Runs one restaurant card, from its look and its arrows to its unlocking and the way into a
 * level. SetRestaurantData gives the card its place, on which the other methods depend. OnSelect
 * and OnDeselect record whether the card is the selected one, and that decides what a tap means.
 * While isUnlocking is set, the card keeps its look, cannot become current and opens no level;
 * UnlockRestaurant clears it and then makes the restaurant current.
 */
#include "game/worldmap/cards/WorldRestaurantController.h"

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/ZAVEventsManager.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/helpers/ButtonLockManager.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/ui/TooltipHandler.h"
#include "game/core/ui/UI.h"
#include "game/core/worldmap/WorldMapSignals.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/worldmap/RestaurantIconSelector.h"

namespace corvane::worldmap {

REGISTER(WorldRestaurantController);

namespace {

const flow::Event kOpenPreLevelEvent{"OpenPreLevel"};
const flow::Event kDownloadPopupEvent{"ShowDownloadPopup"};
constexpr float kDelayToOpenPreBoosterScreen = 0.25f;

}  // namespace

void WorldRestaurantController::OnEnable() {
    Subscribe<core::OnLanguageChanged>(&WorldRestaurantController::ShowName);
    // This is what ends the wait in AnnounceDownload. Every enabled card hears it, but it matters
    // only to the one that is waiting.
    Subscribe<OnCloseDownloadInfoPopup>([this] { isDownloadPopupOpen = false; });
    ui::HearTaps(*this, {this, &WorldRestaurantController::OnTap});
}

void WorldRestaurantController::SetRestaurantData(const RestaurantDetails& details,
                                                  Place restaurant) {
    restaurantDetails = details;
    place = restaurant;
    Object()->SetName(place.Label());
    icon->SetSprite(RestaurantIconSelector::GetRestaurantIcon(details.Id));
    building->SetSprite(details.building);
    ShowName();
    downloadView->Follow(place);
}

void WorldRestaurantController::ShowName() {
    nameText->SetText(restaurantDetails.GetLocalizedRestaurantName());
}

// More than a question: when it returns true, the saved progress already points at this
// restaurant.
bool WorldRestaurantController::CanSwitchToRestaurant() {
    if (place.IsLocked() || isUnlocking) return false;
    level::LevelProgressManager::UpdateRestaurant(place.world, place.position, true);
    const auto map = flow::WorldMapStateManager::Instance();
    if (!place.IsDownloaded()) {
        pressAnimator->SetTrigger("JiggleDownload");
    } else if (map && map->canShowPreBoosterScreen) {
        map->CheckForNarrative();
    }
    Fire(analytics::ButtonClickValues{
        {Format("W{0}_R{1}", place.world, place.position), "home_screen"}});
    return true;
}

void WorldRestaurantController::PlayAnimationTrigger(Place selected) {
    if (isUnlocking) return;
    // A restaurant that was never visited keeps its lock on until it is revealed.
    const bool looksLocked = place.IsLocked() || (place != selected && place.NarrativeId() == 0 &&
                                                  place == Place::LastUnlocked());
    // Locked wins over the other looks. The furthest restaurant with a NarrativeId of 0 looks
    // locked while another is selected, and Selected once it is selected itself.
    const char* state = looksLocked ? "Locked" : place == selected ? "Selected" : "Unlocked";
    // A state that is already showing is not triggered again, so repeated refreshes do not restart
    // its animation.
    if (animator->CurrentState() != state) animator->SetTrigger(state);
}

void WorldRestaurantController::SetWorldChangeButton(bool isShown) {
    const auto table = Table();
    // The next arrow belongs to the last card of a world, and only below LastWorldToShow: if that
    // is 3, the last card of world 2 has one and that of world 3 has none.
    const auto next = table->GetNextRestaurant(place.world, place.position);
    const bool hasNext =
        next.restaurant && next.isNextWorld && place.world < table->LastWorldToShow;
    const bool hasPrevious = place.position == 1 && place.world > 1;
    worldChangeButton->Show(place.world, isShown && hasPrevious, isShown && hasNext);
}

void WorldRestaurantController::OnSelect() {
    isSelected = true;
    if (!place.IsLocked()) particleFader->FadeIn();
}

void WorldRestaurantController::OnDeselect() {
    isSelected = false;
    particleFader->FadeOut();
}

void WorldRestaurantController::OnTap(Ref<ui::UIWidget> widget) {
    if (widget->Is(restaurantBtn)) OnRestaurantButtonClicked();
}

// The order of the checks gives the tap its meaning: a card at the side reports it to its
// listeners, a locked one explains itself, and only the current restaurant goes on to a level.
void WorldRestaurantController::OnRestaurantButtonClicked() {
    if (!isSelected) return tappedAside();
    if (place.IsLocked()) return ShowTooltip();
    const auto map = flow::WorldMapStateManager::Instance();
    if (place != Place::Current() || isUnlocking || !map || !map->AutoPopupCheckFinished) return;
    if (ButtonLockManager::Me().OnButtonClick()) StartRoutine(OpenPreLevelBoosterScreen());
}

void WorldRestaurantController::ShowTooltip() {
    const auto* entry = Table()->GetRestaurant(place.world, place.position);
    if (!entry) return;
    // The first restaurant may have none before it, and the tooltip then gets an empty name.
    const RestaurantDetails* previous = WorldMapDataSO::FindRestaurant(entry->PreviousRestaurantId);
    restaurantTooltipWidget->tooltipSetup.Text =
        core::Localize(restaurantUnlockTooltipKey, entry->TargetLevelToUnlock,
                       previous ? previous->GetLocalizedRestaurantName() : "");
    ui::TooltipHandler::Show(restaurantTooltipWidget, true);
}

Routine WorldRestaurantController::OpenPreLevelBoosterScreen() {
    co_await pressAnimator->SetTrigger("Pressed");
    co_await Seconds(kDelayToOpenPreBoosterScreen);
    analytics::ZAVEventsManager::TrackEvent(
        "restaurant_click", {{"restaurant_name", Format("W{0}R{1}", place.world, place.Id())}});
    // The animation and the delay give the player time to scroll away or leave the map, so the
    // conditions are checked again before a screen is raised.
    if (!place.IsDownloaded() || !isSelected ||
        !flow::IsStateActive(flow::WorldMapStateManager::kState))
        co_return;
    flow::Raise(
        *this, economy::LifeSystem::Me().CanPlay() ? kOpenPreLevelEvent : economy::kOpenLivesEvent);
}

// The steps depend on their order: the card stays in its unlocking state until the download popup
// has closed, and the flag must be cleared before CanSwitchToRestaurant, which refuses while it is
// set.
Routine WorldRestaurantController::UnlockRestaurant(Action<> opened) {
    isUnlocking = true;
    const Playback opening = animator->SetTrigger("Unlock");
    // An animation that never reports its end cannot hold up the unlocking: with the default limit
    // of 5, one begun at second 100 is given up at 105. The limit does not cover the popup that
    // follows.
    const double deadline = Clock::Time() + unlockTimeLimit;
    co_await Until([&] { return opening.IsDone() || Clock::Time() >= deadline; });
    if (opened) opened();
    co_await AnnounceDownload();
    isUnlocking = false;
    CanSwitchToRestaurant();
    downloadView->Refresh();
}

Routine WorldRestaurantController::AnnounceDownload() {
    const bool isDownloaded = place.IsDownloaded();
    analytics::SendCloudEvent("popup_rest_download",
                              {isDownloaded ? "success" : "fail", analytics::NetworkStatus()},
                              {analytics::ToRestaurantId(place.world, place.Id())});
    // If no state knows the event, no popup would open, and the wait below would have nothing to
    // end it.
    if (isDownloaded || !flow::IsKnownEvent(kDownloadPopupEvent)) co_return;
    // Set before the event is raised, so that a popup closing straight away is not missed.
    isDownloadPopupOpen = true;
    flow::Raise(*this, kDownloadPopupEvent);
    co_await While([this] { return isDownloadPopupOpen; });
}

// The names must match the triggers and states used above, so a new one has to be added here too.
void WorldRestaurantController::Check(ContentReport& report) {
    if (!animator || !pressAnimator) return;
    animator->RequireStates(report, {"Locked", "Selected", "Unlocked", "Unlock"});
    pressAnimator->RequireStates(report, {"Pressed", "JiggleDownload"});
}

}  // namespace corvane::worldmap
