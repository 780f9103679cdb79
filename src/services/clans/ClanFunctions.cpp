// The clan functions. Their inputs are under "data", and they act for the caller, whichever player
// a payload names: the session decides who asks, and the world decides who may.

#include <algorithm>
#include <climits>

#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "engine/support/Strings.h"
#include "services/clans/ClanWorld.h"
#include "services/cloud/Players.h"
#include "services/functions/CloudFunction.h"

namespace corvane::services::clans {
namespace {

// Serves the calls by which players find, found, join, run and score for clans. Most handlers get
// a World from InWorld, take the caller's or a named clan from it as a reference, check role,
// type, score or room, and then change that clan or go through the world's own methods such as
// Join and Answer. Choices made by a founder and by a leader pass through the same ApplyChoices,
// so both meet the same limits. SetClanNameInformation stands apart: it takes the plain call and
// writes title data directly.
constexpr std::size_t kLongestName = 20;
// Counted in characters after decoding UTF-8, not in bytes, as is the limit for names.
constexpr std::size_t kLongestDescription = 120;
constexpr int kLongestSearch = 50;
constexpr const char* kAnswerRequests = "AnswerJoinRequest";
constexpr const char* kEditClan = "UpdateClanInfo";
// The order matters: ReportScore refers to the first two by position. The list is also what limits
// the keys a player can add to a score record.
constexpr const char* kScoreIds[] = {"Trophies", "TrophiesClan", "HelpSentClan", "TrophiesClanWar"};
constexpr const char* kNameKeys[] = {"AutoJoinFirstNamesUsed", "AutoJoinLastNamesUsed"};

// For SetClanNameInformation, which is registered without InWorld and so shapes its own reply.
Json Answer(Json data) { return Json::Object({{"data", std::move(data)}, {"error", nullptr}}); }

/// The words that no name may hold, as the game's own filter has them.
const std::vector<std::string>& BadWords() {
    // Read once and kept for the life of the process, so a changed file takes effect after a
    // restart. If the file cannot be read the list is empty and no word is filtered.
    static const std::vector<std::string> words = [] {
        std::vector<std::string> lower;
        const std::string text =
            engine::ReadFile(engine::Paths::Content() + "/profile/Profile/BadWords.txt")
                .value_or("");
        for (const std::string& line : engine::Split(text, '\n')) {
            // Blank lines must not become words: every text contains the empty string, so FitName
            // would refuse all names. Words are lowered here because both users search in lowered
            // text.
            if (!engine::IsBlank(line)) lower.push_back(engine::ToLower(engine::Trim(line)));
        }
        return lower;
    }();
    return words;
}

// Returns the trimmed name with its capitals kept. Bad words match anywhere inside it, so a listed
// "bad" would also refuse "Badger". Callers must store the returned text, not the given one, to
// get the trimming.
std::string FitName(const std::string& given) {
    std::string name = engine::Trim(given);
    const std::string lower = engine::ToLower(name);
    if (name.empty() || engine::DecodeUtf8(name).size() > kLongestName ||
        std::ranges::any_of(BadWords(),
                            [&](const std::string& word) { return engine::Contains(lower, word); }))
        throw Fault{kUnfitName, "The name is not allowed."};
    return name;
}

/// Bad words starred out, one star a character.
std::string Censored(std::string text) {
    if (engine::DecodeUtf8(text).size() > kLongestDescription)
        throw Fault{kInvalidInput, "The description is too long."};
    for (const std::string& word : BadWords()) {
        // The text is lowered again after each replacement, since its length may have changed and
        // old positions would no longer fit. A word of four characters in five bytes becomes four
        // stars, which makes the text one byte shorter.
        for (std::size_t at = engine::ToLower(text).find(word); at != std::string::npos;
             at = engine::ToLower(text).find(word, at + 1)) {
            text.replace(at, word.size(), std::string(engine::DecodeUtf8(word).size(), '*'));
        }
    }
    return text;
}

// Accepts the exact names "Open", "Close" and "Private", the integers 0 to 2, or nothing, which
// means Open. The range check comes before the cast, so no value outside the enum gets through; an
// unknown name falls through to the refusal at the end.
ClanType TypeOf(const Json& given) {
    if (given.IsString()) {
        for (const auto& [name, type] : {std::pair{"Open", ClanType::Open},
                                         {"Close", ClanType::Close},
                                         {"Private", ClanType::Private}})
            if (given.AsString() == name) return type;
    } else if (given.IsInteger() && given.AsInt64() >= 0 && given.AsInt64() <= 2) {
        return static_cast<ClanType>(given.AsInt());
    } else if (given.IsNull()) {
        return ClanType::Open;
    }
    throw Fault{kInvalidInput, "Type must be Open, Close or Private."};
}

int LocationOf(const Call& inputs, const char* key, int fallback) {
    // The fallback is checked against the known locations just like a given value, so a default
    // that is not in the list is refused too.
    const int location = inputs.Number(key, 0, fallback);
    const Json locations = ServicesContent("Locations");
    for (const Json& known : locations.Items())
        if (known["id"].AsInt() == location) return location;
    throw Fault{kInvalidInput, "There is no such location."};
}

/// The eight fields that a clan's founder or leader chooses.
void ApplyChoices(Json& clan, const Call& inputs) {
    // Every field is written on each call, also when a leader edits an existing clan. Leaving out
    // Type therefore makes it Open, and leaving out MinRequiredScore makes it 0; Location alone
    // falls back to what the clan already has.
    clan["Name"] = FitName(inputs.Text("Name"));
    clan["Description"] = Censored(inputs.OptionalText("Description"));
    const std::string emblem = inputs.OptionalText("Emblem");
    // The emblem is stored as text but must parse to a JSON object. Text that does not parse turns
    // into null here, which is not an object, so it is refused the same way; an empty emblem is
    // allowed.
    if (!emblem.empty() && !Json::TryParse(emblem).value_or(Json()).IsObject())
        throw Fault{kInvalidInput, "The emblem must be a JSON object."};
    clan["Emblem"] = emblem;
    clan["Type"] = static_cast<int>(TypeOf(inputs.body["Type"]));
    clan["MinRequiredScore"] = inputs.Number("MinRequiredScore", 0, 0);
    clan["Location"] = LocationOf(inputs, "Location", clan["Location"].AsInt(1));
    clan["Language"] = inputs.OptionalText("Language");
    clan["LastModifyTime"] = Now();
    clan["LastModifiedBy"] = inputs.player;
}

Json GroupInfo(const Json& clan) {
    return Json::Object({{"adminRoleId", std::to_string(kLeaderRole)},
                         {"groupId", clan["Id"]},
                         {"groupName", clan["Name"]},
                         {"memberRoleId", std::to_string(kMemberRole)}});
}

Json MembershipInfo(World& world, const Member& member) {
    // A local record that is cut down for the reply; nothing here writes it back.
    Json player = PlayerRecordOf(world.call.database, member.player);
    // Mates see only what marks a player on the list: a golden ticket's end, say.
    Json shared = Json::Object();
    for (const Json& key : world.Rule("sharedCustomInfo").Items()) {
        const Json& value = player["CustomInfo"][key.AsString()];
        if (!value.IsNull()) shared[key.AsString()] = value;
    }
    // Replaces the whole CustomInfo with the keys listed in sharedCustomInfo, so a key added to a
    // player's record stays hidden from mates until that rule names it.
    player["CustomInfo"] = shared;
    player["Name"] = world.NameOf(member.player);
    return Json::Object({{"id", member.player},
                         {"player", player},
                         {"avatar", Json::Object({{"avatarInfo", player["avatarInfo"]}})},
                         {"membershipData", member.record}});
}

/// The clan a call names, or the caller's own when it names none.
Json& NamedClan(World& world, const Call& inputs) {
    // Returns a reference into the world, so what callers change through it is changed in the clan
    // itself. An unknown id is refused, not replaced by the caller's own clan.
    const std::string id = inputs.OptionalText("clanId");
    if (id.empty()) return world.CallersClan();
    Json* clan = world.FindClan(id);
    if (clan == nullptr) throw Fault{kNoSuchClan, "There is no such clan."};
    return *clan;
}

void CheckScore(World& world, const Json& clan) {
    // The minimum itself is enough: with 500 required, 499 is refused and 500 passes. IsOpenTo and
    // Recommendations draw the line at the same place.
    if (world.ScoreOf(world.call.player) < clan["MinRequiredScore"].AsInt64())
        throw Fault{kScoreTooLow, "The player's score is below the clan's minimum."};
}

// The test for joining without being asked: AutoJoin puts a player straight into a clan that
// passes, so it takes in type, the CanJoin flag, room and score together.
bool IsOpenTo(World& world, const Json& clan, std::int64_t score) {
    return clan["Type"].AsInt() == static_cast<int>(ClanType::Open) && clan["CanJoin"].AsBool() &&
           world.HasRoom(clan) && clan["MinRequiredScore"].AsInt64() <= score;
}

/// Most trophies first, then the older clan.
void Rank(std::vector<Json*>& clans) {
    // Only trophies are compared, so the stable sort is what keeps ties in the order they came in.
    // The older clan comes first as long as the input lists it first.
    std::stable_sort(clans.begin(), clans.end(), [](const Json* a, const Json* b) {
        return (*a)["Scores"]["Trophies"].AsInt64() > (*b)["Scores"]["Trophies"].AsInt64();
    });
}

Json ClanStatus(World& world, const Call&) {
    // Reads the member record instead of calling CallersClan, because being in no clan is a normal
    // answer here.
    return world.MemberOf(world.call.player).record["ClanId"].AsString().empty() ? "NotMember"
                                                                                 : "Member";
}

Json PlayerClanInfo(World& world, const Call&) {
    // Called for its check alone: a caller without a clan does not get as far as the membership
    // record.
    world.CallersClan();
    return MembershipInfo(world, world.MemberOf(world.call.player));
}

Json ClanInfo(World& world, const Call& inputs) { return NamedClan(world, inputs); }

Json ClanMembers(World& world, const Call& inputs) {
    Json list = Json::Array();
    for (const Member* member : world.MembersOf(NamedClan(world, inputs)["Id"].AsString()))
        list.Push(MembershipInfo(world, *member));
    return list;
}

Json AutoJoin(World& world, const Call& inputs) {
    const std::string player = world.call.player;
    // A player who already has a clan gets that one back, so repeating the call neither moves them
    // nor founds another clan.
    if (Json* own = world.FindClan(world.MemberOf(player).record["ClanId"].AsString()))
        return GroupInfo(*own);
    const int location = LocationOf(inputs, "location", 1);
    const std::int64_t score = world.ScoreOf(player);
    std::vector<Json*> fitting;
    for (Json* clan : world.Clans())
        if (IsOpenTo(world, *clan, score)) fitting.push_back(clan);
    Rank(fitting);
    // Moves clans of the wanted location to the front and keeps the trophy order within both
    // groups. For location 1, A (location 2, 900 trophies), B (location 1, 500) and C (location 1,
    // 300) become B, C, A, and the player joins B. Distant clans are used only when no near one
    // fits.
    std::stable_partition(fitting.begin(), fitting.end(), [&](const Json* clan) {
        return (*clan)["Location"].AsInt() == location;
    });
    if (!fitting.empty()) {
        world.Join(*fitting.front(), player, kMemberRole);
        return GroupInfo(*fitting.front());
    }
    const Json& rules = world.Rule("autoCreate");
    // Reached only when no clan fits, so clanName is needed only then. The proposed name passes
    // the same filter as one typed by a player.
    Json& clan = world.NewClan(FitName(inputs.Text("clanName")), player);
    clan["IsAutoCreated"] = true;
    clan["Location"] = location;
    clan["Language"] = rules["Language"].AsString("English");
    clan["MaxMemberCount"] = rules["MaxMember"].AsInt(0);
    // The founder joins after the fields are set, and as leader, so the new clan does not start
    // without one.
    world.Join(clan, player, kLeaderRole);
    return GroupInfo(clan);
}

Json CreateClan(World& world, const Call& inputs) {
    // Starts with an empty name that ApplyChoices fills from the payload, so the name goes through
    // FitName in one place for new and edited clans.
    Json& clan = world.NewClan("", world.call.player);
    ApplyChoices(clan, inputs);
    world.Join(clan, world.call.player, kLeaderRole);
    return GroupInfo(clan);
}

Json SwitchOrJoin(World& world, const Call& inputs) {
    Json& clan = NamedClan(world, inputs);
    // Both the type and the CanJoin flag must allow it; a clan that is Open but has CanJoin
    // switched off is refused as well.
    if (clan["Type"].AsInt() != static_cast<int>(ClanType::Open) || !clan["CanJoin"].AsBool())
        throw Fault{kNotAllowed, "This clan takes members by request only."};
    CheckScore(world, clan);
    world.Join(clan, world.call.player, kMemberRole);
    return GroupInfo(clan);
}

Json ApplyToJoin(World& world, const Call& inputs) {
    Json& clan = NamedClan(world, inputs);
    const std::string player = world.call.player;
    // LeaderRole answers -1 for a player who is not in the clan, so any other value means they are
    // a member already.
    if (world.LeaderRole(clan["Id"].AsString(), player) != -1)
        throw Fault{kNotAllowed, "The player is in this clan already."};
    // Only Private clans are ruled out by type; Open and Close ones both take requests while
    // CanRequest is set.
    if (clan["Type"].AsInt() == static_cast<int>(ClanType::Private) || !clan["CanRequest"].AsBool())
        throw Fault{kNotAllowed, "This clan takes no requests."};
    CheckScore(world, clan);
    // A player whose request is already listed gets that one back, so applying twice does not put
    // two requests before the leader.
    for (const Json& request : world.RequestsOf(clan["Id"].AsString(), true))
        if (request["PlayerId"].AsString() == player) return request;
    Json request = world.NewRequest(clan, player, world.NameOf(player));
    world.SaveRequest(request);
    return request;
}

Json JoinRequests(World& world, const Call&) {
    return ArrayOf(world.RequestsOf(world.CallersClan()["Id"].AsString(), true));
}

Json AnswerJoinRequest(World& world, const Call& inputs) {
    Json& clan = world.CallersClan();
    // The role is checked before the request is looked up, so a member without the right learns
    // nothing about which requests exist.
    if (!RoleMay(world.LeaderRole(clan["Id"].AsString(), world.call.player), kAnswerRequests))
        throw Fault{kNotAllowed, "Only the clan's leader answers requests."};
    std::optional<Json> request = world.FindRequest(inputs.Text("joinRequestId"));
    // A request of another clan gets the same refusal as an unknown id.
    if (!request || (*request)["ClanId"] != clan["Id"])
        throw Fault{kNoSuchClan, "There is no such request in this clan."};
    // Only a pending request can be answered, so a second answer cannot undo the first or let the
    // applicant join again.
    if ((*request)["Response"].AsInt() != static_cast<int>(Response::Pending))
        throw Fault{kNotAllowed, "The request has been answered."};
    const int response = inputs.Number("response", -1);
    if (response > static_cast<int>(Response::Deleted) || response < 0)
        throw Fault{kInvalidInput, "response must be Accepted, Declined or Deleted."};
    if (response == static_cast<int>(Response::Accepted)) {
        const std::string applicant = (*request)["PlayerId"].AsString();
        // The applicant may have found a clan since applying. They are left where they are and the
        // request is closed as Deleted, even though the leader accepted; the returned record shows
        // that outcome.
        if (!world.MemberOf(applicant).record["ClanId"].AsString().empty()) {
            world.Answer(*request, Response::Deleted, world.call.player);
            return *request;
        }
        // Joining comes before the answer is recorded, so a Fault thrown by Join leaves Answer
        // uncalled instead of marking a request accepted for someone who did not get in.
        world.Join(clan, applicant, kMemberRole);
    }
    world.Answer(*request, static_cast<Response>(response), world.call.player);
    return *request;
}

Json UpdateClan(World& world, const Call& inputs) {
    Json& clan = world.CallersClan();
    // The id must be that of the caller's own clan. A wrong id and a missing right give the same
    // refusal, before any field is changed.
    if (inputs.Text("id") != clan["Id"].AsString() ||
        !RoleMay(world.LeaderRole(clan["Id"].AsString(), world.call.player), kEditClan))
        throw Fault{kNotAllowed, "Only the clan's leader changes it."};
    ApplyChoices(clan, inputs);
    return GroupInfo(clan);
}

Json ReportScore(World& world, const Call& inputs) {
    Json& clan = world.CallersClan();
    const std::string scoreId = inputs.Text("scoreId");
    if (std::ranges::count(kScoreIds, scoreId) == 0)
        throw Fault{kInvalidInput, "There is no such clan score."};
    // What Unclaimed returns, and not the number in the payload, is spent and added from here on.
    const std::int64_t score = world.Unclaimed(inputs, inputs.Number("score", 0));
    world.SpendTrophyRoom(score);
    // A reference into the member's record, so the additions below go straight into it.
    Json& scores = world.MemberOf(world.call.player).record["Scores"];
    scores[scoreId] = SaturatedAdd(scores[scoreId].AsInt64(), score);
    // A report under "Trophies" also counts under "TrophiesClan" for the member. With 100 and 40
    // stored, a report of 30 gives 130 and 70. The clan's own scores grow only under the id that
    // was reported, and saturated sums keep them all from wrapping.
    if (scoreId == kScoreIds[0])
        scores[kScoreIds[1]] = SaturatedAdd(scores[kScoreIds[1]].AsInt64(), score);
    clan["Scores"][scoreId] = SaturatedAdd(clan["Scores"][scoreId].AsInt64(), score);
    return true;
}

Json Recommendations(World& world, const Call& inputs) {
    const int location = LocationOf(inputs, "location", 1);
    const std::int64_t score = world.ScoreOf(world.call.player);
    const std::string own = world.MemberOf(world.call.player).record["ClanId"].AsString();
    std::vector<Json*> joinable;
    for (Json* clan : world.Clans()) {
        // Unlike AutoJoin this lets through Close clans, which a player can still apply to, and
        // does not look at CanJoin. Full clans, the caller's own and those asking for a higher
        // score are left out.
        if ((*clan)["Id"].AsString() != own &&
            (*clan)["Type"].AsInt() != static_cast<int>(ClanType::Private) &&
            world.HasRoom(*clan) && (*clan)["MinRequiredScore"].AsInt64() <= score)
            joinable.push_back(clan);
    }
    Rank(joinable);
    const std::size_t most = 10;
    Json global = Json::Array(), near = Json::Array(), world_ = Json::Array();
    // The input is ranked, so each list holds its best ten. One clan may appear in all three: the
    // lists are filled independently, and the last takes only clans with more than one member.
    for (const Json* clan : joinable) {
        if (global.Size() < most) global.Push(*clan);
        if ((*clan)["Location"].AsInt() == location && near.Size() < most) near.Push(*clan);
        if ((*clan)["MemberCount"].AsInt() > 1 && world_.Size() < most) world_.Push(*clan);
    }
    return Json::Object({{"input", Json::Object({{"location", location},
                                                 {"subscribers", score},
                                                 {"shouldCheckActive", false},
                                                 {"lastActiveHours", 24},
                                                 {"minActivePlayer", 1},
                                                 {"maxResult", static_cast<int>(most)},
                                                 {"continueToken", nullptr}})},
                         {"fromLocation", near},
                         {"fromGlobal", global},
                         {"fromWorld", world_},
                         {"continuteTokens", Json::Array({nullptr, nullptr, nullptr})}});
}

Json Search(World& world, const Call& inputs) {
    // The filters come from the nested filterData, while maxResult and continuesToken are read
    // from the outer payload.
    const Call filter = inputs.With(inputs.body["filterData"]);
    const std::string text = engine::ToLower(engine::Trim(filter.OptionalText("nameOrId")));
    // -1 stands for any location, and likewise for any type below.
    const int location = filter.Number("location", -1, -1);
    const int type = filter.Number("type", -1, -1);
    // The default of 1 hides clans without members unless the caller asks for 0.
    const int fewest = filter.Number("minMember", 0, 1);
    const int most = filter.Number("maxMember", 0, INT_MAX);
    const int limit = std::min(inputs.Number("maxResult", 1, 7), kLongestSearch);
    const int skip = engine::ParseInt(inputs.OptionalText("continuesToken")).value_or(0);
    std::vector<Json*> found;
    for (Json* clan : world.Clans()) {
        const int members = (*clan)["MemberCount"].AsInt();
        // Text matches a whole id or any part of a name; the lowering makes the name match ignore
        // case.
        if ((text.empty() || (*clan)["Id"].AsString() == text ||
             engine::Contains(engine::ToLower((*clan)["Name"].AsString()), text)) &&
            (location == -1 || (*clan)["Location"].AsInt() == location) &&
            (type == -1 || (*clan)["Type"].AsInt() == type) && members >= fewest && members <= most)
            found.push_back(clan);
    }
    Rank(found);
    Json list = Json::Array();
    // The token is a plain offset into the ranking, which is worked out anew on each call. An
    // offset of 14 with a limit of 7 gives positions 14 to 20; one past the end gives an empty
    // list, and a negative or unreadable one starts at 0.
    for (std::size_t at = std::max(0, skip); at < found.size() && list.Size() < std::size_t(limit);
         ++at)
        list.Push(*found[at]);
    return list;
}

Json SystemMeta(World& world, const Call&) { return world.meta; }

Json RolesData(World&, const Call&) { return Roles(); }

Json RoleData(World&, const Call& inputs) {
    const int id = inputs.Number("id", 0, 0);
    for (const Json& role : Roles().Items())
        if (role["id"].AsInt() == id) return role;
    throw Fault{kInvalidInput, "There is no such role."};
}

Json ClanMessages(World&, const Call& inputs) {
    Json messages = Json::Array();
    const Json all = ServicesContent("Messages");
    for (const Json& message : all.Items()) {
        // Ids are sent as text here, though the content holds them as numbers.
        messages.Push(Json::Object({{"id", std::to_string(message["id"].AsInt64())},
                                    {"localizationKey", message["localizationKey"]}}));
    }
    const int id = inputs.Number("id", 0, 0);
    const auto& roles = Roles().Items();
    const auto found =
        std::ranges::find_if(roles, [&](const Json& r) { return r["id"].AsInt() == id; });
    if (found == roles.end()) throw Fault{kInvalidInput, "There is no such role."};
    // A copy, so that removing the actions and adding the messages does not alter the role table
    // that permission checks use.
    Json role = *found;
    role.Remove("actions");
    role["messages"] = messages;
    return role;
}

Json AutoCreateConfig(World& world, const Call&) {
    // Copied before the Id is added, so the rule itself stays as configured.
    Json config = world.Rule("autoCreate");
    config["Id"] = "ClanAutoCreateConfig";
    return config;
}

/// Keeps which automatic clan names have been given out, in the two title-data keys for it.
Json SetClanNameInformation(const Call& call) {
    const std::string key = call.Text("key");
    if (std::ranges::count(kNameKeys, key) == 0)
        throw Fault{kNotAllowed, "Players write no other title data."};
    const std::string value = call.OptionalText("value");
    // FitName is called only for its refusal, so one unfit name rejects the whole list before
    // anything is written. The text is then stored as it was given, without the trimming that
    // FitName does.
    for (const std::string& name : engine::Split(value, ',', true)) FitName(name);
    SetTitleData(call.database, key, value);
    return Answer(true);
}

// Handlers bound to InWorld receive a World along with the call. SetClanNameInformation is listed
// without it because it needs only the call's database.
const CloudFunction functions[] = {
    {"GetPlayerClanStatus", std::bind_front(&InWorld, &ClanStatus)},
    {"GetPlayerClanInfo", std::bind_front(&InWorld, &PlayerClanInfo)},
    {"GetClanInfo", std::bind_front(&InWorld, &ClanInfo)},
    {"GetClanMemeberDetials", std::bind_front(&InWorld, &ClanMembers)},
    {"AutoJoin", std::bind_front(&InWorld, &AutoJoin)},
    {"CreateClan", std::bind_front(&InWorld, &CreateClan)},
    {"SwitchOrJoinClan", std::bind_front(&InWorld, &SwitchOrJoin)},
    {"ApplyToJoin", std::bind_front(&InWorld, &ApplyToJoin)},
    {"GetJoinRequestList", std::bind_front(&InWorld, &JoinRequests)},
    {"AnswerJoinRequest", std::bind_front(&InWorld, &AnswerJoinRequest)},
    {"UpdateClanInfo", std::bind_front(&InWorld, &UpdateClan)},
    {"ReportScoreToClan", std::bind_front(&InWorld, &ReportScore)},
    {"GetClansRecommendations", std::bind_front(&InWorld, &Recommendations)},
    {"SearchClan", std::bind_front(&InWorld, &Search)},
    {"RetrieveClanSystemMeta", std::bind_front(&InWorld, &SystemMeta)},
    {"RetrieveRolesData", std::bind_front(&InWorld, &RolesData)},
    {"RetrieveRoleData", std::bind_front(&InWorld, &RoleData)},
    {"RetrieveClanMessages", std::bind_front(&InWorld, &ClanMessages)},
    {"RetrieveAutoCreateConfig", std::bind_front(&InWorld, &AutoCreateConfig)},
    {"SetClanNameInformation", &SetClanNameInformation},
};

}  // namespace
}  // namespace corvane::services::clans
