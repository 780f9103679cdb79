#pragma once

// The player's room: what was bought, what is shown, which gifts were given, and how far its
// tutorial has come. Every change is saved at once.

#include "game/persistence/Record.h"
#include "game/room/PlayerRoomConfig.h"

namespace corvane::room {

/// One task's purchases, and the variant that the room shows.
struct TaskProgressData {
    std::uint32_t taskId = 0;
    std::uint32_t selectedItem = 0;
    std::vector<std::uint32_t> purchasedItems;
    FIELDS(taskId, selectedItem, purchasedItems)
};

struct PlayerRoomProgressData : persistence::SyncableData {
    std::uint32_t roomId = 1;
    /// The wall and the floor come furnished, with their first variant.
    std::vector<TaskProgressData> tasksCompleted{{1, 1, {1}}, {2, 1, {1}}};
    /// The `taskNumber` of every gift given.
    std::vector<std::uint32_t> completedMilestone;
    bool contentUnlockPopupShown = false;
    bool isFTUECompleted = false;
    int ftueIndex = 0;
    bool defaultCashGranted = false;
    bool iconUnlockAnimationComplete = false;
    FIELDS_WITH_BASE(SyncableData, roomId, tasksCompleted, completedMilestone,
                     contentUnlockPopupShown, isFTUECompleted, ftueIndex, defaultCashGranted,
                     iconUnlockAnimationComplete)
};

/// The record of the only room.
extern const persistence::SyncedRecord<PlayerRoomProgressData> roomRecord;

/// Items that every new room holds; the player's own purchases are counted beyond them.
inline constexpr std::uint32_t kDefaultItems = 2;
/// The tutorial's steps: the map's icon, the room's first visit, the kitchen island bought.
inline constexpr int kTutorialIconStep = 1;
inline constexpr int kTutorialRoomStep = 2;
inline constexpr int kTutorialPurchaseStep = 3;
/// The task that the tutorial buys.
inline constexpr std::uint32_t kKitchenIslandTask = 17;

/// Questions about the room and its changes, over the record and the configuration.
class RoomProgress {
public:
    static const RoomData* Room();

    static bool IsFeatureUnlocked();
    /// Whether the map's HUD shows the room's icon, locked or not.
    static bool CanShowIcon();

    static bool IsPurchased(std::uint32_t taskId, std::uint32_t itemId);
    static bool IsEquipped(std::uint32_t taskId, std::uint32_t itemId);
    /// 0 when nothing of the task was bought.
    static std::uint32_t GetSelectedItem(std::uint32_t taskId);
    /// 0 for a task or variant that the configuration lacks.
    static std::uint32_t GetTaskCost(std::uint32_t taskId, std::uint32_t itemId);
    static TaskCategory CategoryOf(std::uint32_t taskId);

    /// The furnished ones included.
    static std::uint32_t ItemsCompletedCount();
    static std::uint32_t TasksCompletedCount();
    static std::uint32_t TotalItems();
    static std::uint32_t TotalTasks();
    /// Progress of the bar: the player's own purchases over all that can be bought.
    static float BarProgress();
    /// Whether some item not bought yet costs no more than this.
    static bool CanPlaceAnyItem(std::uint32_t cash);
    /// The cheapest such item, as (task, variant); none if there is none.
    static std::optional<std::pair<std::uint32_t, std::uint32_t>> CheapestItemNotBought();

    /// The gifts that the player's purchases have reached and that were not given, in file order.
    static std::vector<MilestoneGifts> ReachedGifts();
    static bool IsMilestoneCompleted(std::uint32_t taskNumber);

    /// Adds the purchase and shows it; saves.
    static void OnItemPurchase(std::uint32_t taskId, std::uint32_t itemId);
    /// Shows a bought variant; saves. A task never bought keeps nothing.
    static void OnItemSelect(std::uint32_t taskId, std::uint32_t itemId);
    /// Marks each of these gifts given; saves.
    static void SetRewardsCollected(const std::vector<MilestoneGifts>& gifts);

private:
    static TaskProgressData* Entry(std::uint32_t taskId);
};

}  // namespace corvane::room
