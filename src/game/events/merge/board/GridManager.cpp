/*
 * Turns level signals into a playable board and each player gesture into one board change. A level
 * start clears what is left, builds cells, then the basket, then any lesson dishes; level end and
 * restart clear again. Cells hold the occupancy, and items carry the row and column that CellOf
 * checks against it. A drop ends as a move, merge, swap, serving or return, while a double tap
 * serves by a flight. Since ServeDish may clear the board in the middle of a call, isCleared and
 * the item are tested again after it.
 */
#include "game/events/merge/board/GridManager.h"

#include <algorithm>

#include "engine/animation/Tween.h"
#include "engine/input/Collider.h"
#include "game/events/merge/adapter/MergeEventAdapter.h"
#include "game/events/merge/adapter/Screens.h"
#include "game/events/merge/board/BoardSignals.h"
#include "game/events/merge/board/DishArt.h"
#include "game/events/merge/board/MergeBoard.h"
#include "game/events/merge/level/MergeLevel.h"

namespace corvane::merge {

REGISTER(GridManager);

namespace {

// Drops are resolved by collider layer: a counter is looked for on the second name, a cell on the
// first. A tile or counter whose collider sits on another layer is not found by a drop.
constexpr char kGridLayer[] = "MergeGrid";
constexpr char kCounterLayer[] = "MergeCustomerOrder";
constexpr float kSpawnHopSeconds = 0.32f;
constexpr float kSpawnHopHeight = 90;
constexpr float kFlightSeconds = 0.3f;
constexpr float kFlightHeight = 140;
constexpr float kSwapSlideSeconds = 0.18f;

MergeEventAdapter& Adapter() { return MergeEventAdapter::Me(); }

}  // namespace

void GridManager::OnEnable() {
    Subscribe(&GridManager::OnLevelStart);
    Subscribe(&GridManager::OnMergeLevelStart);
    Subscribe(&GridManager::OnAllCustomersGone);
    Subscribe(&GridManager::OnContinue);
    Subscribe(&GridManager::OnLevelEnd);
    Subscribe(&GridManager::OnRestart);
    Subscribe(&GridManager::OnCustomerEnter);
    Subscribe(&GridManager::OnEnergyUsed);
    Subscribe(&GridManager::OnTryNext);
}

// Cells lie row by row, so with 7 columns the cell at row 2, column 3 is index 17. A place off the
// board gives an empty Ref, which lets callers probe neighbours without checking edges first.
Ref<Cell> GridManager::GetCell(int row, int column) const {
    if (row < 0 || column < 0 || row >= rows || column >= columns) return {};
    return cells[column + row * columns];
}

// Centres the grid on the container's origin. With cellSize 140, 5 columns and 4 rows, the cell at
// row 0, column 0 lies at x = 140 * (0 - 2) = -280 and y = 140 * (1.5 - 0) = 210.
Vec2 GridManager::CellPosition(int row, int column) const {
    // Rows count upwards from the bottom; the world's y grows downwards.
    return {cellSize * (column - (columns - 1) / 2.0f), cellSize * ((rows - 1) / 2.0f - row)};
}

// The cast to DishItem drops empty cells and the basket's own cell, so the list holds dishes
// alone.
std::vector<Dish> GridManager::GetDishesFromTheGrid() const {
    std::vector<Dish> dishes;
    for (const auto& cell : cells) {
        if (const auto dish = cell->Occupant().As<DishItem>()) dishes.push_back(dish->Current());
    }
    return dishes;
}

// A level play

void GridManager::OnLevelStart(const LevelStartSignal&) {
    IMergeLevel* level = MergeLevel();
    if (!level) return;
    // Clearing comes first because it also sets isCleared, which the next line has to undo, and
    // because LayOut appends to cells and expects them empty.
    OnLevelComplete();
    isCleared = false;
    LayOut(level->GetGridSize());
    const LevelFtueInfo* ftue = level->GetLevelFtue();
    // A lesson needs an active script with steps the player has not finished. With 5 steps, a
    // stored id of 4 still starts it and 5 does not.
    const bool lesson = ftue && ftue->isActive && !ftue->ftueSteps.empty() &&
                        Adapter().EventData().completedGPFtueStepId < ftue->ftueSteps.size();
    // Raised before PlaceGenerator, which consults IsFtueRunning to choose between the script's
    // basket position and the event's.
    if (lesson) level->SetFtueRunning(true);
    PlaceGenerator(*level);
    if (lesson) {
        for (const FtueDish& dish : ftue->ftueDishToGenerate) {
            const auto cell = GetCell(dish.row, dish.column);
            // The basket is already placed here, so a scripted dish that names its cell, or one
            // off the board, is skipped.
            if (cell && !cell->IsOccupied()) GenerateDishOnPlace(cell, dish);
        }
    }
}

void GridManager::OnMergeLevelStart(const MergeLevelStartSignal&) {
    if (dishGenerator) dishGenerator->SetCanGenerate(true);
}

void GridManager::OnAllCustomersGone(const AllCustomerExistedSignal&) {
    if (dishGenerator) dishGenerator->SetCanGenerate(false);
}

void GridManager::OnContinue(const ContinueLevelGamePlaySignal&) {
    // A bought revive brings customers back, and the basket with them.
    if (dishGenerator && !isCleared) dishGenerator->SetCanGenerate(true);
}

void GridManager::OnLevelEnd(const LevelEndSignal&) { OnLevelComplete(); }
void GridManager::OnRestart(const RestartSignal&) { OnLevelComplete(); }

// Runs at level end and restart, and at level start before the new layout. Generation is stopped
// while the basket is still referenced, and the tutorial's signals go out before the steps they
// belong to are reset. The references in cells and dishGenerator are dropped before the objects
// under the containers are destroyed, so nothing here keeps a destroyed piece.
void GridManager::OnLevelComplete() {
    if (dishGenerator) dishGenerator->StopGeneration();
    if (gpFtueStep) Fire<HideFtueSignal>();
    if (triggerFtueStep) HideTriggerStep();
    triggerCheck.Stop();
    gpFtueStep.reset();
    ftueToShow.reset();
    nextStep.Stop();
    isCleared = true;
    dishGenerator = {};
    cells.clear();
    if (itemsContainer) itemsContainer->DestroyChildren();
    if (tilesContainer) tilesContainer->DestroyChildren();
}

// Picks the largest cell that fits both sides of the board without exceeding tileSize. With the
// default sizes, 7 columns and 6 rows give min(140, 125.7, 120) = 120, so tiles are scaled by 120
// / 140. Row and column counts are raised to at least 1, which keeps the divisions valid.
void GridManager::LayOut(GridSize size) {
    rows = std::max<int>(size.rows, 1);
    columns = std::max<int>(size.columns, 1);
    cellSize = std::min({tileSize, boardSize.x / columns, boardSize.y / rows});
    auto& adapter = Adapter();
    Color background = Color::White();
    std::vector<Color> tiles;
    if (const auto shared = adapter.GenericAssets()) {
        background = shared->mainBGColor;
        tiles = shared->tileColor;
    }
    // The override replaces background and tile colours together: an event with no tile colours
    // gets the white fallback below, not the shared tiles.
    if (const auto event = adapter.EventAssets(); event && event->isOverrideColor) {
        background = event->mainBGColor;
        tiles = event->tileColors;
    }
    // The colour is chosen by a remainder of tiles.size(), so the list must not be empty.
    if (tiles.empty()) tiles.push_back(Color::White());
    if (gridBGImage) {
        gridBGImage->SetColor(background);
        // The background reaches a fifth of a cell past the grid on each side: for 7 by 6 cells of
        // 120 it is 888 by 768.
        gridBGImage->GetTransform()->SetSize(
            {cellSize * columns + cellSize * 0.4f, cellSize * rows + cellSize * 0.4f});
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const auto cell = tileTemplate.Instantiate(tilesContainer);
            cell->Object()->SetName(Format("{0}_{1}", row, column));
            cell->GetTransform()->SetLocalPosition(CellPosition(row, column));
            cell->GetTransform()->SetScale(cellSize / tileSize);
            // Going by row plus column shifts the colours by one each row, so two colours make a
            // checkerboard. The push below must keep this loop's order, because GetCell computes
            // its index from it.
            cell->Init(row, column, tiles[(row + column) % tiles.size()]);
            cells.push_back(cell);
        }
    }
}

// The basket is an ordinary CellItem that occupies a cell, so free-cell searches pass it by.
// Without a running lesson or event data it goes to row 0, column 0.
void GridManager::PlaceGenerator(IMergeLevel& level) {
    dishGenerator = generatorTemplate.Instantiate(itemsContainer);
    dishGenerator->SetBoard(RefTo<GridManager>(this));
    dishGenerator->Init(level.GetDishGenerationInfo(), level.GetDishGenerationProbability(),
                        level.GetOrderDishAskProbability());
    int row = 0;
    int column = 0;
    if (const LevelFtueInfo* ftue = level.GetLevelFtue(); ftue && IsFtueRunning()) {
        row = ftue->dishGeneratorPosition.row;
        column = ftue->dishGeneratorPosition.column;
    } else if (const EventMeta* meta = Adapter().CurrentEventMeta()) {
        row = meta->groceryBasketLocation.rows;
        column = meta->groceryBasketLocation.columns;
    }
    // Configured positions may lie outside a smaller grid. Clamping pulls them to the nearest
    // edge, so GetCell returns a real cell: column 8 on a 7-column board becomes 6.
    Place(dishGenerator, GetCell(std::clamp(row, 0, rows - 1), std::clamp(column, 0, columns - 1)));
    dishGenerator->GetTransform()->SetScale(cellSize / tileSize);
}

// Placing

Ref<Cell> GridManager::CellOf(const Ref<CellItem>& item) const {
    // An item's indices alone do not prove that it holds that cell. Comparing the occupant stops a
    // newly made or displaced item from emptying a cell that belongs to another.
    const auto cell = GetCell(item->RowIdx, item->ColumnIdx);
    return cell && cell->Occupant() == item ? cell : Ref<Cell>();
}

void GridManager::Place(const Ref<CellItem>& item, const Ref<Cell>& cell) {
    // The old cell is released first, while the item's indices still point to it; afterwards
    // CellOf could not find it and it would stay occupied.
    if (const auto old = CellOf(item)) old->ResetCellItem();
    cell->OnPlacingItem(item);
}

void GridManager::OnDishRemovedFromGrid(const Ref<CellItem>& item) {
    if (const auto cell = CellOf(item)) cell->ResetCellItem();
}

// Normal play picks at random from the "merge" stream. In a lesson the choice is fixed: with the
// basket at row 0, column 2 and its left, right and upper neighbours free, all three are one step
// away, the row rule drops the upper one, and the lower column picks column 1.
Ref<Cell> GridManager::PickFreeCell() const {
    std::vector<Ref<Cell>> free;
    for (const auto& cell : cells) {
        if (!cell->IsOccupied()) free.push_back(cell);
    }
    if (free.empty()) return {};
    if (!IsFtueRunning() || !dishGenerator)
        return free[Random::Stream("merge").Range(0, static_cast<int>(std::ssize(free)))];
    // A lesson's dish lands where the script expects it: beside the basket, along its row first.
    const auto distance = [&](const Ref<Cell>& cell) {
        const int across = std::abs(cell->ColumnIndex - dishGenerator->ColumnIdx);
        const int up = std::abs(cell->RowIndex - dishGenerator->RowIdx);
        return std::tuple(across + up, up, cell->ColumnIndex);
    };
    return *std::ranges::min_element(free, {}, distance);
}

// The free cell is found before a dish is chosen, so a full board shows the tip and leaves the
// generator unasked. False means that no dish was placed, whether for lack of room, a cleared
// board or a missing picture.
bool GridManager::OnDishReady() {
    if (isCleared || !dishGenerator) return false;
    const auto cell = PickFreeCell();
    if (!cell) {
        Fire(TextToolTipSignal{txtMergeTip, keyMergeTip});
        return false;
    }
    const IMergeLevel* level = MergeLevel();
    std::vector<Dish> asked = level ? level->GetOrderedDishes() : std::vector<Dish>{};
    // A lesson's basket gives what its script asks for, also before the first order shows.
    if (const LevelFtueInfo* ftue = level ? level->GetLevelFtue() : nullptr;
        ftue && IsFtueRunning()) {
        // The script's dishes replace the live orders instead of joining them, so the choice
        // depends on the lesson alone.
        asked.clear();
        for (const FtueCustomer& customer : ftue->Customers) {
            asked.insert(asked.end(), customer.ftueDish.begin(), customer.ftueDish.end());
        }
    }
    const Dish dish = dishGenerator->FindDishToGenerate(asked, GetDishesFromTheGrid());
    const auto item = GenerateDishOnPlace(cell, dish);
    if (!item) return false;
    // It hops out of the basket into its cell.
    item->GetTransform()->SetWorldPosition(dishGenerator->GetTransform()->WorldPosition());
    // The dish already belongs to its cell at full size. Only its look is set back to the basket
    // and 0.4 of that size for the two tweens to bring forward.
    item->GetTransform()->SetScale(0.4f * cellSize / tileSize);
    Tween::Jump(item, cell->GetTransform()->WorldPosition(), kSpawnHopHeight, kSpawnHopSeconds);
    Tween::Scale(item, cellSize / tileSize, kSpawnHopSeconds).SetEase(Ease::OutBack);
    return true;
}

// Shared by the basket and the lesson's setup. Cell and picture are checked before anything is
// instantiated, so a refusal leaves no stray object behind. The signal goes out after placing, so
// a listener that reads the grid finds the dish there.
Ref<DishItem> GridManager::GenerateDishOnPlace(const Ref<Cell>& cell, const Dish& dish) {
    if (!cell || cell->IsOccupied()) return {};
    if (!DishSprite(dish.id, dish.level)) {
        Log::Error(kBoardTag,
                   Format("No picture for the dish {0} at level {1}", dish.id, dish.level));
        return {};
    }
    const auto item = dishTemplate.Instantiate(itemsContainer);
    item->SetBoard(RefTo<GridManager>(this));
    const IMergeLevel* level = MergeLevel();
    item->PopulateItem(dish, level ? level->GetDishDisappearSettings() : DishDisappearSetting{});
    Place(item, cell);
    item->GetTransform()->SetScale(cellSize / tileSize);
    Fire(BoardDishSignal{DishChange::Created, item->Current(), cell->RowIndex, cell->ColumnIndex});
    return item;
}

// Input

bool GridManager::Allows(int row, int column, Gesture gesture) const {
    const IMergeLevel* level = MergeLevel();
    if (isCleared || !level || !level->IsClockRunning()) return false;
    if (!ShowAllowDragOrClick(row, column)) return false;
    using enum Interaction;
    switch (gesture) {
        case Gesture::Drag: return CheckInteraction({DragToCounter, DragToCell, DoubleTapOrDrag});
        case Gesture::Tap: return CheckInteraction({DoubleTapOrDrag, DoubleTapCell, TapOnCell});
        case Gesture::DoubleTap: return CheckInteraction({DoubleTapOrDrag, DoubleTapCell});
        case Gesture::BasketTap: return CheckInteraction({TapOnCell, DoubleTapCell});
    }
    return false;
}

void GridManager::OnDishTapped() { CheckAndUpdateFtueStepForTapOnCell(); }

void GridManager::OnBasketTapped() {
    CheckAndUpdateFtueStepForTapOnCell();
    CheckAndUpdateFtueStepForFoodServe();
}

// Every way out must settle the item, since it hangs where the finger left it: it is placed,
// merged, swapped, served or sent back. Counters are tested before cells, and a counter hit ends
// the search even when the drop is refused.
void GridManager::OnDishItemDropped(const Ref<CellItem>& item) {
    if (isCleared || !ShowAllowDragOrClick(item->RowIdx, item->ColumnIdx)) {
        item->BackToCurrentCell();
        return;
    }
    const Vec2 point = item->GetTransform()->WorldPosition();
    const auto dish = item.As<DishItem>();
    if (const auto hit = Collider::At(point, kCounterLayer)) {
        const auto counter = hit->GetComponent<FoodCounter>();
        // The basket fails the DishItem cast, so dropping it on a counter sends it home.
        if (!dish || !counter || counter->IsAvailable()) return item->BackToCurrentCell();
        Log::Debug(kBoardTag, Format("Dropped on customer counter {0}", counter->CounterIndex()));
        // For the tutorial check, -1 fills the part that does not apply: row and column here, the
        // counter for a drop on a cell.
        if (!CheckDropLocationForFtue(counter->CounterIndex(), -1, -1)) {
            return item->BackToCurrentCell();
        }
        return ServeAtCounter(dish, counter->CounterIndex());
    }
    const auto hit = Collider::At(point, kGridLayer);
    const auto cell = hit ? hit->GetComponent<Cell>() : Ref<Cell>();
    if (!cell) return item->BackToCurrentCell();
    const auto occupant = cell->Occupant();
    // The basket cannot be pushed out by a dish dropped on it, though it can itself be dragged
    // onto a dish and swap with it.
    if (occupant && occupant == dishGenerator) return item->BackToCurrentCell();
    if (!occupant) {
        if (IsFtueRunning()) return item->BackToCurrentCell();
        Place(item, cell);
        return;
    }
    if (!CheckDropLocationForFtue(-1, cell->RowIndex, cell->ColumnIndex)) {
        return item->BackToCurrentCell();
    }
    const auto target = occupant.As<DishItem>();
    // Excluding target == dish matters when a dish is let go over its own cell, where it would
    // otherwise merge with itself. That case runs on to Swap, which sees equal cells and returns
    // it.
    if (dish && target && target != dish && target->Current() == dish->Current()) {
        if (target->UpgradeItem()) return Merge(dish, target, cell);
        // Two equal dishes that cannot be upgraded show the failure and then, outside a lesson,
        // still trade places.
        target->MergerFailFx();
    }
    if (IsFtueRunning()) return item->BackToCurrentCell();
    Swap(item, occupant);
}

void GridManager::Swap(const Ref<CellItem>& dragged, const Ref<CellItem>& occupant) {
    // Both cells are looked up before either placing, because CellOf relies on the occupancy that
    // the placings overwrite.
    const auto from = CellOf(dragged);
    const auto to = CellOf(occupant);
    if (!from || !to || from == to) return dragged->BackToCurrentCell();
    to->OnPlacingItem(dragged);
    from->OnPlacingItem(occupant);
    // The one pushed away slides to its new place. The cells' places are world points, and the
    // items hang under a container of their own, so the slide goes by world points too.
    occupant->GetTransform()->SetWorldPosition(to->GetTransform()->WorldPosition());
    Tween::Path(occupant, {from->GetTransform()->WorldPosition()}, kSwapSlideSeconds, false);
}

// The target has already been upgraded by the caller, so Current() reports the new level. The
// dragged dish leaves its cell before it is destroyed; if it came from next door, the loop below
// finds that cell empty instead of punching a destroyed dish.
void GridManager::Merge(const Ref<DishItem>& dragged, const Ref<DishItem>& target,
                        const Ref<Cell>& cell) {
    OnDishRemovedFromGrid(dragged);
    DestroyImmediate(dragged->Object());
    for (const auto& [row, column] : {std::pair{cell->RowIndex - 1, cell->ColumnIndex},
                                      {cell->RowIndex, cell->ColumnIndex - 1},
                                      {cell->RowIndex + 1, cell->ColumnIndex},
                                      {cell->RowIndex, cell->ColumnIndex + 1}}) {
        const auto neighbour = GetCell(row, column);
        if (const auto item = neighbour ? neighbour->Occupant().As<DishItem>() : Ref<DishItem>()) {
            Tween::Punch(item, 0.08f, 0.25f);
        }
    }
    Fire(BoardDishSignal{DishChange::Merged, target->Current(), cell->RowIndex, cell->ColumnIndex});
    if (IsFtueRunning()) CheckAndUpdateFtueStepForFoodMerge();
}

// Serving

void GridManager::ServeAtCounter(const Ref<DishItem>& item, int counter) {
    IMergeLevel* level = MergeLevel();
    const bool accepted = level && level->ServeDish(counter, item->Current());
    // The customer's answer may have ended the level, and cleared the board with this dish.
    if (!item || isCleared) return;
    if (!accepted) {
        item->BackToCurrentCell();
        item->MergerFailFx();
        return;
    }
    Served(item, counter);
}

// The level chooses the customer. With no match, or a match without a counter, the dish stays in
// its cell and only shows the failure.
void GridManager::OnDoubleTapDishItem(const Ref<DishItem>& item) {
    const IMergeLevel* level = MergeLevel();
    const auto target = level ? level->FindCustomerForDish(item->Current()) : std::nullopt;
    if (!target || target->counter < 0) return item->MergerFailFx();
    Fly(item, target->counter, target->position);
}

// The item is taken by value because the landing callback keeps it beyond this call. The order is
// settled on landing, not at take-off, and the dish keeps its cell until then.
void GridManager::Fly(Ref<DishItem> item, int counter, Vec2 target) {
    const auto flying = item->FoodFlyPreFix();
    const auto land = [this, item, counter] {
        // Tested here because the board may have been cleared during the flight, and again below
        // because serving may clear it.
        if (!item || isCleared) return;
        IMergeLevel* level = MergeLevel();
        const bool accepted = level && level->ServeDish(counter, item->Current());
        if (!item || isCleared) return;
        // Refused, or its customer left on the way: the dish is back and takes input again.
        if (!accepted) return item->FlightReturned();
        Served(item, counter);
    };
    // With nothing to animate, the dish is served at once by the same landing code.
    if (!flying) return land();
    PlayMergeSound(flySoundId);
    Tween::Jump(flying, target, kFlightHeight, kFlightSeconds).OnComplete({this, land});
    Tween::Scale(flying, 0.8f, kFlightSeconds);
}

// Dish, row and column are copied first because the object is gone when the signal is fired.
// Listeners therefore see a grid without the dish, and the tutorial moves on after them.
void GridManager::Served(const Ref<DishItem>& item, int counter) {
    const Dish dish = item->Current();
    const int row = item->RowIdx;
    const int column = item->ColumnIdx;
    OnDishRemovedFromGrid(item);
    DestroyImmediate(item->Object());
    Fire(BoardDishSignal{DishChange::Served, dish, row, column, counter});
    CheckAndUpdateFtueStepForFoodServe();
}

void GridManager::OnDishPerished(const Ref<DishItem>& item) {
    const Dish dish = item->Current();
    // The cell is freed before the exit begins, so it can take another dish from then on.
    OnDishRemovedFromGrid(item);
    item->ItemExit(true);
    Fire(BoardDishSignal{DishChange::Perished, dish, item->RowIdx, item->ColumnIdx});
}

}  // namespace corvane::merge
