#pragma once

// The player's inbox: rewards, gifts, requests and gifts from the game, each from a sender to a
// receiver, to claim or to send, with when it was sent and when it expires. Only the record and
// its settings exist; the game lists and claims nothing from it yet.

#include "game/core/Core.h"
#include "game/persistence/Record.h"

namespace corvane::social {

ENUM(InboxItemSources, LifeHelp = 0, LifeRequest = 1, CSPayLoad = 2, AdminGift = 3,
     LeaderboardRewards = 4, ClanRewards = 5, ClangGift = 6);
ENUM(InboxOptions, Claim = 0, Send = 1);

struct InboxItem {
    std::string sender;
    std::string receiver;
    InboxItemSources sources = InboxItemSources::LifeHelp;
    InboxOptions options = InboxOptions::Claim;
    std::int64_t sentTimestamp = 0;
    std::int64_t expireTimestamp = 0;
    FIELDS(sender, receiver, sources, options, sentTimestamp, expireTimestamp)

    /// The same item, whenever it was sent.
    bool operator==(const InboxItem& other) const {
        return sender == other.sender && receiver == other.receiver && sources == other.sources &&
               options == other.options;
    }
};

struct RewardData : InboxItem {
    FIELDS_WITH_BASE(InboxItem)
};
struct Gift : InboxItem {
    FIELDS_WITH_BASE(InboxItem)
};
struct Request : InboxItem {
    FIELDS_WITH_BASE(InboxItem)
};
struct SystemGift : InboxItem {
    FIELDS_WITH_BASE(InboxItem)
};

struct InboxData : persistence::SyncableData {
    std::vector<RewardData> rewards;
    std::vector<Gift> gifts;
    std::vector<Request> requests;
    std::vector<SystemGift> systemGifts;
    FIELDS_WITH_BASE(SyncableData, rewards, gifts, requests, systemGifts)
};

/// What the live team may tune.
struct LiveOpsSettings {
    int maxLifeGift = 10;
    FIELDS(maxLifeGift)
};

inline constexpr char kInboxKey[] = "Inbox";

class InboxSystem : public Singleton<InboxSystem> {
public:
    /// The stored record; it is written only when saved.
    static InboxData& Data();

    LiveOpsSettings settings;
};

}  // namespace corvane::social
