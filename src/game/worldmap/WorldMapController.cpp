/*
 * Runs the world map: picks the place to open on, builds a world's scenery and cards, follows
 * scrolling and selection, and reveals newly opened restaurants. Each change of world goes through
 * GoTo() and the routine ShowWorld(), which calls BuildWorld() behind the loading screen. `shown`
 * is the place on display, which can differ from the stored Place::Current(). `unlockingWorld`
 * carries a pending reveal from OnMilestoneComplete() across the change of world, until
 * ShowWorld() starts it.
 */
#include "game/worldmap/WorldMapController.h"

#include "engine/ui/layout/Layout.h"
#include "game/analytics/public/ZAVEventsManager.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/ui/SoundSignals.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/level/ProgressSignals.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/tutorials/Story.h"
#include "game/worldmap/PlayAreaObject.h"
#include "game/worldmap/ProgressRepair.h"
#include "platform/bundles/ContentBundles.h"

namespace corvane::worldmap {

REGISTER(WorldMapController);

using level::LevelProgressManager;

namespace {

constexpr Place kFirstPlace{1, 1};
constexpr float kSecondsToReachCard = 0.7f;

/// Only the first visit of a run opens on the furthest restaurant.
bool hasSetUpBefore = false;

}  // namespace

void WorldMapController::OnEnable() {
    Subscribe(TryChangeWorldSignal::Get(), &WorldMapController::ChangeWorld);
    Subscribe(level::RestaurantSelectedSignal::Get(), &WorldMapController::OnRestaurantSelect);
    Subscribe(level::LevelUpdatedSignal::Get(), &WorldMapController::RefreshCards);
    Subscribe(RestaurantNotDownloadedSignal::Get(), [] { PlayAreaObject::SetAllActive(false); });
    Subscribe(content::OnDownloadingComplete::Get(), &WorldMapController::ShowPlayArea);
    Subscribe<WorldMapHoldsQuery>([this](WorldMapHoldsQuery& query) {
        query.isRestaurantScrollOn = restaurantScrollSnap && restaurantScrollSnap->IsEnabled();
    });
    restaurantScrollSnap->OnItemSelected.Add(this, &WorldMapController::OnRestaurantScrolledTo);
    miniMilestoneController->milestoneCompleted.Add(this, &WorldMapController::OnMilestoneComplete);
}

void WorldMapController::Start() {
    // Comes before ChooseFirstPlace(), which reads the progress that this corrects.
    HandleLevelCountReductionInConfig();
    if (const auto state = flow::WorldMapStateManager::Instance()) {
        // The state's final action waits for as long as a world is loading, a card is being
        // revealed or a milestone is celebrated.
        state->HoldFinalAction({this, [this] {
                                    return loading.IsRunning() || revealing.IsRunning() ||
                                           miniMilestoneController->IsCelebrating();
                                }});
    }
    GoTo(ChooseFirstPlace());
}

Ref<GameObject> WorldMapController::PlayButtonObject() const {
    const Ref<GameObject> button = FindObject("btnPlay");
    return button ? button : playButtonPos;
}

Place WorldMapController::ChooseFirstPlace() {
    // Reads the old flag and sets it in one step, so only the first call in a run sees a first
    // visit.
    const bool isFirstVisit = !std::exchange(hasSetUpBefore, true);
    Place place = Place::Current();
    if (isFirstVisit) {
        const auto table = Table();
        const persistence::Progress& progress = persistence::gameDataRecord->progress;
        const unsigned world = std::min(table->LastWorldToShow, progress.lastUnlockedWorld);
        // The smaller id wins: with 14 unlocked but 12 the last restaurant of the last world to
        // show, the map opens on 12.
        place = Place::WithId(
            std::min(progress.lastUnlockedRestaurant, table->GetLastRestaurantInWorld(world)));
        // A restart that came between the winning level and the reveal leaves the reveal to
        // the restaurant before, where its last story is told first.
        const auto* entry = table->GetRestaurant(place.world, place.position);
        // Id 0 stands for no restaurant, so the first one has no previous place to fall back to.
        const Place previous = Place::WithId(entry ? entry->PreviousRestaurantId : 0);
        if (place.NarrativeId() == 0 && previous.Id() != 0 &&
            !tutorials::IsStoryFinished(previous)) {
            place = previous;
        }
    }
    if (place.Id() == 0) return kFirstPlace;
    if (!WorldDownloader::IsDownloadNeeded(place.world)) return place;
    // A later visit starts the missing download and shows the first place meanwhile; a first visit
    // starts none.
    if (!isFirstVisit) worldDownloader->DownloadWorld(place.world);
    return kFirstPlace;
}

void WorldMapController::ChangeWorld(const WorldChangeData& request) {
    const unsigned world = request.requestedWorldId;
    // Ignores a request for the world already on display, one the player may not see, and one the
    // table lacks.
    if (world == shown.world || !CanSeeWorld(world) || !Table()->GetWorld(world)) return;
    if (!WorldDownloader::IsDownloadNeeded(world)) {
        analytics::ZAVEventsManager::TrackEvent(
            "world_selector", {{"world_idOrigin", shown.world}, {"world_idDestination", world}});
        GoTo({world, 1});
    } else if (world == unlockingWorld) {
        // The finished restaurant's next level must not open by itself in the meantime.
        flow::WorldMapStateManager::Instance()->hasReturnedfromGameplay = false;
        worldDownloader->ForceDownloadRestaurant(world, {this, [this, world] {
                                                             GoTo({world, 1});
                                                         }});
    } else {
        // Passes no callback, unlike the branch above: this request itself does not move the map.
        worldDownloader->DownloadWorld(world);
    }
}

void WorldMapController::GoTo(Place place) {
    // Ends a load still under way, so that the latest request wins and two routines never build at
    // once.
    loading.Stop();
    WorldMapLoadingScreenSignal::Get()->Invoke(true);
    loading = StartRoutine(ShowWorld(place));
}

Routine WorldMapController::ShowWorld(Place place) {
    // Gives the loading screen time to cover the old world before it is torn down. On the first
    // load there are no cards and nothing to hide.
    if (!cards.empty()) co_await RealSeconds(secondsToCover);
    // The first world is the last resort: if that fails too, what is on screen stays.
    if (!BuildWorld(place) && place.world != kFirstPlace.world) BuildWorld(kFirstPlace);
    co_await RealSeconds(secondsCovered);
    WorldMapLoadingScreenSignal::Get()->Invoke(false);
    // BuildWorld() marks only the front card as unlocking, so the first is the one to test.
    // `unlockingWorld` is cleared after the build, which reads it, and before the reveal, so that
    // a later visit does not replay it.
    if (const auto first = CardAt(1); first && first->IsUnlocking()) {
        unlockingWorld = 0;
        revealing = StartRoutine(Reveal(first));
    }
}

bool WorldMapController::BuildWorld(Place place) {
    const WorldMapData* world = worldMapData->TryGetValue(place.world);
    const auto restaurants = world ? world->LoadRestaurantDetails() : nullptr;
    const auto table = Table();
    const auto* listed = table->GetWorld(place.world);
    auto hasLooks = [&](const auto& entry) {
        return restaurants->HasVauleForId(entry.RestaurantId);
    };
    // Every check stands before the first change, so a false result leaves the old world intact.
    // The null tests come first because `hasLooks` and the list are used right after them.
    if (!restaurants || !listed || place.Id() == 0 ||
        !std::ranges::all_of(listed->restaurants, hasLooks)) {
        Log::Error("WorldMap", Format("World {0} cannot be loaded", place.world));
        return false;
    }
    // Set before the signals and the calls below, which may lead back into methods that read
    // `shown`.
    shown = place;
    WorldRestaurantDataLoadedSignal::Get()->Invoke();
    Fire(ui::ChangeWorldBGMSignal{place.world});
    sceneryParent->DestroyChildren();
    // A world's files stay loaded for as long as its scenery stands.
    const auto hold = MakeShared<platform::BundleHold>(content::WorldLabel(place.world));
    // The empty callback exists to own `hold`: the files are released when it is dropped.
    restaurants->scenery.Instantiate(sceneryParent)->GetTransform()->UntilDisabled([hold] {});

    const Ref<GameObject> row = restaurantScrollSnap->Content()->Object();
    row->DestroyChildren();
    cards.clear();
    for (const persistence::RestaurantDetail& entry : listed->restaurants) {
        // Indices count from 0 and positions from 1: the third card has index 2 and position 3.
        const int index = static_cast<int>(cards.size());
        const auto card = cards.emplace_back(restaurantButton.Instantiate(row));
        card->SetRestaurantData(restaurants->GetValue(entry.RestaurantId),
                                {place.world, index + 1u});
        card->tappedAside.Add(
            this, [this, index] { restaurantScrollSnap->OnItemClickedForwarded(index); });
    }
    // The new cards need their places before the scroll measures them and moves to one.
    LayoutElement::LayOutNow(Object());
    restaurantScrollSnap->RefreshScroll();
    restaurantScrollSnap->ScrollToItem(place.position - 1);

    if (place.world == unlockingWorld) cards.front()->UnlockingRestaurant();
    // A locked place, or one awaiting its reveal, is only displayed; UpdateRestaurant() is called
    // for the others alone.
    if (place.IsLocked() || place.world == unlockingWorld) {
        ShowRestaurant(place.position);
    } else {
        LevelProgressManager::UpdateRestaurant(place.world, place.position, true);
    }
    return true;
}

// Takes a position counted from 1; 0 or a number past the last card gives null.
Ref<WorldRestaurantController> WorldMapController::CardAt(unsigned position) const {
    return position >= 1 && position <= cards.size() ? cards[position - 1] : nullptr;
}

void WorldMapController::OnRestaurantScrolledTo(Ref<Transform>, int index) {
    const unsigned position = index + 1;
    const auto card = CardAt(position);
    // Handles only a card that cannot be switched to. The test on the position keeps a scroll that
    // settles on the same card from showing it again.
    if (card && position != shown.position && !card->CanSwitchToRestaurant())
        ShowRestaurant(position);
}

void WorldMapController::OnRestaurantSelect() {
    const Place current = Place::Current();
    if (cards.empty()) return;
    // The selection may lie in another world, which has to be built first. A load already running
    // is left to finish.
    if (current.world != shown.world) {
        if (!loading.IsRunning()) GoTo(current);
        return;
    }
    ShowRestaurant(current.position);
    const int index = current.position - 1;
    // Skipped when the card is already the nearest, as after the player's own scroll.
    if (restaurantScrollSnap->NearestItemIndex() != index)
        restaurantScrollSnap->SmoothScrollToItem(index);
}

void WorldMapController::ShowRestaurant(unsigned position) {
    const auto card = CardAt(position);
    if (!card) return;
    shown.position = position;
    if (const Ref<Sprite> backdrop = card->Details().SpriteRestaurant;
        backdrop != restaurantBg->sprite) {
        // The curtain takes the old picture before the background gets the new one, so the
        // animation plays over the change. An equal backdrop skips all this.
        curtain->SetSprite(restaurantBg->sprite);
        curtain->SetActive(true);
        curtain->GetComponent<Animator>()->Play("SetBg",
                                                {curtain, [this] { curtain->SetActive(false); }});
        restaurantBg->SetSprite(backdrop);
    }
    card->IsUnlocking() ? miniMilestoneController->Disable() : miniMilestoneController->Show(shown);
    RefreshCards();
    WorldRestaurantSwitchSignal::Get()->Invoke({shown.world, shown.position});
}

void WorldMapController::RefreshCards() {
    for (const auto& card : cards) {
        card->PlayAnimationTrigger(shown);
        // At most the card on display gets the button, and not while it is still unlocking.
        card->SetWorldChangeButton(card->GetPlace() == shown && !card->IsUnlocking());
    }
    ShowPlayArea();
}

void WorldMapController::ShowPlayArea() {
    const auto card = CardAt(shown.position);
    // All four must hold. Downloads, selections and reveals change them separately, so this is
    // worked out afresh each time.
    PlayAreaObject::SetAllActive(card && !card->IsUnlocking() && !shown.IsLocked() &&
                                 shown.IsDownloaded());
}

void WorldMapController::OnMilestoneComplete(const MilestoneData& milestone) {
    const auto [next, isNextWorld] = Table()->GetNextRestaurant(shown.world, shown.position);
    const Place successor = Place::WithId(next ? next->RestaurantId : 0);
    // With an unlock level of 20, the milestone at 15 opens nothing and the one at 20 does, unless
    // the successor is still locked.
    const bool opensNext =
        next && milestone.level >= next->TargetLevelToUnlock && !successor.IsLocked();
    if (opensNext) LevelProgressManager::IncrementNarrativeId();
    miniMilestoneController->Show(shown);
    if (!opensNext) return;
    if (isNextWorld) {
        // Set before ChangeWorld(), which compares against it to choose the forced download, and
        // BuildWorld() later uses it to mark the first card.
        unlockingWorld = successor.world;
        ChangeWorld({successor.world});
    } else {
        revealing = StartRoutine(Reveal(CardAt(successor.position)));
    }
}

Routine WorldMapController::Reveal(Ref<WorldRestaurantController> card) {
    // The reveal is the map's: it plays once the map is on top again, and so holds the map's
    // taps, never those of a screen that opened over it meanwhile.
    co_await Until([] { return flow::IsStateActive(flow::WorldMapStateManager::kState); });
    // Taken only after the wait above, and lifted by the callback given to UnlockRestaurant(), so
    // each reveal must get that far to free the taps.
    revealHold.Hold();
    // Marked before the scroll, so that the card does not count as playable while it moves into
    // view.
    card->UnlockingRestaurant();
    miniMilestoneController->Disable();
    restaurantScrollSnap->SmoothScrollToItem(card->GetPlace().position - 1, kSecondsToReachCard);
    // As long as the scroll itself, so the sound and the unlocking start when the card has
    // arrived.
    co_await RealSeconds(kSecondsToReachCard);
    ui::PlayMusic(ui::BGSoundID::RestaurantUnlockBg, false);
    ui::PlaySound(ui::UISoundID::RestaurantUnlock);
    co_await card->UnlockRestaurant({this, [this] { revealHold.Lift(); }});
    // Brings back the world's own music after the unlock piece.
    Fire(ui::ChangeWorldBGMSignal{shown.world});
}

}  // namespace corvane::worldmap
