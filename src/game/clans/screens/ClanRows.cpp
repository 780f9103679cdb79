/*
 * Fills one row of a member list with name, role, trophies, help and face, and sorts such lists by
 * a score. Callers sort first and then pass each row its place as the rank, since a row knows
 * nothing of its neighbours. A mate's face isn't stored: it is worked out from the id by a hash,
 * so each place that shows the same id gets the same figure and colour.
 */
#include "game/clans/screens/ClanRows.h"

#include <algorithm>
#include <array>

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
    // The avatar's name is used only if it is a string; otherwise the empty name goes back to the
    // caller.
    if (!member.player.Name.empty()) return member.player.Name;
    const Json& avatarName = member.avatar["avatarInfo"]["name"];
    return avatarName.IsString() ? avatarName.AsString() : member.player.Name;
}

/// Until the end of a golden frame stored on the player, if it has not come yet.
bool HasGoldenTicket(const PlayerClanMembershipInfo& member) {
    // The key under which the frame's end is stored comes from whoever answers the query; with no
    // key, nobody is golden.
    const std::string key = Fire(profile::GoldenFrameQuery{}).playerInfoKey;
    if (key.empty()) return false;
    const Json& stored = member.player.CustomInfo[key];
    const auto end = stored.IsString() ? ParseInt64(stored.AsString()) : std::nullopt;
    // A missing or unreadable end counts as no frame. The end itself is already too late: with
    // 1000 stored, second 999 is golden and second 1000 isn't.
    return end && core::ServerTime::EpochSeconds() < *end;
}

// Tone and outfit join into a skin name such as "fair anna". The order and the length of these
// lists decide what each id gets, so adding or moving an entry changes the looks of existing
// players.
constexpr std::array kTones = {"fair", "rosy", "olive", "tan", "brown", "dark", "ruddy"};
constexpr std::array kOutfits = {"anna", "marcus", "granny", "zuri",  "pip",   "bruno",
                                 "mei",  "kai",    "walter", "amira", "sunny", "theo"};
constexpr std::array kGrounds = {0xd9c2f5u, 0xbfe3ffu, 0xffd9b8u, 0xc9f0d2u, 0xffc9dcu, 0xfff0a8u};

}  // namespace

ClanMemberRow::Look ClanMemberRow::LookOf(std::string_view memberId) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a: stable across runs and machines
    for (const char c : memberId) {
        // Whether char is signed depends on the platform; without the cast, bytes above 127 could
        // be sign-extended and give another hash there.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    // Takes the remainder as the choice and leaves the quotient for the next, so the picks use
    // different parts of the hash. A hash of 1000 gives outfit 4 (pip) and leaves 83, then tone 6
    // (ruddy) and leaves 11, then ground 5.
    const auto pick = [&](std::size_t count) {
        const auto chosen = static_cast<std::size_t>(hash % count);
        hash /= count;
        return chosen;
    };
    // Each pick changes the hash, so their order is part of the result; separate statements keep
    // it fixed.
    const std::size_t outfit = pick(kOutfits.size());
    const std::size_t tone = pick(kTones.size());
    const std::uint32_t ground = kGrounds.at(pick(kGrounds.size()));
    return {Format("{0} {1}", kTones.at(tone), kOutfits.at(outfit)), Color::FromRgb(ground)};
}

void ShowFaceOf(std::string_view id, bool isMe, Ref<Image> ground, Ref<Skeleton> figure,
                Ref<GameObject> portrait) {
    // Portrait and figure are switched both ways, because the clan screen reuses its rows for
    // other members.
    if (portrait) portrait->SetActive(isMe);
    if (figure) figure->SetActive(!isMe);
    if (isMe) return;
    const ClanMemberRow::Look look = ClanMemberRow::LookOf(id);
    if (figure) figure->SetSkin(look.skin);
    if (ground) ground->SetColor(look.ground);
}

void ClanMemberRow::ShowFace(const PlayerClanMembershipInfo& member, bool isMe) {
    // Falls back to the player record's id when the membership carries none, so that the face
    // still follows from an id.
    ShowFaceOf(member.id.empty() ? member.player.Id : member.id, isMe, faceGround, faceFigure,
               facePortrait);
}

void ClanMemberRow::Show(const PlayerClanMembershipInfo& member, int rank) {
    if (rankText) rankText->SetText(std::to_string(rank));
    const auto liveOps = ClanLiveOpsData::Me();
    std::string name = NameOf(member);
    const bool isGolden = HasGoldenTicket(member);
    Log::Info("BattlePass", Format("[BattlePass] Clan player {0} has golden ticket -> {1}", name,
                                   isGolden ? "True" : "False"));
    // Set on each call, as a reused row may have shown a golden name before. Plain names aren't
    // rich text.
    nameText->style.isRich = isGolden;
    if (isGolden) {
        std::erase(name, '<');  // a name never holds a tag of its own
        name = Format("<font=\"{0}\" material=\"{1}\"><color=#ffffff>{2}</color></font>",
                      goldenFont, goldenMaterial, name);
    }
    nameText->SetText(name);
    const auto& data = member.membershipData;
    // Without membership data the role is 0 and both scores are 0.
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
    ShowFace(member, isMe);
}

void SortByTrophies(std::vector<PlayerClanMembershipInfo>& members, const std::string& scoreId) {
    const auto score = [&](const PlayerClanMembershipInfo& member) {
        return member.membershipData ? member.membershipData->GetScore(scoreId) : 0;
    };
    // The sort is stable and the comparison strict: scores 5, 9, 5 become 9, 5, 5 with the two
    // fives in their former order. Members without data count as 0.
    std::ranges::stable_sort(members,
                             [&](const auto& a, const auto& b) { return score(a) > score(b); });
}

}  // namespace corvane::clans
