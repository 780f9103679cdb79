#pragma once

#include <string>

#include "game/clans/public/ClanData.h"
#include "game/clans/public/ClanRecords.h"

namespace corvane::clans {

/// The player's clan, as the game knows it. Registered while the game has clans.
class IClanSystem {
public:
    virtual ~IClanSystem() = default;

    /// The live record; change it, then `SaveData`.
    virtual ClanData& Data() = 0;
    virtual void SaveData() = 0;

    /// The clans' settings are on and the player has come far enough.
    virtual bool IsClanUnlocked() const = 0;
    bool IsInClan() { return !Data().clanId.empty(); }
    const std::string& ClanId() { return Data().clanId; }
    int RoleId() { return Data().roleId; }
    bool IsLeader() { return Data().roleId == kLeaderRoleId; }
    int LeagueId() { return Data().currentLeagueID; }

    /// The clan as last read from the services, if it has been.
    virtual const Clan* CurrentClan() const = 0;
    /// Reads the clan and its members anew (after trophies were reported, say); `ClanUpdatedSignal`
    /// follows.
    virtual void RefreshClan() = 0;
};

/// How many finished quests wait for their reward; zero when no quest period runs. The quests
/// register it; without it the clan's badges count no quests.
class IQuestNotificationCountResolver {
public:
    virtual ~IQuestNotificationCountResolver() = default;
    virtual unsigned NotificationCount() const = 0;
};

}  // namespace corvane::clans
