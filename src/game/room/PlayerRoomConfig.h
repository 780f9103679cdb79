#pragma once

// What the room offers (tasks, their variants and prices, the gifts along the way) and the remote
// switches that open it.

#include "game/core/Core.h"
#include "game/persistence/records/UnlockCondition.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::room {

ENUM(TaskCategory, None, Furniture, Decor, StudioEquipments);

/// One variant that can fill a task, and its price in cash.
struct Items {
    std::uint32_t itemId = 0;
    std::uint32_t cost = 0;
    FIELDS(itemId, cost)
};

/// A spot of the room, such as the sofa or the lamp.
struct Tasks {
    TaskCategory taskCategory = TaskCategory::None;
    std::uint32_t taskId = 0;
    std::vector<Items> items;
    FIELDS(taskCategory, taskId, items)

    const Items* Item(std::uint32_t id) const;
};

/// A gift that becomes due once the player has bought `taskNumber` items of their own.
struct MilestoneGifts {
    std::uint32_t taskNumber = 0;
    std::string rewardId;
    std::string giftBoxId;
    FIELDS(taskNumber, rewardId, giftBoxId)
};

struct RoomData {
    std::uint32_t roomId = 0;
    std::vector<MilestoneGifts> milestoneGifts;
    std::vector<Tasks> tasks;
    FIELDS(roomId, milestoneGifts, tasks)

    const Tasks* Task(std::uint32_t id) const;
    std::uint32_t TotalItems() const;
};

struct PlayerRoomConfigData {
    std::vector<RoomData> roomData;
    FIELDS(roomData)

    /// The room of this number, or null.
    const RoomData* Room(std::uint32_t roomId) const;
    /// The first room, or null.
    const RoomData* First() const { return roomData.empty() ? nullptr : &roomData.front(); }
};

/// The designers' sheets, exported as JSON rows. A blank room id, task id or category repeats the
/// one above it; the consecutive rows of a task are its variants, in order.
struct MilestoneGiftRow {
    std::string RoomId;
    std::uint32_t TaskNumber = 0;
    std::string RewardId;
    std::string GiftBoxId;
    FIELDS(RoomId, TaskNumber, RewardId, GiftBoxId)
};
struct TaskRow {
    std::string TaskId;
    std::string TaskCategory;
    std::string ItemId;
    std::uint32_t Cost = 0;
    FIELDS(TaskId, TaskCategory, ItemId, Cost)
};
struct RoomSheet {
    std::vector<TaskRow> Task;
    FIELDS(Task)
};
struct RoomCollection {
    std::vector<RoomSheet> rooms;
    FIELDS(rooms)
};

/// Turns the sheets into the rooms of the configuration: the k-th room of the task sheet takes the
/// gifts of the k-th room id of the gift sheet. Throws on an id that is not a number, and on a
/// category that is none.
struct PlayerRoomDataConverter {
    static std::vector<RoomData> Convert(const RoomCollection& rooms,
                                         const std::vector<MilestoneGiftRow>& gifts);
    /// The same from the two exported files, to the configuration's text.
    static std::string ConvertJson(std::string_view roomsJson, std::string_view giftsJson);
};

inline constexpr char kPlayerRoomConfigPath[] = "ConfigSOs/PlayerRoom/PlayerRoomConfig";

/// The room's configuration as shipped or published. Read again on each call.
PlayerRoomConfigData LoadPlayerRoomConfig();

/// The remote switches of the room.
class PlayerRoomCoreConfig : public persistence::FirebaseAsset {
    ASSET(PlayerRoomCoreConfig, FirebaseAsset, featureEnabled, unlockCondition, iconUnlockCondition,
          cashPerGem, initialCashAmount)

public:
    static Ref<PlayerRoomCoreConfig> Get();

    void Check(ContentReport& report) override;

    /// Without it the room's icon never shows.
    bool featureEnabled = false;
    /// Where the room opens; its level is the one that the locked icon names.
    persistence::UnlockCondition unlockCondition;
    /// From where the icon shows, locked or not.
    persistence::UnlockCondition iconUnlockCondition;
    int cashPerGem = 0;
    /// What the room's tutorial gives to start with.
    int initialCashAmount = 100;
};

}  // namespace corvane::room
