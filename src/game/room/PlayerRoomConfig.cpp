/*
 * Turns the designers' task and gift sheets into the room configuration, and looks up rooms, tasks
 * and items in it. Conversion first fills blank cells from above, then groups consecutive task
 * rows into tasks and gift rows by room id, and finally pairs rooms with gift groups by position.
 * The lookups search linearly and hand out pointers into the configuration, which must outlive
 * them.
 */
#include "game/room/PlayerRoomConfig.h"

#include <charconv>

#include "engine/reflect/Serialize.h"
#include "engine/support/Json.h"

#include "game/persistence/configdownloads/ConfigDataAsset.h"
#include "game/persistence/remote/DataController.h"

namespace corvane::room {

REGISTER(PlayerRoomCoreConfig);

namespace {

std::uint32_t ParseId(const std::string& text) {
    std::uint32_t number = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be one decimal number that fits 32 bits: "12" passes, while "12a", "-1",
    // " 7" and "4294967296" throw.
    if (text.empty() || fault != std::errc{} || end != text.data() + text.size()) {
        throw std::invalid_argument(Format("the room sheet's id '{0}' is not a number", text));
    }
    return number;
}

/// Each blank cell of a column takes the last one above it that was not blank.
template <class Row>
std::vector<Row> FilledDown(std::vector<Row> rows,
                            std::initializer_list<std::string Row::*> columns) {
    // Works on its own copy of the rows, one column at a time: "1", "", "2", "" becomes "1", "1",
    // "2", "2". Blank cells above the first value stay empty.
    for (const auto column : columns) {
        std::string last;
        for (Row& row : rows) {
            if ((row.*column).empty()) {
                row.*column = last;
            } else {
                last = row.*column;
            }
        }
    }
    return rows;
}

std::vector<Tasks> TasksOf(const std::vector<TaskRow>& sheet) {
    std::vector<Tasks> tasks;
    std::string previous;
    for (const TaskRow& row : FilledDown(sheet, {&TaskRow::TaskId, &TaskRow::TaskCategory})) {
        // A change of id starts a task, so ids 1, 1, 2 give two tasks with two items and one. An
        // id that returns after another starts a second task. The empty check makes sure that
        // back() below has a task even if the first id is blank and equals the initial previous.
        if (tasks.empty() || row.TaskId != previous) {
            // Read from a task's first row only; a category on its later rows has no effect.
            const auto category = ParseEnum<TaskCategory>(row.TaskCategory);
            if (!category) {
                throw std::invalid_argument(
                    Format("the room sheet's category '{0}' is none", row.TaskCategory));
            }
            tasks.push_back({*category, ParseId(row.TaskId), {}});
            previous = row.TaskId;
        }
        // Item ids are not filled down, so a blank one throws in ParseId.
        tasks.back().items.push_back({ParseId(row.ItemId), row.Cost});
    }
    return tasks;
}

}  // namespace

std::vector<RoomData> PlayerRoomDataConverter::Convert(const RoomCollection& rooms,
                                                       const std::vector<MilestoneGiftRow>& gifts) {
    // The gifts by room id, the ids in the order in which they first come.
    std::vector<std::pair<std::string, std::vector<MilestoneGifts>>> giftsByRoom;
    for (const MilestoneGiftRow& row : FilledDown(gifts, {&MilestoneGiftRow::RoomId})) {
        // Searching a vector instead of using a sorted map keeps the ids in order of appearance,
        // which the pairing below relies on. Rows of one room need not be adjacent.
        auto group =
            std::ranges::find(giftsByRoom, row.RoomId, &decltype(giftsByRoom)::value_type::first);
        if (group == giftsByRoom.end())
            group = giftsByRoom.insert(giftsByRoom.end(), {row.RoomId, {}});
        group->second.push_back({row.TaskNumber, row.RewardId, row.GiftBoxId});
    }
    std::vector<RoomData> result;
    for (std::size_t k = 0; k < rooms.rooms.size(); ++k) {
        RoomData room;
        // With gift ids 5 and 3, the first room becomes 5 and the second 3; a third room keeps id
        // 0 and has no gifts. Gift groups beyond the last room are dropped. Reordering the gift
        // sheet therefore renumbers the rooms.
        if (k < giftsByRoom.size()) {
            room.roomId = ParseId(giftsByRoom[k].first);
            room.milestoneGifts = giftsByRoom[k].second;
        }
        room.tasks = TasksOf(rooms.rooms[k].Task);
        result.push_back(std::move(room));
    }
    return result;
}

std::string PlayerRoomDataConverter::ConvertJson(std::string_view roomsJson,
                                                 std::string_view giftsJson) {
    const auto rooms = engine::FromJson<RoomCollection>(engine::Json::Parse(roomsJson));
    const auto gifts =
        engine::FromJson<std::vector<MilestoneGiftRow>>(engine::Json::Parse(giftsJson));
    return engine::ToJson(PlayerRoomConfigData{Convert(rooms, gifts)}).Dump(2);
}

const Items* Tasks::Item(std::uint32_t id) const {
    // The pointer lasts only as long as this task and its unchanged item list.
    const auto found = std::ranges::find(items, id, &Items::itemId);
    return found == items.end() ? nullptr : &*found;
}

const Tasks* RoomData::Task(std::uint32_t id) const {
    const auto found = std::ranges::find(tasks, id, &Tasks::taskId);
    return found == tasks.end() ? nullptr : &*found;
}

std::uint32_t RoomData::TotalItems() const {
    std::uint32_t total = 0;
    // Counts variants, not tasks: two tasks with three variants each give 6.
    for (const Tasks& task : tasks) total += static_cast<std::uint32_t>(task.items.size());
    return total;
}

const RoomData* PlayerRoomConfigData::Room(std::uint32_t roomId) const {
    // If several rooms share a number, the first one is returned.
    const auto found = std::ranges::find(roomData, roomId, &RoomData::roomId);
    return found == roomData.end() ? nullptr : &*found;
}

PlayerRoomConfigData LoadPlayerRoomConfig() {
    // Returned by value, so callers must keep the result while they use pointers from its lookups.
    return persistence::LoadConfigFromResources<PlayerRoomConfigData>(kPlayerRoomConfigPath);
}

Ref<PlayerRoomCoreConfig> PlayerRoomCoreConfig::Get() {
    return persistence::DataController<PlayerRoomCoreConfig>::Data();
}

void PlayerRoomCoreConfig::Check(ContentReport& report) {
    // The conversion divides by it.
    report.Require(cashPerGem > 0, "cashPerGem must be above 0");
    // Zero is allowed here, unlike cashPerGem, whose default of 0 does not pass.
    report.Require(initialCashAmount >= 0, "initialCashAmount must not be negative");
}

}  // namespace corvane::room
