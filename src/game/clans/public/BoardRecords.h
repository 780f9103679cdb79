#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "game/clans/public/ClanRecords.h"

// The clan board's entries as the services send them, and the items the board shows: the
// clan's waiting requests to join, merged with the entries, oldest first.

namespace corvane::clans::board {

ENUM(EntryTypes, None = 0, Message = 1, Request = 2, Rewards = 3, Information = 4);
/// What a board request asks for; a request to join the clan is a `clans::RequestTypes`.
ENUM(RequestTypes, None = 0, Life = 1, Assistant = 2);

/// One entry on a clan's board; `Type` says which record below it is.
struct BoardEntry : MasterEntity {
    int ModuleMappingId = 0;
    std::string PartitionKey;
    std::string GroupId;          ///< the clan
    std::string PlayerId;         ///< the author
    std::int64_t ExpiryTime = 0;  ///< when the services let it lapse
    bool IsActive = true;
    EntryTypes Type = EntryTypes::None;
    FIELDS_WITH_BASE(MasterEntity, ModuleMappingId, PartitionKey, GroupId, PlayerId, ExpiryTime,
                     IsActive, Type)
};

/// A message, or an information: a template of the services' message list with its
/// placeholders filled from `BodyData`, and display hints (the background's colour) in `MetaData`.
struct BoardMessage : BoardEntry {
    std::uint64_t MessageId = 0;
    std::uint64_t MessageType = 0;  ///< picks the tile
    std::map<std::string, std::string> BodyData;
    std::map<std::string, std::string> MetaData;
    FIELDS_WITH_BASE(BoardEntry, MessageId, MessageType, BodyData, MetaData)
};

/// A member asks for a life or for superfans; `HelpingHands` are those who have sent one.
struct BoardRequest : BoardEntry {
    std::string PlayerName;
    RequestTypes RequestType = RequestTypes::None;
    std::uint8_t MaxHelp = 0;
    std::vector<std::string> HelpingHands;
    FIELDS_WITH_BASE(BoardEntry, PlayerName, RequestType, MaxHelp, HelpingHands)
};

struct RewardOrGiftInfo {
    int RewardId = 0;
    int MaxCollector = 2147483647;  ///< no limit
    std::vector<std::string> CollectedBy;
    std::vector<std::string> SpecificCollector;  ///< when not empty, only these may collect
    FIELDS(RewardId, MaxCollector, CollectedBy, SpecificCollector)
};

/// A gift or reward that members collect.
struct BoardGiftOrReward : BoardEntry {
    std::string PlayerName;
    std::optional<RewardOrGiftInfo> RewardsInfo;
    std::vector<std::string> HelpingHands;
    FIELDS_WITH_BASE(BoardEntry, PlayerName, RewardsInfo, HelpingHands)
};

/// One thing the board shows: a request to join the clan, or one of the three entries.
using BoardItem = std::variant<ClanJoinInvite, BoardMessage, BoardRequest, BoardGiftOrReward>;

inline const MasterEntity& EntityOf(const BoardItem& item) {
    return std::visit([](const auto& each) -> const MasterEntity& { return each; }, item);
}
inline const std::string& IdOf(const BoardItem& item) { return EntityOf(item).Id; }
inline std::int64_t CreatedTimeOf(const BoardItem& item) { return EntityOf(item).CreatedTime; }
/// Null for a request to join.
inline const BoardEntry* EntryOf(const BoardItem& item) {
    return std::visit(
        [](const auto& each) -> const BoardEntry* {
            if constexpr (std::is_base_of_v<BoardEntry, std::decay_t<decltype(each)>>) return &each;
            return nullptr;
        },
        item);
}

/// Two entries are one when they are of one kind, with one id, tenant, board and type.
template <class Entry>
bool SameEntry(const Entry* first, const Entry* second) {
    return first && second && first->SameAs(*second) &&
           first->ModuleMappingId == second->ModuleMappingId && first->Type == second->Type;
}

/// Reads one entry of a board's answer by its "Type": null for none, or for one it cannot read.
std::optional<BoardItem> ReadEntry(const engine::Json& json);

}  // namespace corvane::clans::board
