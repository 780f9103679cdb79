#pragma once

#include <string>

#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::clans::board {

ENUM(ColorTypes, Negative = -1, Neutral = 0, Positive = 1);

/// The board's settings: how often it is read, the templates and types of the game's own
/// messages, the keys their senders use, and the backgrounds of message tiles.
class BoardLiveOps : public persistence::FirebaseAsset {
    ASSET(BoardLiveOps, FirebaseAsset, boardFetchCooldown, leftMessageId, joinMessageId,
          systemMessageTypeId, boosterUseMessageId, boosterUseSubType, joinRequestMsgId,
          questBoosterKey, clanIdKey, messageIdKey, messageTypeKey, metaDataKey, backgroundColorKey,
          postiveColor, negativeColor, neutralColor)

public:
    static Ref<BoardLiveOps> Me();
    void Check(ContentReport& report) override;

    /// Magenta for a type it does not know.
    Color GetColorByType(int type) const;

    std::int64_t boardFetchCooldown = 0;  ///< seconds between periodic reads
    std::uint64_t leftMessageId = 0;
    std::uint64_t joinMessageId = 0;
    std::uint64_t systemMessageTypeId = 0;  ///< of the join and leave messages
    std::uint64_t boosterUseMessageId = 0;
    std::uint64_t boosterUseSubType = 0;  ///< selects the booster's tile
    std::uint64_t joinRequestMsgId = 0;   ///< the template of every request to join
    std::string questBoosterKey;          ///< the booster's name, as a text key
    std::string clanIdKey;
    std::string messageIdKey;
    std::string messageTypeKey;
    std::string metaDataKey;
    std::string backgroundColorKey;
    Color postiveColor;
    Color negativeColor;
    Color neutralColor;
};

}  // namespace corvane::clans::board
