#pragma once

// The merge board: it lays out a level's cells and basket, routes every drop and double tap
// through its rules, serves dishes to the level's customers, and walks the first level's
// scripted steps.

#include <initializer_list>
#include <optional>
#include <vector>

#include "game/events/merge/board/BoardPieces.h"

namespace corvane::merge {

class IMergeLevel;
struct LevelStartSignal;
struct MergeLevelStartSignal;
struct AllCustomerExistedSignal;
struct ContinueLevelGamePlaySignal;
struct LevelEndSignal;
struct RestartSignal;
struct CustomerEnterSignal;
struct EnergyConsumptionSignal;
struct TryToCheckNextFtueAndRunSignal;

class GridManager : public Component {
    COMPONENT(GridManager, Component, tileTemplate, dishTemplate, generatorTemplate, tilesContainer,
              itemsContainer, Optional(gridBGImage), tileSize, boardSize, keyMergeTip, txtMergeTip)

public:
    Ref<Cell> GetCell(int row, int column) const;
    const std::vector<Ref<Cell>>& Cells() const { return cells; }
    /// The dishes on the board, cell by cell, at the levels they show.
    std::vector<Dish> GetDishesFromTheGrid() const;
    Ref<DishGenerator> Generator() const { return dishGenerator; }
    /// Clears the board at the level's end: nothing on it acts again.
    void OnLevelComplete();

    // The basket's side.
    /// Puts a dish the basket chose in a free cell; false, with a tip, when none is free.
    bool OnDishReady();
    Ref<DishItem> GenerateDishOnPlace(const Ref<Cell>& cell, const Dish& dish);
    void OnDishRemovedFromGrid(const Ref<CellItem>& item);

    // What the items report.
    void OnDishItemDropped(const Ref<CellItem>& item);
    void OnDoubleTapDishItem(const Ref<DishItem>& item);
    void OnDishPerished(const Ref<DishItem>& item);
    /// Whether the level takes input for an item at that cell, for that gesture, now.
    bool Allows(int row, int column, Gesture gesture) const;
    /// The basket's tap is in: both of the tutorial's hooks hear it.
    void OnBasketTapped();
    void OnDishTapped();

    // The first level's scripted steps.
    bool IsFtueRunning() const;
    bool IsFtueStep() const { return IsFtueRunning() && gpFtueStep.has_value(); }
    const std::optional<LevelFtueStep>& CurrentStep() const { return gpFtueStep; }
    bool ShowAllowDragOrClick(int row, int column) const;
    bool CheckInteraction(std::initializer_list<Interaction> list) const;
    bool CheckDropLocationForFtue(int counterId, int row, int column) const;
    void CheckAndUpdateFtueStepForTapOnCell();
    void CheckAndUpdateFtueStepForFoodMerge();
    void CheckAndUpdateFtueStepForFoodServe();
    void CheckAndUpdateFtueStepForTapAnywhere();

    Vec2 CellPosition(int row, int column) const;

private:
    void OnEnable() override;
    void Update() override;

    void OnLevelStart(const LevelStartSignal&);
    void OnMergeLevelStart(const MergeLevelStartSignal&);
    void OnAllCustomersGone(const AllCustomerExistedSignal&);
    void OnContinue(const ContinueLevelGamePlaySignal&);
    void OnLevelEnd(const LevelEndSignal&);
    void OnRestart(const RestartSignal&);
    void OnCustomerEnter(const CustomerEnterSignal& signal);

    void LayOut(GridSize size);
    void PlaceGenerator(IMergeLevel& level);
    void Place(const Ref<CellItem>& item, const Ref<Cell>& cell);
    void Swap(const Ref<CellItem>& dragged, const Ref<CellItem>& occupant);
    void Merge(const Ref<DishItem>& dragged, const Ref<DishItem>& target, const Ref<Cell>& cell);
    void ServeAtCounter(const Ref<DishItem>& item, int counter);
    void Fly(Ref<DishItem> item, int counter, Vec2 target);
    void Served(const Ref<DishItem>& item, int counter);
    Ref<Cell> CellOf(const Ref<CellItem>& item) const;
    Ref<Cell> PickFreeCell() const;

    void StartGamePlayFtue();
    void GetGamePlayFtueStep();
    void CompleteCurrentFtueAndCheckForNext();
    void PrepareGamePlayFtueData();
    void EndTutorial();

    // A word of the guide when the energy reaches a value the event names.
    void OnEnergyUsed(const EnergyConsumptionSignal&);
    void CheckForTheEnergyTriggerFtue();
    void OnTryNext(const TryToCheckNextFtueAndRunSignal&);
    void HideTriggerStep();

    Template<Cell> tileTemplate;
    Template<DishItem> dishTemplate;
    Template<DishGenerator> generatorTemplate;
    Ref<GameObject> tilesContainer;
    Ref<GameObject> itemsContainer;
    Ref<SpriteRenderer> gridBGImage;
    float tileSize = 140;
    Vec2 boardSize{880, 720};
    std::string keyMergeTip = "MergeTipBoardFull";
    std::string txtMergeTip = "Merge dishes to make room";
    std::string flySoundId = "merge-fly";

    std::vector<Ref<Cell>> cells;
    int rows = 0;
    int columns = 0;
    float cellSize = 0;
    Ref<DishGenerator> dishGenerator;
    bool isCleared = true;

    std::optional<RootFtueStep> ftueToShow;
    std::optional<LevelFtueStep> gpFtueStep;
    bool showTapToContinue = false;
    RoutineHandle nextStep;
    std::optional<TriggerFtue> triggerFtueStep;
    RoutineHandle triggerCheck;
};

}  // namespace corvane::merge
