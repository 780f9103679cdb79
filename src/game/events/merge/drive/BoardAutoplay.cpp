// `autoplay` on a merge level: a player who taps the basket, drags equal dishes together and
// serves what the customers wait for, by drag or by double tap, as the lesson asks when it runs.

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/Camera.h"
#include "game/core/drive/Command.h"
#include "game/core/drive/Driver.h"
#include "game/core/drive/LevelAutoplayer.h"
#include "game/core/drive/Sight.h"
#include "game/events/merge/adapter/MergeEventAdapter.h"
#include "game/events/merge/board/DishArt.h"
#include "game/events/merge/board/GridManager.h"
#include "game/events/merge/board/MergeBoard.h"
#include "game/events/merge/level/GamePlay.h"
#include "game/events/merge/level/LevelSignals.h"
#include "game/events/merge/level/MergeLevel.h"

namespace corvane::drive {

namespace {

using merge::DishItem;
using merge::GridManager;
using merge::Interaction;

constexpr double kSecondsPerMove = 0.25;
/// The lesson's overlay and the basket's hop need a moment between moves.
constexpr double kSecondsAfterStep = 0.4;
constexpr double kServeAllSeconds = 600;

Ref<GridManager> Board() {
    const auto& boards = ObjectsOfType<GridManager>();
    return boards.empty() ? nullptr : boards.front();
}

/// A merge level is up, in play or at its end.
bool IsShowing() { return merge::MergeLevel() && Board(); }

Vec2 OnScreen(AnyObject object) {
    return Camera::WorldToScreen(object.Get()->GetTransform()->WorldPosition());
}

Ref<GameObject> CounterAt(int counter) {
    for (const auto& found : ObjectsOfType<merge::FoodCounter>()) {
        if (found->CounterIndex() == counter) return found->Object();
    }
    return {};
}

/// Customers served from its making on, as each has had the last dish of their order.
struct ServedCount : Tracked {
    ServedCount() {
        SignalManager::Subscribe<merge::CustomerFullyServedSignal>(this, [this] { ++count; });
    }
    ~ServedCount() { SignalManager::UnsubscribeAll(this); }
    ServedCount(const ServedCount&) = delete;
    ServedCount& operator=(const ServedCount&) = delete;
    int count = 0;
};

/// Plays one merge level with one finger.
class BoardPlayer {
public:
    explicit BoardPlayer(Driver& driver) : driver(driver) {}

    bool Play(double seconds) {
        const double deadline = Clock::RealTime() + seconds;
        while (Clock::RealTime() < deadline) {
            if (const auto outcome = Outcome()) return Count(*outcome);
            if (!merge::MergeLevel()->IsClockRunning() || !Move()) driver.Wait(kSecondsPerMove);
        }
        return false;
    }

    /// Plays until every customer the level needs has had their order, and stops there, while
    /// the last tokens fly.
    void ServeAll() {
        const auto& kitchen = ObjectsOfType<merge::KitchenManager>();
        if (kitchen.empty()) throw Failure("no merge level is in play");
        ServedCount served;
        const double deadline = Clock::RealTime() + kServeAllSeconds;
        while (served.count < kitchen.front()->MaxCustomerToServe()) {
            if (Clock::RealTime() >= deadline || Outcome()) {
                throw Failure("the level ended or ran out of time before all were served");
            }
            if (!merge::MergeLevel()->IsClockRunning() || !Move()) driver.Wait(kSecondsPerMove);
        }
    }

private:
    std::optional<bool> Outcome() const {
        const merge::IMergeLevel* level = merge::MergeLevel();
        if (!level) return false;
        switch (level->State()) {
            case merge::LevelState::Won: return true;
            case merge::LevelState::Loading:
            case merge::LevelState::Playing:
            case merge::LevelState::Deciding: return std::nullopt;
            default: return false;
        }
    }

    bool Count(bool won) {
        ++driver.progress.Count(won ? "merge_levels_won" : "merge_levels_lost");
        return true;
    }

    /// One move, if there is one to make.
    bool Move() {
        const auto board = Board();
        if (!board) return false;
        // A word of the guide, outside the lesson's steps, waits for its prompt.
        if (!board->IsFtueStep() && driver.TryTap("tapToContinue")) return true;
        if (board->IsFtueRunning()) return FollowLesson(*board);
        return Serve(*board) || MergeTowardsOrders(*board) || TapBasket(*board) || MakeRoom(*board);
    }

    bool FollowLesson(GridManager& board) {
        const auto& step = board.CurrentStep();
        if (!step) return false;
        const auto cell = board.GetCell(step->clickCell.row, step->clickCell.column);
        const auto end = board.GetCell(step->dragEndCell.row, step->dragEndCell.column);
        switch (step->interactionType) {
            case Interaction::TapOnCell: driver.TapAt(OnScreen(cell)); break;
            case Interaction::DoubleTapCell: DoubleTap(cell); break;
            case Interaction::DragToCell: driver.Drag(OnScreen(cell), OnScreen(end)); break;
            case Interaction::DragToCounter:
            case Interaction::DoubleTapOrDrag: {
                const auto counter = CounterAt(step->dragEndCell.row);
                if (!counter) return false;
                driver.Drag(OnScreen(cell), OnScreen(counter));
                break;
            }
            case Interaction::TanAnyWhere: driver.TapAt({0, 0}); break;
            case Interaction::None: return false;
        }
        driver.Wait(kSecondsAfterStep);
        return true;
    }

    void DoubleTap(AnyObject object) {
        const Vec2 point = OnScreen(object);
        driver.TapAt(point);
        driver.TapAt(point);
    }

    std::vector<Ref<DishItem>> Dishes(const GridManager& board) const {
        std::vector<Ref<DishItem>> dishes;
        for (const auto& cell : board.Cells()) {
            if (const auto dish = cell->Occupant().As<DishItem>();
                dish && dish->IsInteractionAllowed()) {
                dishes.push_back(dish);
            }
        }
        return dishes;
    }

    /// A dish that someone waits for goes to them: by a drag every other time, else a double tap.
    bool Serve(const GridManager& board) {
        const merge::IMergeLevel* level = merge::MergeLevel();
        for (const auto& dish : Dishes(board)) {
            const auto target = level->FindCustomerForDish(dish->Current());
            if (!target) continue;
            const auto counter = CounterAt(target->counter);
            if (counter && (serves++ % 2 == 0)) {
                driver.Drag(OnScreen(dish), OnScreen(counter));
            } else {
                DoubleTap(dish);
            }
            driver.Wait(kSecondsAfterStep);
            return true;
        }
        return false;
    }

    /// Two equal dishes of a kind that is ordered above their level become one.
    bool MergeTowardsOrders(const GridManager& board) {
        const auto wanted = merge::MergeLevel()->GetOrderedDishes();
        return MergePair(board, [&](const merge::Dish& dish) {
            return std::ranges::any_of(wanted, [&](const merge::Dish& order) {
                return order.id == dish.id && order.level > dish.level;
            });
        });
    }

    /// With the board full, any two equal dishes make room.
    bool MakeRoom(const GridManager& board) {
        if (HasRoom(board)) return false;
        return MergePair(board, [](const merge::Dish&) { return true; });
    }

    template <class Wanted>
    bool MergePair(const GridManager& board, Wanted wanted) {
        const auto dishes = Dishes(board);
        for (std::size_t i = 0; i < dishes.size(); ++i) {
            for (std::size_t j = i + 1; j < dishes.size(); ++j) {
                const merge::Dish dish = dishes[i]->Current();
                if (!(dish == dishes[j]->Current()) || !wanted(dish)) continue;
                if (!merge::DishSprite(dish.id, dish.level + 1)) continue;
                driver.Drag(OnScreen(dishes[i]), OnScreen(dishes[j]));
                return true;
            }
        }
        return false;
    }

    static bool HasRoom(const GridManager& board) {
        return std::ranges::any_of(board.Cells(),
                                   [](const auto& cell) { return !cell->IsOccupied(); });
    }

    /// The basket, when an order can be made neither from the board nor by merging on it.
    bool TapBasket(const GridManager& board) {
        const auto basket = board.Generator();
        if (!basket || !HasRoom(board)) return false;
        const auto onBoard = board.GetDishesFromTheGrid();
        const auto wanted = merge::MergeLevel()->GetOrderedDishes();
        const bool isMissing = std::ranges::any_of(wanted, [&](const merge::Dish& order) {
            return !merge::ItemMergerChecker::ShouldGetItemFromMerge(onBoard, order.id,
                                                                     order.level);
        });
        const auto& energy = merge::MergeEventAdapter::EnergySystemLiveOpsInfo();
        const bool canPay =
            !energy.isActive || merge::MergeEventAdapter::Me().CanConsumeEnergy(energy.consumption);
        if (!isMissing || !canPay) return false;
        driver.TapAt(OnScreen(basket));
        driver.Wait(kSecondsPerMove);
        return true;
    }

    Driver& driver;
    int serves = 0;
};

Ref<merge::Cell> CellAt(const Arguments& arguments, std::size_t first) {
    const auto board = Board();
    if (!board) throw Failure("no merge board is showing");
    const auto cell = board->GetCell(static_cast<int>(arguments.Number(first)),
                                     static_cast<int>(arguments.Number(first + 1)));
    if (!cell) throw Failure("the board has no such cell");
    return cell;
}

/// "merge tap R C": a tap on the board's cell of that row (from the bottom) and column.
void TapCell(Driver& driver, const Arguments& arguments) {
    driver.TapAt(OnScreen(CellAt(arguments, 0)));
}

/// "merge double R C": two taps on it, the second at once.
void DoubleTapCell(Driver& driver, const Arguments& arguments) {
    const Vec2 point = OnScreen(CellAt(arguments, 0));
    driver.TapAt(point);
    driver.TapAt(point);
}

/// "merge drag R C R2 C2" onto another cell, or "merge drag R C counter N" onto a counter.
void DragCell(Driver& driver, const Arguments& arguments) {
    const Vec2 from = OnScreen(CellAt(arguments, 0));
    if (arguments.Word(2) == "counter") {
        const auto counter = CounterAt(static_cast<int>(arguments.Number(3)));
        if (!counter) throw Failure("no such counter");
        return driver.Drag(from, OnScreen(counter));
    }
    driver.Drag(from, OnScreen(CellAt(arguments, 2)));
}

/// "expect merge dish R C ID LEVEL", or "expect merge dish R C none". A dish the cell holds must
/// also stand in it, where the player sees it.
void ExpectDish(Driver&, const Arguments& arguments) {
    const auto cell = CellAt(arguments, 0);
    const auto dish = cell->Occupant().As<DishItem>();
    const std::string found =
        dish ? Format("{0} {1}", dish->Current().id, dish->Current().level) : "none";
    if (found != arguments.Rest(2)) throw Failure("the cell holds " + found);
    if (!dish) return;
    const Vec2 off = dish->GetTransform()->WorldPosition() - cell->GetTransform()->WorldPosition();
    if (std::abs(off.x) > 1 || std::abs(off.y) > 1)
        throw Failure(Format("the cell holds {0}, but it stands {1} px away", found,
                             std::lround(std::hypot(off.x, off.y))));
}

/// "merge serve all": plays the level in play until its last customer is served, not to its end.
void ServeAll(Driver& driver, const Arguments&) { BoardPlayer(driver).ServeAll(); }

const Command commands[] = {{"merge serve all", ServeAll},
                            {"merge tap", TapCell},
                            {"merge double", DoubleTapCell},
                            {"merge drag", DragCell},
                            {"expect merge dish", ExpectDish}};

const LevelAutoplayer player{
    IsShowing, [](Driver& driver, double seconds) { return BoardPlayer(driver).Play(seconds); }};

}  // namespace

}  // namespace corvane::drive
