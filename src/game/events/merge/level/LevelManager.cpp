/*
 * Keeps a copy of the level that the event's progression points at, with its active lesson, and
 * answers questions about settings from that copy. GetCurrentLevelData fills the copy; it runs on
 * each LevelEndSignal and again once CompleteLevel has moved the progression on. Some getters
 * combine the event's value with the level's override through Effective, while others read the
 * level alone and give an empty value when none is loaded.
 */
#include "game/events/merge/level/LevelManager.h"

#include "game/events/merge/adapter/MergeEventAdapter.h"
#include "game/events/merge/level/MergeLevel.h"

namespace corvane::merge {

namespace {

MergeEventAdapter& Adapter() { return MergeEventAdapter::Me(); }

}  // namespace

LevelManager::LevelManager() {
    SignalManager::Subscribe<LevelEndSignal>(this, [this] { GetCurrentLevelData(); });
}

const EventMeta* LevelManager::Meta() const { return Adapter().CurrentEventMeta(); }

bool LevelManager::GetCurrentLevelData() {
    const EventMeta* meta = Meta();
    MergeEvent* current = Adapter().CurrentEvent();
    // Without a current event the number is 0, which passes the check against the highest level,
    // so the lookup by number decides.
    const int number = current ? current->nextLevel : 0;
    if (!meta || meta->levels.levels.empty()) {
        currentLevel.reset();
        levelFtueInfo.reset();
        return false;
    }
    // The highest number counts, not how many levels there are: with levels 1, 2 and 5, number 6
    // ends the event, while 3 passes here and fails in the lookup.
    int last = 0;
    for (const Level& level : meta->levels.levels) last = std::max(last, level.levelNo);
    if (last < number) {
        currentLevel.reset();
        levelFtueInfo.reset();
        return false;
    }
    // A level already loaded for the same number and event is kept, since its customer count is
    // drawn once per loaded copy. The event id is compared too, because two events can both have a
    // level 3.
    if (!currentLevel || currentLevel->levelNo != number || currentEventId != meta->id) {
        currentLevel = GetLevelDataByLevelNumber(number);
        currentEventId = meta->id;
        if (!currentLevel) Log::Error(kTag, "[Merge Extension] CurrentLevel is null");
    }
    // The lesson is looked up afresh even when the level is kept; the first active entry for the
    // level wins.
    levelFtueInfo.reset();
    if (!currentLevel) return false;
    if (const EventCoreData* data = ResourcesManager::Me().Data()) {
        for (const LevelFtueInfo& ftue : data->levelFtue) {
            if (ftue.levelNo == currentLevel->levelNo && ftue.isActive) {
                levelFtueInfo = ftue;
                break;
            }
        }
    }
    return true;
}

std::optional<Level> LevelManager::GetLevelDataByLevelNumber(int levelNumber) const {
    const EventMeta* meta = Meta();
    if (!meta) {
        Log::Error(kTag, "[Merge Extension] Level data is null");
        return std::nullopt;
    }
    if (const Level* level = meta->FindLevel(levelNumber)) return *level;
    Log::Info(kTag, Format("[Merge Extension] Level number: {0}", levelNumber));
    return std::nullopt;
}

void LevelManager::CompleteLevel() {
    MergeEvent* current = Adapter().CurrentEvent();
    if (!current) return;
    // This comes before the refresh, which reads nextLevel to choose the level.
    current->UpdateLevelFinished();
    Adapter().SaveProgression(false);
    GetCurrentLevelData();
}

// The count of completed steps doubles as the index of the next one: with three steps, 0 to 2 give
// a step and 3 gives null. The pointer leads into levelFtueInfo, so it must not be held across
// GetCurrentLevelData.
const LevelFtueStep* LevelManager::GetFtueStep() const {
    if (!levelFtueInfo || !levelFtueInfo->isActive) return nullptr;
    const std::size_t step = Adapter().EventData().completedGPFtueStepId;
    return step < levelFtueInfo->ftueSteps.size() ? &levelFtueInfo->ftueSteps[step] : nullptr;
}

void LevelManager::IncreaseFtueStepForLevel() {
    if (levelFtueInfo && levelFtueInfo->isActive) ++Adapter().EventData().completedGPFtueStepId;
}

template <class T>
T LevelManager::Effective(T EventMeta::*eventValue,
                          std::optional<Override<T>> Level::*levelValue) const {
    // Both arguments are member pointers to the same setting, one in the event and one in the
    // level. Without event data the base is a default T; without a level the event's value stands.
    const EventMeta* meta = Meta();
    const T fromEvent = meta ? meta->*eventValue : T{};
    return currentLevel ? GetCheckAndValue(fromEvent, (*currentLevel).*levelValue) : fromEvent;
}

std::uint8_t LevelManager::GetTokenPerCustomer() const {
    return Effective(&EventMeta::tokenPerCustomer, &Level::tokenPerCustomer);
}
std::uint8_t LevelManager::GetMaxCustomerAtTime() const {
    return Effective(&EventMeta::maxCustomerAtTime, &Level::maxCustomerAtTime);
}
MinMax LevelManager::GetCustomerSpawnInterval() const {
    return Effective(&EventMeta::customerSpawnInterval, &Level::customerSpawnInterval);
}
std::vector<CustomerProbability> LevelManager::GetCustomerProbability() const {
    return Effective(&EventMeta::customerProbability, &Level::customerProbability);
}
DishDisappearSetting LevelManager::GetDishDisappearSettings() const {
    return Effective(&EventMeta::disappearInfo, &Level::disappearInfo);
}
DishGenerationSettings LevelManager::GetDishGenerationInfo() const {
    return Effective(&EventMeta::generationInfo, &Level::generationInfo);
}
DishGenerationProbability LevelManager::GetDishGenerationProbability() const {
    return Effective(&EventMeta::generationProbability, &Level::generationProbability);
}

GridSize LevelManager::GetGridSize() const {
    const GridSize size = Effective(&EventMeta::gridSize, &Level::gridSize);
    // A grid with either side at 0 counts as not set, so an override of 5 by 0 gives way to the
    // event's own grid.
    if (size.rows == 0 || size.columns == 0) {
        const EventMeta* meta = Meta();
        return meta ? meta->gridSize : GridSize{};
    }
    return size;
}

// The pointer leads into the loaded level and is good only until that level is replaced.
const CustomerWaitTime* LevelManager::GetCustomerWaitTimeByType(CustomerTypes customerType) const {
    if (!currentLevel) return nullptr;
    for (const CustomerWaitTime& wait : currentLevel->customerWaitTime) {
        if (wait.type == customerType) return &wait;
    }
    return nullptr;
}

long long LevelManager::GetMaxDishCountToVerify() const {
    return currentLevel ? currentLevel->maxDishCount : 0;
}
std::vector<OrderCountProbability> LevelManager::GetOrderCountProbability() const {
    return currentLevel ? currentLevel->orderCountProbability
                        : std::vector<OrderCountProbability>{};
}
std::vector<DishProbability> LevelManager::GetOrderDishAskProbability() const {
    return currentLevel ? currentLevel->askProbability : std::vector<DishProbability>{};
}

int LevelManager::GetMaxCustomerForLevel() {
    // Customers added by revives go on top of the draw: 12 drawn and 3 added make 15.
    // GetCurrentLevelData does not clear the addition; ResetAdditionalCustomers does.
    return (currentLevel ? currentLevel->GetMaxCustomerToServe() : 0) + additionalCustomers;
}

}  // namespace corvane::merge
