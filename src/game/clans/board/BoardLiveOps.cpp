/*
 * Gives the board's settings from the remote config data, checks the ones other board code depends
 * on, and turns a message's type number into a background colour.
 */
#include "game/clans/board/BoardLiveOps.h"

#include "game/persistence/remote/DataController.h"

namespace corvane::clans::board {

REGISTER(BoardLiveOps);

Ref<BoardLiveOps> BoardLiveOps::Me() { return persistence::DataController<BoardLiveOps>::Data(); }

void BoardLiveOps::Check(ContentReport& report) {
    FirebaseAsset::Check(report);
    // At 0 or below, `ClanBoardDataCache::CouldFetch` would refuse every periodic read.
    report.Require(boardFetchCooldown > 0, "boardFetchCooldown must be above 0");
    // The join and leave messages pass the board's own checks only under these names.
    report.Require(messageIdKey == "messageId" && messageTypeKey == "messageType",
                   "messageIdKey and messageTypeKey must be \"messageId\" and \"messageType\"");
    report.Require(clanIdKey == "groupId", "clanIdKey must be \"groupId\"");
}

// Takes a plain int because the number comes from a message's metadata: -1 gives `negativeColor`,
// while 2 matches no case.
Color BoardLiveOps::GetColorByType(int type) const {
    switch (type) {
        case static_cast<int>(ColorTypes::Neutral): return neutralColor;
        case static_cast<int>(ColorTypes::Positive): return postiveColor;
        case static_cast<int>(ColorTypes::Negative): return negativeColor;
        default: return {1, 0, 1, 1};
    }
}

}  // namespace corvane::clans::board
