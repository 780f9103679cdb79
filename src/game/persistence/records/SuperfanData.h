#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/Enum.h"
#include "engine/support/Json.h"
#include "game/persistence/store/SyncableData.h"

namespace corvane::persistence {

/// What the inbox shows of a gift.
struct Meta {
    std::string senderName;
    std::string senderAvatarUrl;
    bool isLocalizedKeys = false;
    std::string title;
    std::string description;
    FIELDS(senderName, senderAvatarUrl, isLocalizedKeys, title, description)
};

/// Something that one player sent another.
struct GiftData {
    /// The whole number that the report holds under this key.
    std::optional<int> TryGetSuperfanType(const std::string& key) const;

    std::string sender;
    std::string receiver;
    std::int64_t action = 0;
    std::string source;
    std::int64_t sentTime = 0;  ///< UTC epoch seconds, like `expireTime`
    std::int64_t expireTime = 0;
    std::optional<Meta> meta;
    engine::Json report;
    FIELDS(sender, receiver, action, source, sentTime, expireTime, meta, report)
};

/// The superfans that the player holds, and the help they have sent; kept under "Superfan".
struct SuperfanData : SyncableData {
    /// The four that come with the feature, unless its unlock sequence has played.
    void GiveDefaultSuperFan(const std::string& playerId,
                             const std::array<std::string, 4>& senderIds);
    void AddItems(const std::string& receiver, const std::string& sender, int superfanType);

    bool playedUnlockSequence = false;
    std::int64_t lastRequestTime = 0;
    std::uint32_t helpCountDay = 0;  ///< the weekday of `helpSentInDay`; Sunday is 0
    std::uint32_t helpSentInDay = 0;
    std::int64_t helpCountDate = 0;  ///< the UTC day (days since 1970) of `helpSentInDay`
    std::int64_t totalReceived = 0;
    std::vector<GiftData> superfanWallet;
    std::uint32_t consumeCount = 0;
    std::vector<std::int64_t> consumedFansIds;
    std::vector<std::string> unlockSequencePlayedCharacters;
    /// The `sentTime` of the newest gift taken from the services; older ones are in hand.
    std::int64_t lastReceivedSentTime = 0;
    /// The requests of clan mates whose help has been paid, newest last.
    std::vector<std::string> paidHelpIds;
    /// A request for superfans went out and its answer has not been kept: the board says whether
    /// the services took it.
    bool isRequestAwaited = false;
    /// The board's id of the player's last request that started the cooldown and was counted.
    std::string countedRequestId;
    FIELDS_WITH_BASE(SyncableData, playedUnlockSequence, lastRequestTime, helpCountDay,
                     helpSentInDay, helpCountDate, totalReceived, superfanWallet, consumeCount,
                     consumedFansIds, unlockSequencePlayedCharacters, lastReceivedSentTime,
                     paidHelpIds, isRequestAwaited, countedRequestId)
};

/// How often help may be asked for, and what helping earns.
struct HelpConfig {
    std::int64_t cooldownInSec = 3600;
    std::uint8_t maxHelp = 5;
    std::string helpRewardId;
    FIELDS(cooldownInSec, maxHelp, helpRewardId)
};

/// The chance that a gift is one character.
struct SuperFanGiftingConfig {
    std::string Name;
    bool Active = false;
    int CharacterId = 0;
    int ProbabilityPercentage = 0;
    FIELDS(Name, Active, CharacterId, ProbabilityPercentage)
};

}  // namespace corvane::persistence
