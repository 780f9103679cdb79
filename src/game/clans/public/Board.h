#pragma once

#include <string>
#include <vector>

#include "game/backend/public/DataCacheSignals.h"
#include "game/backend/public/Result.h"
#include "game/clans/public/BoardRecords.h"
#include "game/clans/public/ClanAnswer.h"
#include "game/core/ui/UIWidget.h"

// The clan board: its functions on the services, the one copy of the board, and the board tab
// while it shows.
//
// Posting: `board::Call(BoardFunction::ClanBoosterUse, Json::Object(), done)` sends a booster's
// message with everything filled in; a request for superfans is
// `Call(BoardFunction::RequestSuperFanToClan, {{"maxHelp", 5}}, done)`, a help
// `Call(BoardFunction::SendSuperFanToClan, {{"id", entryId}, {"dataId", 2}}, done)`.
// Then `Board()->Fetch(true)` shows it, or `BoardTiles()->AddNewTileInUI(entry, true, true)` adds
// it at once while the board shows.
//
// A tile for an entry type: a template whose root derives from `ClanBoardViewInteractiveItem`
// (clans/board/BoardItems.h), named with its type and sub-type in a content file of one's own:
//     {"$type": "BoardTileTable", "tiles": [{"name": "SuperfanRequest",
//       "prefab": "ClanBoardSuperfanItem", "type": "Request", "subType": 2}]}
// Its buttons fire `BoardItemButtonInteractionSignal`; the superfans take "SuperfanHelp".

namespace corvane::clans::board {

ENUM(BoardFunction, GetClanBoard, SendMessageToClan, ClanBoosterUse, RequestLifeToClan,
     RequestSuperFanToClan, SendLifeToClan, SendSuperFanToClan, SendRewardToClan, ClaimClanReward);

/// Sends one board function, with the clan, the board, the player and their name filled in;
/// `customData` adds or replaces members. When the result is OK, `done` hears the answer later,
/// exactly once; otherwise nothing was sent and `done` is not called. Under `requestId`, when it
/// is kept with what waits for the answer.
backend::Result Call(BoardFunction function, const engine::Json& customData,
                     ClanAnswerAction done = {}, const std::string& requestId = {});

/// The name the board's cache fires `backend::DataRetrievedInCacheSignal` with, after each fetch.
inline constexpr char kBoardCacheName[] = "ClanBoardDataCache";

/// The one copy of the player's clan board: the clan's waiting requests to join and the entries,
/// oldest first. Registered while the game has clans.
class IClanBoard {
public:
    virtual ~IClanBoard() = default;

    /// Reads both anew, unless the board's cooldown holds (a forced fetch, or the first after a
    /// change of clan, passes). The signal follows in any case.
    virtual bool Fetch(bool isForceFetch = false) = 0;
    virtual const std::vector<BoardItem>& Data() const = 0;
    virtual const BoardItem* GetDataById(const std::string& id) const = 0;
    /// Kept until the next fetch's merge.
    virtual bool AddDataWithId(const std::string& id, const BoardItem& item) = 0;
    /// Off the board until the game ends, whatever the services answer.
    virtual bool RemoveById(const std::string& id) = 0;

    /// The entries newer than the last the player saw.
    virtual unsigned NotificationCount() const = 0;
    engine::Event<> notificationCountChanged;
};
IClanBoard* Board();

/// The board tab while it shows; null otherwise.
class IBoardTiles {
public:
    virtual ~IBoardTiles() = default;
    /// Shows the item (a new tile, or the one of its id refreshed) and answers the tile's id, or
    /// an empty id when no tile shows such an item. `shouldScroll`: one the player just posted.
    virtual std::string AddNewTileInUI(const BoardItem& item, bool allowReactButton,
                                       bool shouldScroll) = 0;
    virtual void RemoveATile(const std::string& entryId) = 0;
};
IBoardTiles* BoardTiles();

/// A tile's button: "JoinApplication" (the board answers it), "ChangeToQuestTab", "SuperfanHelp"
/// (the superfans take it). `buttons` stay off while the answer is under way.
struct BoardItemButtonInteractionSignal {
    std::string type;
    std::string id;     ///< the tile's entry
    engine::Json data;  ///< the answer chosen, or the superfan sent
    std::vector<engine::Ref<ui::UIWidget>> buttons;
};

}  // namespace corvane::clans::board
