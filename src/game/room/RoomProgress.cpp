/*
 * Answers questions about the room by joining the saved record, roomRecord, with the
 * configuration, and writes purchases, choices and given gifts back to that record. Lookups that
 * find no room, task or item fall back to 0, None or an empty result; only Room() and Entry() hand
 * out a null that must be tested. A purchase takes two calls in order: OnItemPurchase creates or
 * extends the task's entry, then OnItemSelect sets the variant shown.
 */
#include "game/room/RoomProgress.h"

#include "game/analytics/public/UserProperty.h"
#include "game/level/public/FeatureUnlock.h"

namespace corvane::room {

const persistence::SyncedRecord<PlayerRoomProgressData> roomRecord{"Room_1"};

namespace {

constexpr std::uint32_t kRoomId = 1;

const analytics::UserProperty decor("decor",
                                    [] { return ToString(RoomProgress::ItemsCompletedCount()); });

// Loaded on the first call and kept to the end of the run, so the reference stays good wherever it
// is used.
const PlayerRoomConfigData& Config() {
    // The configuration changes only with a new version, which comes with a new launch.
    static const PlayerRoomConfigData config = LoadPlayerRoomConfig();
    return config;
}

bool Contains(const std::vector<std::uint32_t>& list, std::uint32_t value) {
    return std::ranges::find(list, value) != list.end();
}

}  // namespace

const RoomData* RoomProgress::Room() {
    const RoomData* room = Config().Room(kRoomId);
    if (!room) Log::Error("Room", "Room data is null");
    return room;
}

bool RoomProgress::IsFeatureUnlocked() {
    return level::IsConditionMet(PlayerRoomCoreConfig::Get()->unlockCondition);
}

bool RoomProgress::CanShowIcon() {
    const auto config = PlayerRoomCoreConfig::Get();
    return config->featureEnabled && level::IsConditionMet(config->iconUnlockCondition);
}

// The pointer leads into the tasksCompleted vector, so it must not be kept across a push_back
// there, which may move the entries.
TaskProgressData* RoomProgress::Entry(std::uint32_t taskId) {
    auto& tasks = roomRecord->tasksCompleted;
    const auto found = std::ranges::find(tasks, taskId, &TaskProgressData::taskId);
    return found == tasks.end() ? nullptr : &*found;
}

bool RoomProgress::IsPurchased(std::uint32_t taskId, std::uint32_t itemId) {
    const TaskProgressData* entry = Entry(taskId);
    return entry && Contains(entry->purchasedItems, itemId);
}

// With nothing selected GetSelectedItem gives 0, so asking about itemId 0 answers true.
bool RoomProgress::IsEquipped(std::uint32_t taskId, std::uint32_t itemId) {
    return GetSelectedItem(taskId) == itemId;
}

std::uint32_t RoomProgress::GetSelectedItem(std::uint32_t taskId) {
    const TaskProgressData* entry = Entry(taskId);
    return entry ? entry->selectedItem : 0;
}

std::uint32_t RoomProgress::GetTaskCost(std::uint32_t taskId, std::uint32_t itemId) {
    const RoomData* room = Room();
    const Tasks* task = room ? room->Task(taskId) : nullptr;
    const Items* item = task ? task->Item(itemId) : nullptr;
    return item ? item->cost : 0;
}

TaskCategory RoomProgress::CategoryOf(std::uint32_t taskId) {
    const RoomData* room = Room();
    const Tasks* task = room ? room->Task(taskId) : nullptr;
    return task ? task->taskCategory : TaskCategory::None;
}

// Counts variants, not tasks: the starting record gives 2, and buying two variants of one new task
// makes it 4, while TasksCompletedCount goes only from 2 to 3.
std::uint32_t RoomProgress::ItemsCompletedCount() {
    std::uint32_t count = 0;
    for (const auto& task : roomRecord->tasksCompleted) {
        count += static_cast<std::uint32_t>(task.purchasedItems.size());
    }
    return count;
}

std::uint32_t RoomProgress::TasksCompletedCount() {
    return static_cast<std::uint32_t>(roomRecord->tasksCompleted.size());
}

std::uint32_t RoomProgress::TotalItems() {
    const RoomData* room = Room();
    return room ? room->TotalItems() : 0;
}

std::uint32_t RoomProgress::TotalTasks() {
    const RoomData* room = Room();
    return room ? static_cast<std::uint32_t>(room->tasks.size()) : 0;
}

float RoomProgress::BarProgress() {
    const std::uint32_t total = TotalItems();
    if (total <= kDefaultItems) return 0;
    // With 12 items in all and 7 owned, this is 5 of 10, a bar at 0.5. Subtracting no more than
    // the count itself keeps the unsigned result from wrapping below zero.
    const std::uint32_t own =
        ItemsCompletedCount() - std::min(ItemsCompletedCount(), kDefaultItems);
    return static_cast<float>(own) / static_cast<float>(total - kDefaultItems);
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> RoomProgress::CheapestItemNotBought() {
    const RoomData* room = Room();
    if (!room) return {};
    std::optional<std::pair<std::uint32_t, std::uint32_t>> cheapest;
    std::uint32_t lowest = 0;
    for (const Tasks& task : room->tasks) {
        for (const Items& item : task.items) {
            if (IsPurchased(task.taskId, item.itemId)) continue;
            // The first item not owned is taken whatever its cost, since lowest holds no price
            // yet; after that a tie keeps the earlier item.
            if (!cheapest || item.cost < lowest) {
                cheapest = {task.taskId, item.itemId};
                lowest = item.cost;
            }
        }
    }
    return cheapest;
}

bool RoomProgress::CanPlaceAnyItem(std::uint32_t cash) {
    const auto cheapest = CheapestItemNotBought();
    return cheapest && GetTaskCost(cheapest->first, cheapest->second) <= cash;
}

std::vector<MilestoneGifts> RoomProgress::ReachedGifts() {
    const RoomData* room = Room();
    if (!room) return {};
    const std::uint32_t items = ItemsCompletedCount();
    // Gifts count the player's own purchases: with 5 items owned this is 3, so unmarked gifts at 1
    // and 3 are returned and one at 5 waits.
    const std::uint32_t own = items - std::min(items, kDefaultItems);
    std::vector<MilestoneGifts> reached;
    for (const MilestoneGifts& gift : room->milestoneGifts) {
        if (gift.taskNumber <= own && !IsMilestoneCompleted(gift.taskNumber)) {
            reached.push_back(gift);
        }
    }
    return reached;
}

bool RoomProgress::IsMilestoneCompleted(std::uint32_t taskNumber) {
    return Contains(roomRecord->completedMilestone, taskNumber);
}

// Repeats are not filtered here, and one would raise ItemsCompletedCount, so the caller checks
// IsPurchased first, as BuyItem does. A new entry starts with selectedItem 0, which shows nothing
// until OnItemSelect follows.
void RoomProgress::OnItemPurchase(std::uint32_t taskId, std::uint32_t itemId) {
    if (TaskProgressData* entry = Entry(taskId)) {
        entry->purchasedItems.push_back(itemId);
    } else {
        roomRecord->tasksCompleted.push_back({taskId, 0, {itemId}});
    }
    roomRecord.Save();
}

void RoomProgress::OnItemSelect(std::uint32_t taskId, std::uint32_t itemId) {
    TaskProgressData* entry = Entry(taskId);
    if (!entry) return;
    entry->selectedItem = itemId;
    roomRecord.Save();
}

void RoomProgress::SetRewardsCollected(const std::vector<MilestoneGifts>& gifts) {
    for (const MilestoneGifts& gift : gifts) {
        // Tested inside the loop, so two gifts with the same taskNumber leave a single mark.
        if (!IsMilestoneCompleted(gift.taskNumber)) {
            roomRecord->completedMilestone.push_back(gift.taskNumber);
        }
    }
    roomRecord.Save();
}

}  // namespace corvane::room
