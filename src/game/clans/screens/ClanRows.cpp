#include "game/clans/screens/ClanRows.h"

#include <algorithm>

#include "game/clans/core/ClanSystem.h"
#include "game/clans/public/ClanLiveOpsData.h"
#include "game/core/localization/Localize.h"
#include "game/core/profile/ProfileSignals.h"
#include "game/core/time/ServerTime.h"
#include "game/persistence/records/GameData.h"

namespace corvane::clans {

REGISTER(ClanMemberRow);

namespace {

/// The player's name, or the one their avatar carries when they gave none.
std::string NameOf(const PlayerClanMembershipInfo& member) {
    if (!member.player.Name.empty()) return member.player.Name;
    const Json& avatarName = member.avatar["avatarInfo"]["name"];
    return avatarName.IsString() ? avatarName.AsString() : member.player.Name;
}

/// Until the end of a golden frame stored on the player, if it has not come yet.
bool HasGoldenTicket(const PlayerClanMembershipInfo& member) {
    const std::string key = Fire(profile::GoldenFrameQuery{}).playerInfoKey;
    if (key.empty()) return false;
    const Json& stored = member.player.CustomInfo[key];
    const auto end = stored.IsString() ? ParseInt64(stored.AsString()) : std::nullopt;
    return end && core::ServerTime::EpochSeconds() < *end;
}

}  // namespace

void ClanMemberRow::Show(const PlayerClanMembershipInfo& member) {
    const auto liveOps = ClanLiveOpsData::Me();
    std::string name = NameOf(member);
    const bool isGolden = HasGoldenTicket(member);
    Log::Info("BattlePass", Format("[BattlePass] Clan player {0} has golden ticket -> {1}", name,
                                   isGolden ? "True" : "False"));
    nameText->style.isRich = isGolden;
    if (isGolden) {
        std::erase(name, '<');  // a name never holds a tag of its own
        name = Format("<font=\"{0}\" material=\"{1}\"><color=#ffffff>{2}</color></font>",
                      goldenFont, goldenMaterial, name);
    }
    nameText->SetText(name);
    const auto& data = member.membershipData;
    const int role = data ? data->RoleId : 0;
    const RoleActionInfo* info = ClanSystem::Me().Role(role);
    roleText->SetText(
        info ? core::LocalizeOr(info->roleKey, info->roleKey)
             : core::Localize(role == kLeaderRoleId ? "ClanRoleLeader" : "ClanRoleMember"));
    // The player's own row counts the trophies still on their way; the order does not.
    const bool isMe = !member.id.empty() && member.id == ClanSystem::Me().PlayerId();
    trophiesText->SetText(
        std::to_string((data ? data->GetScore(liveOps->scoreIdForPlayerTrophiesInClan) : 0) +
                       (isMe ? persistence::gameDataRecord->unsyncedLeaderboardTrophies : 0)));
    helpText->SetText(std::to_string(data ? data->GetScore(liveOps->scoreIdForClanHelp) : 0));
}

void SortByTrophies(std::vector<PlayerClanMembershipInfo>& members, const std::string& scoreId) {
    const auto score = [&](const PlayerClanMembershipInfo& member) {
        return member.membershipData ? member.membershipData->GetScore(scoreId) : 0;
    };
    std::ranges::stable_sort(members,
                             [&](const auto& a, const auto& b) { return score(a) > score(b); });
}

}  // namespace corvane::clans
