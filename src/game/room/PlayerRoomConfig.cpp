#include "game/room/PlayerRoomConfig.h"

#include "game/persistence/modules/ConfigDataAsset.h"
#include "game/persistence/remote/DataController.h"

namespace corvane::room {

REGISTER(PlayerRoomCoreConfig);

const Items* Tasks::Item(std::uint32_t id) const {
    const auto found = std::ranges::find(items, id, &Items::itemId);
    return found == items.end() ? nullptr : &*found;
}

const Tasks* RoomData::Task(std::uint32_t id) const {
    const auto found = std::ranges::find(tasks, id, &Tasks::taskId);
    return found == tasks.end() ? nullptr : &*found;
}

const MilestoneGifts* RoomData::Gift(std::uint32_t taskNumber) const {
    const auto found = std::ranges::find(milestoneGifts, taskNumber, &MilestoneGifts::taskNumber);
    return found == milestoneGifts.end() ? nullptr : &*found;
}

std::uint32_t RoomData::TotalItems() const {
    std::uint32_t total = 0;
    for (const Tasks& task : tasks) total += static_cast<std::uint32_t>(task.items.size());
    return total;
}

const RoomData* PlayerRoomConfigData::Room(std::uint32_t roomId) const {
    const auto found = std::ranges::find(roomData, roomId, &RoomData::roomId);
    return found == roomData.end() ? nullptr : &*found;
}

PlayerRoomConfigData LoadPlayerRoomConfig() {
    return persistence::LoadConfigFromResources<PlayerRoomConfigData>(kPlayerRoomConfigPath);
}

Ref<PlayerRoomCoreConfig> PlayerRoomCoreConfig::Get() {
    return persistence::DataController<PlayerRoomCoreConfig>::Data();
}

void PlayerRoomCoreConfig::Check(ContentReport& report) {
    // The conversion divides by it.
    report.Require(cashPerGem > 0, "cashPerGem must be above 0");
    report.Require(initialCashAmount >= 0, "initialCashAmount must not be negative");
}

}  // namespace corvane::room
