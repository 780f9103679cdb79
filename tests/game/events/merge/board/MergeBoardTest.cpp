/*
 * Plays the merge board by hand: dishes are dropped, tapped, served, left to perish and led
 * through a lesson. HandPlayedLevel answers the board's questions about settings, clock and
 * customers, and is reached through LevelPlay. A test fills in its fields, calls Start to spawn
 * the board and fire the level's start signals, and then acts through Put, Drop and Tap. Energy
 * and the lesson's progress live in the running event's data, not in the level, so SetUp starts an
 * event first. Settings such as the lesson or the perishing delays must be in place before Start.
 */
#include "game/economy/currency/CurrencyManager.h"
#include "game/events/merge/adapter/MergeEventAdapter.h"
#include "game/events/merge/adapter/Resources.h"
#include "game/events/merge/adapter/Screens.h"
#include "game/events/merge/board/BoardSignals.h"
#include "game/events/merge/board/GridManager.h"
#include "game/events/merge/board/MergeBoard.h"
#include "game/events/merge/level/LevelPlay.h"
#include "support/Scene.h"

namespace corvane::merge {
namespace {

using test::RunFor;
using test::Spawn;

/// The level around the board, played by hand: its settings, its clock and its customers.
struct HandPlayedLevel : IMergeLevel {
    // Gives one frame's time while the clock runs and 0 once it is stopped, so a countdown fed by
    // it stands still without being paused itself.
    float TimeDiff() const override {
        return running ? static_cast<float>(test::kFrameSeconds) : 0;
    }
    bool IsClockRunning() const override { return running; }
    void StopTimer() override { running = false; }
    void StartTimer() override { running = true; }
    int CurrentLevel() const override { return 1; }
    GridSize GetGridSize() const override { return grid; }
    DishGenerationSettings GetDishGenerationInfo() const override { return generation; }
    DishDisappearSetting GetDishDisappearSettings() const override { return disappear; }
    DishGenerationProbability GetDishGenerationProbability() const override { return {1, 0}; }
    std::vector<DishProbability> GetOrderDishAskProbability() const override {
        return {{{"noodles", 1}, 100}};
    }
    const LevelFtueInfo* GetLevelFtue() const override { return lesson ? &*lesson : nullptr; }
    const LevelFtueStep* GetFtueStep() const override {
        // The step index is kept in the event's data. Past the last step this returns null: with
        // two steps, index 2 means that the lesson has no more to ask.
        const auto step = MergeEventAdapter::Me().EventData().completedGPFtueStepId;
        return lesson && step < lesson->ftueSteps.size() ? &lesson->ftueSteps[step] : nullptr;
    }
    void IncreaseFtueStepForLevel() override {
        ++MergeEventAdapter::Me().EventData().completedGPFtueStepId;
    }
    bool IsFtueRunning() const override {
        return MergeEventAdapter::Me().EventData().isFtueRunning;
    }
    void SetFtueRunning(bool value) override {
        MergeEventAdapter::Me().EventData().isFtueRunning = value;
    }
    std::vector<Dish> GetOrderedDishes() const override { return wanted; }
    // Looks only at what is wanted and ignores customerStays. A flight can therefore start towards
    // a customer who is gone when the dish lands.
    std::optional<ServeTarget> FindCustomerForDish(const Dish& dish) const override {
        if (std::ranges::find(wanted, dish) == wanted.end()) return std::nullopt;
        // The same point at which the counter test places its counter.
        return ServeTarget{0, {0, -400}};
    }
    // The final word on a serving. It takes one matching order off the list, so two equal orders
    // need two dishes, and on false the board has to bring the dish back.
    bool ServeDish(int counter, const Dish& dish) override {
        const auto found = std::ranges::find(wanted, dish);
        if (!customerStays || found == wanted.end()) return false;
        wanted.erase(found);
        served.emplace_back(counter, dish);
        return true;
    }
    // Counter 0 holds a customer as long as something is still wanted, whatever counter is asked
    // about.
    int CustomerAt(int) const override { return wanted.empty() ? -1 : 0; }
    LevelState State() const override { return LevelState::Playing; }

    bool running = true;
    GridSize grid{3, 3};
    // With 0 as the first value, dishes come only from taps. The tests that want the basket to
    // work by itself put its interval in seconds there.
    DishGenerationSettings generation{0, 1};
    DishDisappearSetting disappear;
    std::optional<LevelFtueInfo> lesson;
    std::vector<Dish> wanted;
    bool customerStays = true;
    std::vector<std::pair<int, Dish>> served;
};

/// The shipped event 1 running and a board of 3 by 3, its basket in the top-left cell (2, 0).
struct MergeBoardPlay : testing::Test, Tracked {
    void SetUp() override {
        economy::CurrencyManager::Me();
        Resources::Load<MergeCoreFirebaseConfig>("RemoteConfig/MergeCoreConfigCore")
            ->liveOpsInfo.unlockTrigger = EventTrigger{.isSingleTriggerValue = true};
        ASSERT_TRUE(ResourcesManager::Me().StartDownloadMetaData());
        // An event must be running, since the basket's taps spend its energy.
        MergeEventAdapter::Me().CheckCurrentInfo();
        ASSERT_TRUE(MergeEventAdapter::Me().CurrentEvent());
        // The lesson's step count belongs to the event's data and not to the level, so it is put
        // back to the first step here.
        MergeEventAdapter::Me().EventData().completedGPFtueStepId = 0;
        // LevelPlay is given the address of a member of this fixture, which is why TearDown clears
        // it before the fixture goes away.
        LevelPlay::Set(&level);
        SignalManager::Subscribe<ScreenChangeSignal>(
            this, [this](const ScreenChangeSignal& change) { screens.push_back(change.Screen); });
        SignalManager::Subscribe<TextToolTipSignal>(this, [this] { ++tips; });
    }
    void TearDown() override { LevelPlay::Clear(&level); }

    /// The board's centre may stand away from the world's origin, as it does in the play area.
    void Start(Vec2 at = {0, 0}) {
        board = Spawn<GridManager>("<MergeBoard/>");
        board->GetTransform()->SetWorldPosition(at);
        Fire<LevelStartSignal>();
        Fire<MergeLevelStartSignal>();
        test::Step();
    }
    Ref<DishItem> Put(int row, int column, Dish dish) {
        return board->GenerateDishOnPlace(board->GetCell(row, column), dish);
    }
    // Gives an empty reference for a free cell, so the tests can use it as a yes or no.
    Ref<DishItem> At(int row, int column) const {
        return board->GetCell(row, column)->Occupant().As<DishItem>();
    }
    // The item is moved first, because the board judges a drop by where the item stands.
    void Drop(const Ref<CellItem>& item, Vec2 world) {
        item->GetTransform()->SetWorldPosition(world);
        board->OnDishItemDropped(item);
    }
    void DropOn(const Ref<CellItem>& item, int row, int column) {
        Drop(item, board->GetCell(row, column)->GetTransform()->WorldPosition());
    }
    static void Tap(const Ref<CellItem>& item) { item->OnPointerClick({}); }
    std::uint32_t Energy() const { return MergeEventAdapter::Me().EnergyBalance(); }

    HandPlayedLevel level;
    Ref<GridManager> board;
    std::vector<EventScreen> screens;
    int tips = 0;
};

TEST_F(MergeBoardPlay, ADroppedDishMergesSwapsMovesOrGoesBackByWhatStandsThere) {
    // Off the origin, so that a slide by the container's own coordinates would show.
    Start({300, 200});
    const Dish low{"noodles", 0};
    // 400 units to the right of the last column, which lies over no cell.
    const Vec2 pastTheEdge = board->GetCell(0, 2)->GetTransform()->WorldPosition() + Vec2{400, 0};
    // Each row drags the dish from (0, 0). Two equal dishes leave the first cell empty and raise
    // the second by one level. At level 4 there is nothing to merge into, so both dishes remain.
    // Different dishes, or different levels of one chain, change places.
    const struct {
        const char* what;
        Dish dragged;
        Dish target;
        std::optional<std::pair<int, int>> onto;  ///< none: past the board's edge
        std::vector<Dish> after;                  ///< what the two cells hold: (0, 0) then (0, 1)
    } rows[] = {
        {"equal dishes merge", low, low, {{0, 1}}, {{}, {"noodles", 1}}},
        {"at the chain's top they swap",
         {"noodles", 4},
         {"noodles", 4},
         {{0, 1}},
         {{"noodles", 4}, {"noodles", 4}}},
        {"different dishes swap", low, {"tea", 2}, {{0, 1}}, {{"tea", 2}, low}},
        {"a lower level of its chain swaps", low, {"noodles", 1}, {{0, 1}}, {{"noodles", 1}, low}},
        {"on itself it snaps back", low, {}, {{0, 0}}, {low, {}}},
        {"to an empty cell it moves", low, {}, {{0, 1}}, {{}, low}},
        {"on the basket it goes back", low, {}, {{2, 0}}, {low, {}}},
        {"past the board's edge it goes back", low, {}, std::nullopt, {low, {}}},
    };
    for (const auto& row : rows) {
        const auto dragged = Put(0, 0, row.dragged);
        // An empty id means that no second dish is placed.
        if (!row.target.id.empty()) Put(0, 1, row.target);
        if (row.onto) {
            DropOn(dragged, row.onto->first, row.onto->second);
        } else {
            Drop(dragged, pastTheEdge);
        }
        RunFor(0.5);  // a swapped dish slides to its new cell
        for (int column = 0; column < 2; ++column) {
            const auto cell = board->GetCell(0, column);
            const auto item = At(0, column);
            // A free cell is compared as an empty dish, which is how the table writes it.
            EXPECT_EQ(item ? item->Current() : Dish{}, row.after[column]) << row.what << column;
            if (item) {
                EXPECT_EQ(item->GetTransform()->WorldPosition(),
                          cell->GetTransform()->WorldPosition())
                    << row.what << ": the dish shows in its cell " << column;
            }
        }
        // Counts the whole board, so a copy left in some third cell would show. After a merge the
        // count is 1.
        EXPECT_EQ(board->GetDishesFromTheGrid().size(),
                  std::ranges::count_if(row.after, [](const Dish& d) { return !d.id.empty(); }))
            << row.what;
        EXPECT_EQ(board->GetCell(2, 0)->Occupant(), board->Generator()) << row.what;
        for (int column = 0; column < 2; ++column) {
            if (const auto item = At(0, column)) {
                // The board has to let go of the dish before it is destroyed. Immediate
                // destruction then frees the cells for the next row without waiting for the frame
                // to end.
                board->OnDishRemovedFromGrid(item);
                DestroyImmediate(item->Object());
            }
        }
    }
}

TEST_F(MergeBoardPlay, TheBasketsCellRefusesDishesAndAnythingElseUnderACellIsNoDish) {
    Start();
    const auto basket = board->Generator();
    const auto basketCell = board->GetCell(basket->RowIdx, basket->ColumnIdx);
    const auto dish = Put(0, 0, {"noodles", 0});
    DropOn(dish, basket->RowIdx, basket->ColumnIdx);
    EXPECT_EQ(At(0, 0), dish);
    EXPECT_EQ(basketCell->Occupant(), basket);

    // A hand or a glow hung under an empty cell leaves it free for the basket's dish.
    GameObject::Create("hand", board->GetCell(0, 1)->Object());
    // A cell counts only a board item as its occupant, not just any child object.
    EXPECT_FALSE(board->GetCell(0, 1)->IsOccupied());
    level.wanted = {{"noodles", 1}};
    const std::uint32_t before = Energy();
    // The board has 9 cells. The basket takes one and the dish at (0, 0) another, so seven taps
    // fill the rest and leave 8 dishes.
    for (int i = 0; i < 7; ++i) Tap(basket);
    EXPECT_TRUE(At(0, 1));
    EXPECT_EQ(Energy(), before - 7) << "one energy for each dish placed";
    EXPECT_EQ(board->GetDishesFromTheGrid().size(), 8u);

    // Full: no dish, no energy, a tip instead.
    tips = 0;
    Tap(basket);
    EXPECT_EQ(Energy(), before - 7);
    EXPECT_EQ(tips, 2) << "the basket's own tip, then the full board's";
}

TEST_F(MergeBoardPlay, WithoutEnergyTheBasketOpensTheRefillAndSpendsNothing) {
    Start();
    // With nothing left to spend, a tap must open the refill screen before a dish is made, and the
    // unsigned balance must stay at 0.
    MergeEventAdapter::Me().CurrentEvent()->energy->balance = 0;
    Tap(board->Generator());
    EXPECT_TRUE(board->GetDishesFromTheGrid().empty());
    EXPECT_EQ(screens, std::vector{EventScreen::EnergyPurchase});
    EXPECT_EQ(Energy(), 0u);
}

TEST_F(MergeBoardPlay, ADragToABusyCounterServesAndARefusedOneComesBack) {
    Start();
    Spawn<FoodCounter>(
        "<Object with='FoodCounter Collider' layer='MergeCustomerOrder' size='300 200' y='-400'/>");
    const auto dish = Put(0, 0, {"tea", 1});
    Drop(dish, {0, -400});
    EXPECT_EQ(At(0, 0), dish) << "nobody stands at the counter";

    // The signal marks the counter as busy, but the list of wanted dishes is still empty. The
    // serving is refused and the dish goes back to the cell it came from.
    Fire(CustomerEnterSignal{0, 0, CustomerTypes::Regular});
    Drop(dish, {0, -400});
    EXPECT_EQ(At(0, 0), dish) << "the customer wants something else";
    EXPECT_EQ(dish->GetTransform()->WorldPosition(),
              board->GetCell(0, 0)->GetTransform()->WorldPosition());

    level.wanted = {{"tea", 1}};
    Drop(dish, {0, -400});
    // A served dish is destroyed, which empties the reference, and its cell is free at once.
    EXPECT_FALSE(dish);
    EXPECT_FALSE(board->GetCell(0, 0)->IsOccupied());
    EXPECT_EQ(level.served.size(), 1u);
}

TEST_F(MergeBoardPlay, ADoubleTappedDishFliesAndComesBackAliveWhenItsCustomerIsGone) {
    Start();
    level.wanted = {{"tea", 1}};
    const auto dish = Put(0, 0, {"tea", 1});
    Tap(dish);
    Tap(dish);
    EXPECT_FALSE(dish->IsInteractionAllowed()) << "in flight";
    // The target was found at the second tap, so only ServeDish at the end of the flight notices
    // the change. The dish must then return to its cell and accept input again.
    level.customerStays = false;  // it leaves while the dish is on its way
    RunFor(0.5);
    ASSERT_TRUE(dish);
    EXPECT_TRUE(dish->IsInteractionAllowed());
    EXPECT_EQ(At(0, 0), dish);

    level.customerStays = true;
    RunFor(0.6);  // past the double tap's window
    Tap(dish);
    Tap(dish);
    RunFor(0.5);
    EXPECT_FALSE(dish);
    EXPECT_EQ(level.served.size(), 1u);

    // Nobody waits for it: the second tap starts no flight.
    const auto other = Put(0, 1, {"tea", 1});
    Tap(other);
    Tap(other);
    EXPECT_TRUE(other->IsInteractionAllowed());
}

TEST_F(MergeBoardPlay, AClearedBoardEndsAFlightWithoutServing) {
    Start();
    level.wanted = {{"tea", 1}};
    const auto dish = Put(0, 0, {"tea", 1});
    Tap(dish);
    Tap(dish);
    // The level ends in mid-flight while the customer still wants the dish. An empty served list
    // shows that the landing was dropped together with the board.
    Fire<LevelEndSignal>();
    RunFor(0.5);
    EXPECT_TRUE(level.served.empty());
    EXPECT_TRUE(board->Cells().empty());
}

TEST_F(MergeBoardPlay, DishesPerishAfterTheirDelayAndAMergeStartsItAgain) {
    // The delays 1 and 2 add up to three seconds of life, so after two seconds the countdown reads
    // 1.
    level.disappear = {true, 1, {2, 2}};
    Start();
    const auto kept = Put(0, 0, {"noodles", 0});
    const auto lost = Put(1, 1, {"tea", 0});
    RunFor(2);
    ASSERT_TRUE(kept->PerishesIn());
    EXPECT_NEAR(*kept->PerishesIn(), 1, 0.05);
    // The standing dish takes the merge and lives on, while the dragged one goes. Its delay starts
    // again from the beginning, and during the first part there is no countdown to read.
    DropOn(Put(0, 1, {"noodles", 0}), 0, 0);
    EXPECT_FALSE(kept->PerishesIn()) << "the merge hides the countdown";
    level.running = false;
    RunFor(5);
    EXPECT_TRUE(At(1, 1)) << "the stopped clock holds it";
    level.running = true;
    // The tea had one second left when the clock stopped, so 1.2 seconds finish it. The merged
    // dish began its three seconds anew and is still there.
    RunFor(1.2);
    // The cell is free as soon as the time is up, while the object itself stays until its exit has
    // played. That is why the reference is checked a second later.
    EXPECT_FALSE(At(1, 1));
    EXPECT_TRUE(At(0, 0));
    RunFor(1);
    EXPECT_FALSE(lost) << "gone once its way out has played";
}

TEST_F(MergeBoardPlay, TheBasketSpawnsByItselfAndStopsWhenTheCustomersAreDoneUntilARevive) {
    level.generation = {1, 1};
    Start();
    RunFor(1.1);
    EXPECT_EQ(board->GetDishesFromTheGrid().size(), 1u);
    Fire<AllCustomerExistedSignal>();
    // At one dish a second this would have brought two more, so the unchanged count shows that the
    // basket has stopped.
    RunFor(2.2);
    EXPECT_EQ(board->GetDishesFromTheGrid().size(), 1u);
    Fire<ContinueLevelGamePlaySignal>();
    RunFor(1.1);
    EXPECT_EQ(board->GetDishesFromTheGrid().size(), 2u);
}

TEST_F(MergeBoardPlay, TheLessonLetsThroughOnlyWhatItsStepAsksAndEndsOnce) {
    LevelFtueInfo lesson;
    lesson.isActive = true;
    lesson.dishGeneratorPosition = {1, 0};
    // One dish is placed at (1, 2) in advance, as the partner for the merge in the second step.
    lesson.ftueDishToGenerate = {{{"noodles", 0}, 1, 2}};
    lesson.Customers = {{CustomerTypes::Regular, {{"noodles", 1}}}};
    LevelFtueStep tap;
    tap.interactionType = Interaction::TapOnCell;
    tap.clickCell = {1, 0};
    // The second step drags from (1, 1), where the basket's new dish is expected, onto the dish
    // waiting at (1, 2).
    LevelFtueStep merge = tap;
    merge.interactionType = Interaction::DragToCell;
    merge.clickCell = {1, 1};
    merge.dragEndCell = {1, 2};
    lesson.ftueSteps = {tap, merge};
    level.lesson = lesson;
    // A dish every half second and a life of one second: without the lesson holding both back, the
    // three seconds below would change the board.
    level.generation = {0.5f, 1};
    level.disappear = {true, 0, {1, 1}};
    Start();
    ASSERT_TRUE(level.IsFtueRunning());
    ASSERT_TRUE(At(1, 2));
    // Start has set the lesson running, but its steps are checked only after the first customer
    // has come in.
    Fire(CustomerEnterSignal{0, 0, CustomerTypes::Regular});
    ASSERT_TRUE(board->IsFtueStep());

    RunFor(3);
    EXPECT_EQ(board->GetDishesFromTheGrid().size(), 1u) << "no spawns, no perishing meanwhile";
    const auto stray = At(1, 2);
    // A tap on the wrong cell must leave the step where it is.
    Tap(stray);
    EXPECT_EQ(board->CurrentStep()->interactionType, Interaction::TapOnCell);
    Tap(board->Generator());
    test::Step(2);
    ASSERT_TRUE(board->IsFtueStep());
    EXPECT_EQ(board->CurrentStep()->interactionType, Interaction::DragToCell);
    const auto spawned = At(1, 1);
    ASSERT_TRUE(spawned) << "beside the basket, as the script expects";
    EXPECT_EQ(spawned->Current(), (Dish{"noodles", 0}));

    // Outside a lesson this drop would move the dish to the empty cell. Here it is not the drag
    // the step asks for, so the dish goes back.
    DropOn(spawned, 0, 0);
    EXPECT_EQ(At(1, 1), spawned) << "no moving to an empty cell during the lesson";
    DropOn(spawned, 1, 2);
    // Two noodles of level 0 make one of level 1, which is what the lesson's customer ordered.
    EXPECT_EQ(At(1, 2)->Current(), (Dish{"noodles", 1}));
    test::Step(2);
    EXPECT_FALSE(level.IsFtueRunning());
    // Two finished steps put the index past the end of the list, so GetFtueStep returns null and
    // the lesson is over.
    EXPECT_EQ(MergeEventAdapter::Me().EventData().completedGPFtueStepId, 2);
    EXPECT_GE(MergeEventAdapter::Me().EventData().completedFtueId, 1);
}

TEST_F(MergeBoardPlay, AnEventLessonLeftRunningEndsAtTheFirstCustomerOfALevelWithoutOne) {
    Start();
    // The level has no lesson of its own, so no step could finish and clear this flag.
    MergeEventAdapter::Me().EventData().isFtueRunning = true;  // its lesson's level was left
    Fire(CustomerEnterSignal{1, 0, CustomerTypes::Regular});
    EXPECT_TRUE(MergeEventAdapter::Me().EventData().isFtueRunning) << "only the first one";
    // A signal whose first value is 1 leaves the flag alone. The one with 0 clears it within two
    // frames, and the board asks for no step.
    Fire(CustomerEnterSignal{0, 0, CustomerTypes::Regular});
    test::Step(2);
    EXPECT_FALSE(MergeEventAdapter::Me().EventData().isFtueRunning);
    EXPECT_FALSE(board->IsFtueStep());
}

}  // namespace
}  // namespace corvane::merge
