/*
 * Answers questions about clan records as read from the services: scores, roles, capacity and
 * permitted actions, and turns emblems from and into JSON text. Lookups that find nothing give a
 * plain fallback value instead of failing, so callers need no test of their own.
 */
#include "game/clans/public/ClanRecords.h"

#include <algorithm>
#include <limits>

#include "engine/support/Json.h"

namespace corvane::clans {

namespace {

std::int64_t ScoreIn(const std::map<std::string, std::int64_t>& scores, const std::string& id) {
    const auto found = scores.find(id);
    return found == scores.end() ? 0 : found->second;
}

}  // namespace

std::int64_t Clan::GetScore(const std::string& statId) const { return ScoreIn(Scores, statId); }

// -1 stands for a player who is not in the mapping, as 0 can be a real role.
int Clan::GetPlayerRole(const std::string& playerMasterId) const {
    const auto found = MemberRoleMapping.find(playerMasterId);
    return found == MemberRoleMapping.end() ? -1 : found->second;
}

// With 5 and the largest int, 2147483647, the wide sum is 2147483652 and is cut back to
// 2147483647; added as int it would overflow.
std::int64_t Clan::Capacity(int maxClanMembers) const {
    // The services' limit defaults to the largest int: the sum is taken wide.
    return std::min<std::int64_t>(std::int64_t(MaxMemberCount) + maxClanMembers,
                                  std::numeric_limits<int>::max());
}

std::int64_t ClanMember::GetScore(const std::string& statId) const {
    return ScoreIn(Scores, statId);
}

bool RoleActionInfo::May(const std::string& action) const {
    return std::ranges::any_of(actions, [&](const auto& info) { return info.action == action; });
}

EmblemObject EmblemObject::Parse(const std::string& json) {
    // Another clan's emblem is outside input: what is not an emblem shows no picture.
    const auto parsed = Json::TryParse(json);
    if (!parsed || !parsed->IsObject()) return {};
    EmblemObject emblem;
    // A sprite that is missing or not text leaves its field at the default, and the other one is
    // still read.
    if (const Json& icon = (*parsed)["IconSprite"]; icon.IsString())
        emblem.IconSprite = icon.AsString();
    if (const Json& bg = (*parsed)["BackgroundSprite"]; bg.IsString()) {
        emblem.BackgroundSprite = bg.AsString();
    }
    return emblem;
}

std::string EmblemObject::ToJson() const {
    return R"({"IconSprite" : ")" + IconSprite + R"(", "BackgroundSprite" : ")" + BackgroundSprite +
           R"("})";
}

}  // namespace corvane::clans
