// The commands that play levels.

#include <algorithm>
#include <optional>
#include <set>

#include "engine/input/EventSystem.h"
#include "game/core/customers/Customers.h"
#include "game/core/drive/Command.h"
#include "game/core/drive/Driver.h"
#include "game/core/drive/LevelAutoplayer.h"
#include "game/core/drive/Tutorials.h"
#include "game/core/input/InputMapDataSO.h"
#include "game/core/kitchen/ServeSignals.h"
#include "game/core/level/LevelMode.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/level/Levels.h"
#include "game/flow/public/FlowGraph.h"
#include "game/kitchen/drive/Cook.h"
#include "game/kitchen/input/GameplayInputManager.h"
#include "game/kitchen/items/FoodItem.h"
#include "game/level/public/LevelEvents.h"
#include "game/level/public/LevelStatus.h"

namespace corvane::drive {

namespace {

using kitchen::GameplayInputManager;

constexpr double kSecondsPerTap = 0.25;
constexpr double kLongestLevel = 900;
/// When the kitchen has taken no input for so long, a screen is waiting for an answer.
constexpr double kSecondsUntilStuck = 8;
/// The buttons that lead on from such a screen without buying anything.
constexpr std::string_view kWaysOn[] = {"btnSkip",  "btnResume", "btnOk",
                                        "btnClose", "btnQuit",   "quitButton"};

std::set<kitchen::IngredientNames> servedDishes;
std::set<std::string> servedCustomerTypes;
int longestStreak = 0;

kitchen::IngredientNames Sorted(kitchen::IngredientNames names) {
    std::ranges::sort(names);
    return names;
}

/// Plays one level with one finger.
class Player : public Tracked {
public:
    explicit Player(Driver& driver) : driver(driver) {
        SignalManager::Subscribe(this, &Player::OnResult);
        SignalManager::Subscribe(this, &Player::OnStatus);
        SignalManager::Subscribe(this, &Player::OnServed);
        SignalManager::Subscribe(this, &Player::OnLastDishServed);
        SignalManager::Subscribe(this, &Player::OnCombo);
    }

    /// Until the level has a result, or for so many seconds.
    bool Play(double seconds) {
        const double deadline = Clock::RealTime() + seconds;
        double lastInputTime = Clock::RealTime();
        while (!isOver && Clock::RealTime() < deadline) {
            const auto& inputs = ObjectsOfType<GameplayInputManager>();
            const auto input = inputs.empty() ? nullptr : inputs.front();
            if (FollowTutorial(driver)) {
                lastInputTime = Clock::RealTime();
            } else if (input && input->IsInputEnabled()) {
                lastInputTime = Clock::RealTime();
                MakeMove(input);
            } else if (Clock::RealTime() - lastInputTime > kSecondsUntilStuck) {
                std::ranges::any_of(kWaysOn, [&](auto button) { return driver.TryTap(button); });
                driver.Wait(1);
            }
            driver.Step();
        }
        return isOver;
    }

private:
    void MakeMove(Ref<GameplayInputManager> input) {
        if (!cook || cook->Kitchen() != input->Object()) cook.emplace(input->Object());
        const auto move = cook->NextMove();
        const auto point = move ? EventSystem::TapPointOf(move->station) : std::nullopt;
        if (!point) return driver.Wait(kSecondsPerTap / 2);
        if (move->station == lastStation) {
            // Any sooner, and it would count as a double tap.
            lastStation = nullptr;
            return driver.Wait(input->MultiClickThreshold() - kSecondsPerTap / 2);
        }
        lastStation = move->station;
        for (int i = move->isTrashing ? TapsToTrash() : 1; i > 0; --i) {
            const double start = Clock::RealTime();
            driver.TapAt(*point);
            driver.Wait(start + kSecondsPerTap - Clock::RealTime());
        }
    }

    static int TapsToTrash() {
        const auto gesture = Resources::Only<core::InputMapDataSO>()->TrashInput();
        return gesture == core::GameplayInputType::OnTripleClick ? 3 : 2;
    }

    void OnResult(const level::LevelEndGrantSignal& end) {
        if (std::exchange(isOver, true)) return;
        ++(end.isWon ? driver.progress.levelsWon : driver.progress.levelsLost);
    }

    /// A mode that takes a lost level to screens of its own sends no result: its report of the
    /// loss is the end of play, and the mode's screens are its caller's to answer.
    void OnStatus(const level::UpdateLevelStatusSignal& status) {
        if (status.status != level::GameLevelStatus::Fail || status.gaveUp) return;
        if (level::LevelModeRules::Of(status.mode)->lostEvent == level::kPostGameOfferEvent) return;
        if (!std::exchange(isOver, true)) ++driver.progress.levelsLost;
    }

    void OnServed(const kitchen::SuccessfulFoodItemServeResultData& serve) {
        servedDishes.insert(Sorted(serve.foodItem->Ingredients()));
    }

    void OnLastDishServed(const customers::LastDishServedData& serve) {
        servedCustomerTypes.insert(EnumName(customers::TypeOf(serve.customerContainer)));
    }

    void OnCombo(const level::ComboAchievedSignal& combo) {
        longestStreak = std::max(longestStreak, combo.streak);
    }

    Driver& driver;
    std::optional<Cook> cook;
    Ref<GameObject> lastStation;
    bool isOver = false;
};

const flow::State kResultCalculationState{"ResultCalculation"};

/// "autoplay" plays to the level's result, "autoplay S" for so many seconds at most. The result is
/// settled before its screens come: play stops once they have.
void Autoplay(Driver& driver, const Arguments& arguments) {
    longestStreak = 0;
    bool isOver = false;
    if (!LevelAutoplayer::PlayShowing(driver, arguments.NumberOr(0, kLongestLevel), isOver)) {
        isOver = Player(driver).Play(arguments.NumberOr(0, kLongestLevel));
    }
    if (!isOver && arguments.Count() == 0) throw Failure("the level came to no result");
    const double deadline = Clock::RealTime() + kSecondsUntilStuck;
    while (isOver && flow::IsStateActive(kResultCalculationState) && Clock::RealTime() < deadline) {
        driver.Step();
    }
}

/// Every dish that the current restaurant's story has, `autoplay` has served.
void ExpectMenuServed(Driver&, const Arguments&) {
    for (const auto& data : level::Levels().RestaurantData().levelsData) {
        for (const auto& dish : data.dishes) {
            if (servedDishes.contains(Sorted(dish.IngredientIds()))) continue;
            throw Failure(Format("{0} of level {1} was never served",
                                 Join(dish.IngredientIds(), "+"), data.levelNo));
        }
    }
}

/// "expect served Royal": `autoplay` has served a customer of this type in full.
void ExpectServed(Driver&, const Arguments& arguments) {
    if (!servedCustomerTypes.contains(arguments.Word(0)))
        throw Failure("no such customer was served");
}

/// "expect combo 3": the last `autoplay` has served a streak of at least so many.
void ExpectCombo(Driver&, const Arguments& arguments) {
    const int streak = arguments.NumberOr(0, 1);
    if (longestStreak < streak) {
        throw Failure(Format("the longest streak was {0}", longestStreak));
    }
}

const Command commands[] = {
    {"autoplay", Autoplay},
    {"expect menu served", ExpectMenuServed},
    {"expect served", ExpectServed},
    {"expect combo", ExpectCombo},
};

}  // namespace

}  // namespace corvane::drive
