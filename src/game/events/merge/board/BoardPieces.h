#pragma once

// What stands on the merge board: its cells, the items in them (dishes and the basket that makes
// them), and the counters at which customers take dishes.

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/merge/board/Probability.h"
#include "game/events/merge/content/EventContent.h"

namespace corvane::merge {

class CellItem;
class GridManager;

/// One tile of the board. What stands in it is told by `occupant`, never by the tree, so that
/// nothing else hung under a cell (a hint, a glow) counts as a dish.
class Cell : public Component {
    COMPONENT(Cell, Component, tile)

public:
    void Init(int row, int column, Color color);
    /// Puts the item here and remembers it; the item takes the cell's place.
    void OnPlacingItem(const Ref<CellItem>& item);
    void ResetCellItem() { occupant = {}; }
    const Ref<CellItem>& Occupant() const { return occupant; }
    bool IsOccupied() const { return occupant.operator bool(); }

    int RowIndex = 0;
    int ColumnIndex = 0;

private:
    Ref<SpriteRenderer> tile;
    Ref<CellItem> occupant;
};

/// A customer's counter: a dragged dish dropped on it is offered to the customer standing there.
class FoodCounter : public Component {
    COMPONENT(FoodCounter, Component, counterIndex)

public:
    int CounterIndex() const { return counterIndex; }
    /// True while no customer stands at it.
    bool IsAvailable() const { return isAvailable; }

private:
    void OnEnable() override;
    void OnEnter(const struct CustomerEnterSignal& signal);
    void OnExit(const struct CustomerExitSignal& signal);

    int counterIndex = 0;
    bool isAvailable = true;
};

/// What the tutorial lets the player do with an item.
enum class Gesture { Drag, Tap, DoubleTap, BasketTap };

/// Anything that stands in a cell and answers the finger: a dish, the basket.
class CellItem : public Component,
                 public IPointerPressHandler,
                 public IPointerClickHandler,
                 public IDragHandler {
    COMPONENT(CellItem, Component, Optional(picture), Optional(animator), doubleTapDuration)

public:
    static constexpr char kItemLayer[] = "Default";
    static constexpr int kOrderDefault = 30;
    static constexpr int kOrderSelected = 100;

    void OnPlacingInsideCell(const Ref<Cell>& cell);
    /// Back where it stands, after a drag that led nowhere.
    void BackToCurrentCell();
    virtual void ChangeSorting(std::string_view layer, int order);
    virtual void ResetSorting();
    virtual void Pause() { isPaused = true; }
    virtual void Resume() { isPaused = false; }
    void SetBoard(const Ref<GridManager>& owner) { board = owner; }

    int RowIdx = -1;
    int ColumnIdx = -1;
    bool IsDragging = false;

    // The finger.
    bool TakesPointer() const override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

protected:
    /// Whether the board takes input for this item now, for this gesture.
    bool Allows(Gesture gesture) const;
    virtual void OnPressed() {}
    virtual void OnTapped();
    virtual void OnDoubleTapped() {}
    virtual bool CanDrag() const { return true; }

    Ref<SpriteRenderer> picture;
    Ref<Animator> animator;
    Ref<GridManager> board;
    float doubleTapDuration = 0.5f;
    Vec2 placementPosition{0, 0};
    double lastTapTime = -1000;
    bool isPaused = false;
};

/// A dish on the board, at one level of its chain. It grows by merges, shows what it makes while
/// pressed, flies to a customer, and may perish when the level says so.
class DishItem : public CellItem {
    COMPONENT(DishItem, CellItem, dishToFly, Optional(mergeParticle), Optional(perishTimer),
              Optional(perishFill), Optional(perishText), mergeSoundId, perishSoundId, pickSoundId)

public:
    void PopulateItem(const Dish& dish, const DishDisappearSetting& disappear);
    /// One level up, if its chain has one; false at its top.
    bool UpgradeItem();
    void MergeFx();
    void MergerFailFx();
    /// The picture copy that flies to a customer; the dish takes no input meanwhile.
    Ref<GameObject> FoodFlyPreFix();
    /// The flight led nowhere: the dish is back and answers again.
    void FlightReturned();
    /// Its time is up, or it was served: it plays its way out and is gone.
    void ItemExit(bool perished);

    /// The dish as the board counts it: its kind and the level it shows now.
    Dish Current() const { return {dish.id, dishUpgradeLevel}; }
    /// As it was made, before any merge.
    const Dish& Created() const { return dish; }
    bool IsInteractionAllowed() const { return isInteractionAllowed; }
    /// Seconds before it perishes; none while its countdown does not run.
    std::optional<float> PerishesIn() const;
    void ChangeSorting(std::string_view layer, int order) override;
    void ResetSorting() override;

private:
    void Update() override;
    bool TakesPointer() const override;
    void OnPressed() override;
    void OnDoubleTapped() override;
    void ResetParishTimer();
    bool ShowLevel(int level);

    Ref<GameObject> dishToFly;
    Ref<ParticleSystem> mergeParticle;
    Ref<GameObject> perishTimer;
    Ref<SpriteRenderer> perishFill;
    Ref<Text> perishText;
    std::string mergeSoundId = "merge-merge";
    std::string perishSoundId = "merge-perish";
    std::string pickSoundId = "merge-pick";

    Dish dish;
    int dishUpgradeLevel = -1;
    DishDisappearSetting dishDisappear;
    float parishAfter = 0;
    float parishActivateAfterSec = 0;
    float remainTime = 0;
    std::int64_t perishPose = -1;
    bool isFoodMerged = false;
    bool isInteractionAllowed = true;
    bool isCountDownStarted = false;
};

/// The basket: each tap spends energy and puts a new dish in a free cell; it may also fill the
/// board by itself at the level's interval. It never moves.
class DishGenerator : public CellItem {
    COMPONENT(DishGenerator, CellItem, Optional(bgParent), keyGenerate, txtGenerate, spawnSoundId,
              groceryTapSoundId, groceryTapFailSoundId)

public:
    void Init(const DishGenerationSettings& generation,
              const DishGenerationProbability& probability,
              std::vector<DishProbability> askProbability);
    /// The dish the basket would make now, for the customers waiting and the board as it is.
    Dish FindDishToGenerate(const std::vector<Dish>& asked, std::vector<Dish> onBoard);
    /// Places up to `count` dishes; false as soon as one finds no place.
    bool GenerateDishes(int count);
    /// A tap's spawn, with its sound; the energy is the caller's.
    bool GenerateDishOnClick();
    void CheckForDishGeneration();
    void StopGeneration() { autoGenerateTimer = 0; }
    void SetCanGenerate(bool value) { canGenerateFood = value; }
    void ChangeSorting(std::string_view layer, int order) override;

private:
    void Update() override;
    bool CanDrag() const override { return false; }
    void OnPointerClick(const PointerEvent& event) override;
    void Refuse();

    Ref<GameObject> bgParent;
    std::string keyGenerate = "MergeTipBasket";
    std::string txtGenerate = "Tap the basket for a dish";
    std::string spawnSoundId = "merge-spawn";
    std::string groceryTapSoundId = "merge-basket";
    std::string groceryTapFailSoundId = "merge-basket-fail";

    DishGenerationSettings dishGeneration;
    std::optional<GenerationProbabilitySystem> dishGenerationProbability;
    float autoGenerateTimer = 0;
    bool canGenerateFood = false;
};

}  // namespace corvane::merge
