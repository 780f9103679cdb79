#pragma once

#include <optional>
#include <string>

#include "game/persistence/store/SyncableData.h"

// The player's own clan record, kept under "Clans" as plain JSON and saved to the cloud.

namespace corvane::clans {

/// The board's badge: the newest message that the player has seen.
struct ClanCTAInfo {
    std::string lastMessageId;
    std::string lastClanId;
    FIELDS(lastMessageId, lastClanId)
};

/// Gems paid for a new clan whose making the services have not yet answered. They are saved with
/// their spending, and either stay with the clan or come back: at the answer, or at the next
/// launch.
struct PendingClanCreate {
    int gems = 0;            ///< 0 when no clan is being made
    std::string fromClanId;  ///< the player's clan when it was asked for
    FIELDS(gems, fromClanId)
};

/// The word to the board of a clan that the player left for another, owed from the switch: the id
/// that it goes under, and the clan left. Empty when none is owed.
struct OwedLeaveMessage {
    std::string id;
    std::string clanId;
    FIELDS(id, clanId)
};

/// The trophy booster: on since `ActivatedTime` (epoch seconds).
struct BoosterData : persistence::SyncableData {
    bool IsActive = false;
    std::int64_t ActivatedTime = 0;
    FIELDS_WITH_BASE(SyncableData, IsActive, ActivatedTime)
};

struct ClanData : persistence::SyncableData {
    std::string clanId;  ///< empty when in none
    /// The clan that the screen last found the player in; a change ends the quests of the old one.
    std::optional<std::string> clanIdForSwitchCheck;
    int roleId = 0;
    std::string name;
    std::optional<std::string> emblemJson;
    ClanCTAInfo ctaInfo;
    bool IsFirstTimeRewardGiven = false;
    bool IsUnlocked = false;  ///< the clan screen has been opened once
    bool playedUnlockSequence = false;
    bool isHouseBoardFTUEComplete = false;
    bool isLBQuestFTUEComplete = false;
    int TotalGemsSunk = 0;
    int TotalGemsSunkToDiscardQuest = 0;
    int TotalCoinsSourcedInCurrentClan = 0;
    int TotalGemsSourcedInCurrentClan = 0;
    int TotalTrophiesCollectedInCurrentClan = 0;
    int TotalTrophiesCollectedLifetime = 0;
    int currentLeagueID = 0;
    int nextLeagueID = 0;
    std::int64_t totalHelpSent = 0;
    int rank = 0;
    PendingClanCreate pendingCreate;
    /// A join was asked for whose answer has not come: the services say at the next launch, or
    /// when the network is back, whether it was done.
    bool isJoinAwaited = false;
    /// The id of the join message that the player's new clan has not had yet; empty when none.
    /// Kept with the join, so that a kill before it leaves, or a lost answer, never loses it, and
    /// sending it again never posts it twice.
    std::string owedJoinMessage;
    /// The same for the word to the board of the clan left for another, kept with the switch.
    OwedLeaveMessage owedLeaveMessage;
    FIELDS_WITH_BASE(SyncableData, clanId, clanIdForSwitchCheck, roleId, name, emblemJson, ctaInfo,
                     IsFirstTimeRewardGiven, IsUnlocked, playedUnlockSequence,
                     isHouseBoardFTUEComplete, isLBQuestFTUEComplete, TotalGemsSunk,
                     TotalGemsSunkToDiscardQuest, TotalCoinsSourcedInCurrentClan,
                     TotalGemsSourcedInCurrentClan, TotalTrophiesCollectedInCurrentClan,
                     TotalTrophiesCollectedLifetime, currentLeagueID, nextLeagueID, totalHelpSent,
                     rank, pendingCreate, isJoinAwaited, owedJoinMessage, owedLeaveMessage)
};

}  // namespace corvane::clans
