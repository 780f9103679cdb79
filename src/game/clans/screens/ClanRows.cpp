#include "game/clans/screens/ClanRows.h"

#include <algorithm>

#include "game/clans/core/ClanSystem.h"
#include "game/clans/public/ClanLiveOpsData.h"
#include "game/core/localization/Localize.h"

namespace corvane::clans {

REGISTER(ClanMemberRow);

void ClanMemberRow::Show(const PlayerClanMembershipInfo& member) {
    const auto liveOps = ClanLiveOpsData::Me();
    nameText->SetText(member.player.Name.empty() ? std::string("?") : member.player.Name);
    const auto& data = member.membershipData;
    const int role = data ? data->RoleId : 0;
    const RoleActionInfo* info = ClanSystem::Me().Role(role);
    roleText->SetText(
        info ? core::LocalizeOr(info->roleKey, info->roleKey)
             : core::Localize(role == kLeaderRoleId ? "ClanRoleLeader" : "ClanRoleMember"));
    trophiesText->SetText(
        std::to_string(data ? data->GetScore(liveOps->scoreIdForPlayerTrophiesInClan) : 0));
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
