/*
 * Runs the pieces of a merge board: cells that hold items, counters that follow customers, dishes
 * that grow and perish, and the basket that spawns them. A pointer event reaches an item, which
 * asks the board whether the gesture is allowed, adjusts its own look and position, and leaves the
 * outcome of a drop, double tap or perish to the board. An item remembers the position of the cell
 * it was placed in, so a cancelled drag can return there. Timers advance by level time and stand
 * still while paused or during a lesson.
 */
#include "game/events/merge/board/BoardPieces.h"

#include "engine/animation/Tween.h"
#include "engine/render/Camera.h"
#include "engine/support/Clock.h"
#include "game/events/merge/adapter/MergeEventAdapter.h"
#include "game/events/merge/adapter/Screens.h"
#include "game/events/merge/board/BoardSignals.h"
#include "game/events/merge/board/DishArt.h"
#include "game/events/merge/board/GridManager.h"
#include "game/events/merge/board/MergeBoard.h"
#include "game/events/merge/level/MergeLevel.h"

namespace corvane::merge {

REGISTER(Cell);
REGISTER(FoodCounter);
REGISTER(CellItem);
REGISTER(DishItem);
REGISTER(DishGenerator);

namespace {

constexpr float kPerishExitSeconds = 0.6f;

float PlaySeconds() {
    const IMergeLevel* level = MergeLevel();
    return level ? level->TimeDiff() : 0;
}

}  // namespace

// Cell

void Cell::Init(int row, int column, Color color) {
    RowIndex = row;
    ColumnIndex = column;
    if (tile) tile->SetColor(color);
}

// The item must not be null. Only this cell's record changes: the cell the item came from still
// names it until its own ResetCellItem() is called.
void Cell::OnPlacingItem(const Ref<CellItem>& item) {
    occupant = item;
    item->OnPlacingInsideCell(RefTo<Cell>(this));
}

// FoodCounter

void FoodCounter::OnEnable() {
    Subscribe(&FoodCounter::OnEnter);
    Subscribe(&FoodCounter::OnExit);
}

void FoodCounter::OnEnter(const CustomerEnterSignal& signal) {
    if (signal.CounterNumber == counterIndex) isAvailable = false;
}

void FoodCounter::OnExit(const CustomerExitSignal& signal) {
    if (signal.CounterNumber == counterIndex) isAvailable = true;
}

// CellItem

void CellItem::OnPlacingInsideCell(const Ref<Cell>& cell) {
    RowIdx = cell->RowIndex;
    ColumnIdx = cell->ColumnIndex;
    // Stored once, at placing; later snaps use this copy, so a cell that moves needs its item
    // placed again.
    placementPosition = cell->GetTransform()->WorldPosition();
    BackToCurrentCell();
}

void CellItem::BackToCurrentCell() {
    // A tween still running would overwrite the position set below.
    Tween::KillAll(Object());
    GetTransform()->SetWorldPosition(placementPosition);
}

void CellItem::ChangeSorting(std::string_view layer, int order) {
    if (!picture) return;
    picture->SetSortingLayer(layer);
    picture->SetSortingOrder(order);
}

void CellItem::ResetSorting() { ChangeSorting(kItemLayer, kOrderDefault); }

// False without a board, so code reached through a granted gesture, such as OnTapped(), can use
// the board unchecked.
bool CellItem::Allows(Gesture gesture) const {
    return board && board->Allows(RowIdx, ColumnIdx, gesture);
}

bool CellItem::TakesPointer() const { return board.operator bool(); }

void CellItem::OnPointerDown(const PointerEvent&) {
    if (Allows(Gesture::Tap) || Allows(Gesture::Drag)) OnPressed();
}

void CellItem::OnPointerUp(const PointerEvent&) {}

void CellItem::OnTapped() {
    if (animator) animator->Play("Squash");
    board->OnDishTapped();
}

void CellItem::OnPointerClick(const PointerEvent&) {
    if (!Allows(Gesture::Tap)) return;
    OnTapped();
    // With a window of 0.5 s, taps at 10.0, 10.3 and 10.4 give one single and two double taps,
    // since lastTapTime stays at 10.0; a tap at 10.6 opens a new window.
    const double now = Clock::RealTime();
    // A tap inside the window of the first counts as a double tap; so does a third.
    if (now < lastTapTime + doubleTapDuration) {
        if (Allows(Gesture::DoubleTap)) OnDoubleTapped();
    } else {
        lastTapTime = now;
    }
}

void CellItem::OnBeginDrag(const PointerEvent&) {
    if (!CanDrag() || !Allows(Gesture::Drag)) return;
    Tween::KillAll(Object());
    GetTransform()->SetWorldPosition(placementPosition);
    IsDragging = true;
    if (!board->IsFtueRunning()) ChangeSorting(kItemLayer, kOrderSelected);
}

void CellItem::OnDrag(const PointerEvent& event) {
    if (!IsDragging) return;
    // Permission is asked on each move. Once it is withdrawn, IsDragging goes false, so the
    // OnEndDrag() that follows reports no drop to the board.
    if (!Allows(Gesture::Drag)) {
        IsDragging = false;
        BackToCurrentCell();
        if (!board->IsFtueRunning()) ResetSorting();
        return;
    }
    GetTransform()->SetWorldPosition(Camera::ScreenToWorld(event.position));
}

void CellItem::OnEndDrag(const PointerEvent&) {
    if (!IsDragging) return;
    IsDragging = false;
    if (!board->IsFtueRunning()) ResetSorting();
    // The board may merge, serve or remove this item: nothing here touches it afterwards.
    board->OnDishItemDropped(RefTo<CellItem>(this));
}

// DishItem

bool DishItem::TakesPointer() const { return isInteractionAllowed && CellItem::TakesPointer(); }

void DishItem::PopulateItem(const Dish& made, const DishDisappearSetting& disappear) {
    dish = made;
    dishDisappear = disappear;
    // Starts one below the wanted level because UpgradeItem() adds it back: a dish made at level 2
    // is set to 1, then shown at 2.
    dishUpgradeLevel = dish.level - 1;
    parishAfter = static_cast<float>(disappear.disappearRange.Draw());
    parishActivateAfterSec = disappear.startAfterSec;
    if (perishTimer) perishTimer->SetActive(false);
    if (dishToFly) dishToFly->SetActive(false);
    // Marks this first step up as a creation, so UpgradeItem() skips the merge effects; it clears
    // the mark itself.
    isFoodMerged = true;
    UpgradeItem();
    isInteractionAllowed = true;
}

bool DishItem::ShowLevel(int level) {
    const Ref<Sprite> sprite = DishSprite(dish.id, level);
    if (!sprite) return false;
    if (picture) picture->SetSprite(sprite);
    return true;
}

// The chain's top is found by its art: when the next level has no sprite, the level, picture and
// perish timer stay as they were. A dish at level 1 whose level 2 sprite exists goes to 2,
// restarts its timer and plays the merge effects.
bool DishItem::UpgradeItem() {
    const bool grew = ShowLevel(dishUpgradeLevel + 1);
    if (grew) {
        ++dishUpgradeLevel;
        ResetParishTimer();
        if (dishUpgradeLevel > 0 && !isFoodMerged) MergeFx();
    }
    isFoodMerged = false;
    return grew;
}

void DishItem::MergeFx() {
    if (animator) animator->Play("Merge");
    if (mergeParticle) mergeParticle->Play();
    PlayMergeSound(mergeSoundId);
}

void DishItem::MergerFailFx() {
    if (animator) animator->Play("Shake");
}

// Turning interaction off blocks the pointer and also freezes the perish countdown in Update().
// FlightReturned() undoes this. An empty result means there is no copy to fly, yet the dish is
// blocked all the same.
Ref<GameObject> DishItem::FoodFlyPreFix() {
    isInteractionAllowed = false;
    if (animator) animator->Play("Squash");
    if (!dishToFly) return {};
    dishToFly->GetTransform()->SetLocalPosition({0, 0});
    if (const auto flying = dishToFly->GetComponent<SpriteRenderer>(); flying && picture) {
        flying->SetSprite(picture->GetSprite());
    }
    dishToFly->SetActive(true);
    if (picture) picture->SetAlpha(0.35f);
    return dishToFly;
}

void DishItem::FlightReturned() {
    if (dishToFly) {
        Tween::KillAll(dishToFly);
        dishToFly->SetActive(false);
    }
    if (picture) picture->SetAlpha(1);
    isInteractionAllowed = true;
    MergerFailFx();
}

// With perished false the dish only stops responding; its object is not destroyed here. With true,
// destruction waits 0.6 s for the animation, and the blocked Update() cannot report the perish
// again meanwhile.
void DishItem::ItemExit(bool perished) {
    isInteractionAllowed = false;
    if (perished) {
        PlayMergeSound(perishSoundId);
        if (animator) animator->Play("Perish");
        Destroy(Object(), kPerishExitSeconds);
    }
}

std::optional<float> DishItem::PerishesIn() const {
    if (!dishDisappear.isActive || !isCountDownStarted) return std::nullopt;
    return remainTime;
}

void DishItem::ChangeSorting(std::string_view layer, int order) {
    CellItem::ChangeSorting(layer, order);
    if (perishTimer) {
        for (const auto& drawn : perishTimer->GetComponentsInChildren<Drawable>(true)) {
            drawn->SetSortingLayer(layer);
            drawn->SetSortingOrder(order + 1);
        }
    }
}

void DishItem::ResetSorting() { ChangeSorting(kItemLayer, kOrderDefault); }

void DishItem::OnPressed() { Fire(UpdateToolTipViewSignal{dish.id, dishUpgradeLevel}); }

void DishItem::OnDoubleTapped() { board->OnDoubleTapDishItem(RefTo<DishItem>(this)); }

void DishItem::ResetParishTimer() {
    if (!dishDisappear.isActive) return;
    if (perishTimer) perishTimer->SetActive(false);
    isCountDownStarted = false;
    perishPose = -1;
    parishActivateAfterSec = dishDisappear.startAfterSec;
}

void DishItem::Update() {
    if (!dishDisappear.isActive || isPaused || IsDragging || !isInteractionAllowed || !board ||
        board->IsFtueRunning()) {
        return;
    }
    const float step = PlaySeconds();
    if (!isCountDownStarted) {
        parishActivateAfterSec -= step;
        // With a delay of 3 s and a drawn length of 10 s, the timer stays hidden for 3 s, then
        // starts at the full 10; time past the delay is not carried over.
        if (parishActivateAfterSec > 0) return;
        isCountDownStarted = true;
        remainTime = parishAfter;
        if (perishTimer) perishTimer->SetActive(true);
    } else {
        remainTime -= step;
    }
    const auto pose =
        static_cast<std::int64_t>(std::floor(Clock::RealTime() * kLevelPosesPerSecond));
    // The fill moves only when the pose number changes: at, say, 4 poses a second, times 2.30 and
    // 2.45 both give 9 and draw once. Requiring parishAfter above 0 guards the division; 2.5 s
    // left of 10 gives 0.25.
    if (perishFill && parishAfter > 0 && pose != std::exchange(perishPose, pose))
        perishFill->fillAmount = std::clamp(remainTime / parishAfter, 0.f, 1.f);
    if (perishText) perishText->SetText(Format("{0}", std::max(0, RoundToInt(remainTime))));
    // Kept last because the board may remove the dish. The time stays below 0, so the call repeats
    // each frame until one of the conditions at the top stops this update.
    if (remainTime < 0) board->OnDishPerished(RefTo<DishItem>(this));
}

// DishGenerator

void DishGenerator::Init(const DishGenerationSettings& generation,
                         const DishGenerationProbability& probability,
                         std::vector<DishProbability> askProbability) {
    dishGeneration = generation;
    dishGenerationProbability.emplace(probability, std::move(askProbability));
    autoGenerateTimer = generation.interval;
    canGenerateFood = false;
    if (bgParent) {
        if (const auto event = MergeEventAdapter::Me().EventAssets();
            event && event->groceryBasketBg) {
            event->groceryBasketBg.Instantiate(bgParent);
        }
    }
}

Dish DishGenerator::FindDishToGenerate(const std::vector<Dish>& asked, std::vector<Dish> onBoard) {
    if (!dishGenerationProbability) return {};
    return dishGenerationProbability->GetDishToGenerate(&asked, std::move(onBoard),
                                                        board && board->IsFtueRunning());
}

// False does not mean that nothing was placed: asked for 3 with room for 2, it places 2 and
// returns false. The spawn sound plays once, with the first dish.
bool DishGenerator::GenerateDishes(int count) {
    if (!canGenerateFood) {
        Log::Debug(kBoardTag, "Cannot generate food - bool set to false");
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!board || !board->OnDishReady()) return false;
        if (i == 0) PlayMergeSound(spawnSoundId);
    }
    return true;
}

bool DishGenerator::GenerateDishOnClick() {
    const bool placed = GenerateDishes(1);
    PlayMergeSound(placed ? groceryTapSoundId : groceryTapFailSoundId);
    return placed;
}

void DishGenerator::Refuse() {
    PlayMergeSound(groceryTapFailSoundId);
    if (animator) animator->Play("Shake");
}

void DishGenerator::CheckForDishGeneration() {
    auto& adapter = MergeEventAdapter::Me();
    const auto& energy = MergeEventAdapter::EnergySystemLiveOpsInfo();
    if (!energy.isActive) {
        if (GenerateDishOnClick()) board->OnBasketTapped();
        return;
    }
    const std::uint32_t cost = energy.consumption;
    if (!adapter.CanConsumeEnergy(cost)) {
        Refuse();
        ShowDialog(EventScreen::EnergyPurchase);
        return;
    }
    // The dish is placed before the energy is taken, so that a full board costs nothing.
    if (!GenerateDishOnClick()) return;
    // The signal goes out only when the energy was taken; GridManager answers it by looking for a
    // tip tied to the balance.
    if (adapter.ConsumeEnergy(cost)) Fire(EnergyConsumptionSignal{cost});
    board->OnBasketTapped();
}

void DishGenerator::OnPointerClick(const PointerEvent&) {
    if (!Allows(Gesture::BasketTap)) return;
    if (animator) animator->Play("Squash");
    Fire(TextToolTipSignal{txtGenerate, keyGenerate});
    CheckForDishGeneration();
}

void DishGenerator::ChangeSorting(std::string_view layer, int order) {
    CellItem::ChangeSorting(layer, order);
    if (bgParent) {
        for (const auto& drawn : bgParent->GetComponentsInChildren<Drawable>(true)) {
            drawn->SetSortingLayer(layer);
            drawn->SetSortingOrder(order - 1);
        }
    }
}

void DishGenerator::Update() {
    if (isPaused || !board || board->IsFtueRunning() || dishGeneration.interval <= 0) return;
    autoGenerateTimer -= PlaySeconds();
    if (autoGenerateTimer >= 0) return;
    GenerateDishes(dishGeneration.count);
    // Set back even when nothing was placed, so a full board is tried again one interval later,
    // not on the next frame.
    autoGenerateTimer = dishGeneration.interval;
}

}  // namespace corvane::merge
