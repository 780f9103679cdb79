/*
 * Keeps the periods in which pre-game boosters run for free and applies the running ones as a
 * level starts. The controller reads and extends expiry times in trackerRecord, where entries are
 * keyed by unlimited type, while callers pass the plain type and GetInfiniteBoosterType
 * translates. The toggle listens for level starts, asks the controller which periods are running,
 * and fires the signals that hand out and enable each booster. It notes in appliedInLevel what it
 * enabled, to tell free boosters from the player's own.
 */
#include "game/infiniteboosters/InfiniteBoosters.h"

#include "game/core/level/LevelMode.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/time/ServerTime.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/level/BoosterSignals.h"
#include "game/persistence/remote/DataController.h"

namespace corvane::infiniteboosters {

REGISTER(InfiniteBoosterConfig);

namespace {

// The distance measured on InstantCook is added to every pre-game type, so the unlimited types
// must lie in the enum at the same distance from their plain ones.
constexpr int kInfiniteOffset = static_cast<int>(BoosterTypes::InfiniteInstantCook) -
                                static_cast<int>(BoosterTypes::InstantCook);

std::int64_t DeviceNow() { return core::ServerTime::DeviceTime().UnixSeconds(); }

// The result points into the record's own map, so use it at once and do not keep it: a restore may
// replace the data. A type that is not pre-game maps to None, which has no entry by default, and
// so gives null.
const InfiniteBoosterProgressData* Entry(BoosterTypes type) {
    const auto& entries = trackerRecord->infiniteBoosterProgressData;
    const auto found = entries.find(GetInfiniteBoosterType(type));
    return found == entries.end() ? nullptr : &found->second;
}

const persistence::GameModule module({
    .name = "InfiniteBoosters",
    .registerServices =
        [] {
            DependencyResolver::Register<level::IInfiniteBoosterProgressController,
                                         InfiniteBoosterProgressController>();
        },
    .forceResolve =
        [] {
            DependencyResolver::Resolve<level::IInfiniteBoosterProgressController>();
            // Called for its effect alone: the toggle's constructor subscribes to level starts.
            InfiniteBoosterToggle::Me();
        },
});

}  // namespace

float InfiniteBoosterConfig::InGameDuration() {
    return persistence::DataController<InfiniteBoosterConfig>::Data()->inGameDuration;
}

void InfiniteBoosterConfig::Check(ContentReport& report) {
    FirebaseAsset::Check(report);
    report.Require(inGameDuration > 0, "inGameDuration must be more than 0 seconds");
}

BoosterTypes GetInfiniteBoosterType(BoosterTypes type) {
    // The unlimited types are not in the list either, so passing one in logs the error and gives
    // None.
    if (std::ranges::count(kPreGameTypes, type) == 0) {
        Log::Error("InfiniteBoosters", "Wrong booster type");
        return BoosterTypes::None;
    }
    return BoosterTypes{static_cast<int>(type) + kInfiniteOffset};
}

level::IInfiniteBoosterProgressController* Controller() {
    return DependencyResolver::Resolve<level::IInfiniteBoosterProgressController>();
}

InfiniteBoosterProgressController::InfiniteBoosterProgressController() {
    // The first read of a missing or damaged record saves three entries that never ran.
    static_cast<void>(*trackerRecord);
}

// The mode is asked first, so a period can still be running while this says false; GetExpiryTime
// ignores the mode. The comparison is strict: at the second of expiry the booster is off, and an
// expiry of 0 counts as long past.
bool InfiniteBoosterProgressController::IsInfiniteBoosterActive(BoosterTypes type) const {
    if (!level::LevelModeRules::Current()->hasInfiniteBoosters) return false;
    const auto* entry = Entry(type);
    return entry && DeviceNow() < entry->expiryTime;
}

std::int64_t InfiniteBoosterProgressController::GetExpiryTime(BoosterTypes type) const {
    const auto* entry = Entry(type);
    return entry ? entry->expiryTime : 0;
}

void InfiniteBoosterProgressController::AddDuration(BoosterTypes type, int additionalMinutes) {
    const BoosterTypes infinite = GetInfiniteBoosterType(type);
    auto& entries = trackerRecord->infiniteBoosterProgressData;
    const auto found = entries.find(infinite);
    if (found == entries.end()) {
        Log::Error(
            "InfiniteBoosters",
            Format("Booster type {0} not found in infiniteBoosterProgressData.", EnumName(type)));
        return;
    }
    const std::int64_t now = DeviceNow();
    // A running period is extended and a lapsed one starts again from now. With now at 1600 and 30
    // minutes added, an expiry of 2000 becomes 3800, but one of 1000 becomes 3400.
    const std::int64_t base = std::max(found->second.expiryTime, now);
    // The cast comes before the multiplication, so that large numbers of minutes do not overflow
    // an int.
    found->second.expiryTime = base + static_cast<std::int64_t>(additionalMinutes) * 60;
    trackerRecord.Save();
    // Raised after the save, so listeners find the new expiry in the record.
    OnInfiniteDurationAdded.Invoke(infinite);
}

InfiniteBoosterToggle::InfiniteBoosterToggle() {
    SignalManager::Subscribe<level::LevelStartRequestedSignal>(
        this, &InfiniteBoosterToggle::OnLevelStartRequested);
}

bool InfiniteBoosterToggle::CanEnableInfiniteBooster(BoosterTypes type) const {
    return WasApplied(type) || !level::IsBoosterEnabled(type);
}

bool InfiniteBoosterToggle::IsAnyInfiniteBoosterActive() const {
    const auto* controller = Controller();
    return controller && std::ranges::any_of(kPreGameTypes, [&](BoosterTypes type) {
               return controller->IsInfiniteBoosterActive(type);
           });
}

bool InfiniteBoosterToggle::CanEnableAnyInfiniteBooster() const {
    const auto* controller = Controller();
    return controller && std::ranges::any_of(kPreGameTypes, [&](BoosterTypes type) {
               return controller->IsInfiniteBoosterActive(type) && CanEnableInfiniteBooster(type);
           });
}

void InfiniteBoosterToggle::EnableInfiniteBooster() {
    const auto* controller = Controller();
    if (!controller) return;
    for (const BoosterTypes type : kPreGameTypes) {
        // A booster that was applied in this attempt but is no longer enabled passes both checks
        // and is given again.
        if (!controller->IsInfiniteBoosterActive(type) || !CanEnableInfiniteBooster(type)) continue;
        if (level::IsBoosterEnabled(type)) continue;  // applied already, as the level goes on
        // The booster is handed out before it is enabled, so that enabling has one to use.
        Fire(level::CollectBoosterSignal{
            {.type = type, .count = 1, .lent = 1}, "infinite booster", 0});
        Fire(level::EnableBoosterSignal{{type}});
        appliedInLevel[type] = true;
    }
}

void InfiniteBoosterToggle::OnLevelStartRequested() {
    // Marks from the last attempt must go first, or CanEnableInfiniteBooster would still say yes
    // to a booster that the player has since put on by hand.
    Reset();
    EnableInfiniteBooster();
}

}  // namespace corvane::infiniteboosters
