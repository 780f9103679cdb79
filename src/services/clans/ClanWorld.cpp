/*
 * Serves each clan call from a small simulated world that is brought up to the present hour first.
 * InWorld builds a World, CatchUp plays the hours since the last call, the handler runs, and Save
 * writes back the clans and members whose text has changed. Clans and members are altered in
 * memory and reach the tables only through Save, while requests, ids, claims and trophy room go to
 * the database at once. Chance comes from Dice keyed by seed, moment and purpose, so the same hour
 * rolls the same for the same cook. Rows saved by one call are handed to the next through Kept,
 * but only while the stored version still matches.
 */
#include "services/clans/ClanWorld.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/support/Files.h"
#include "engine/support/FrameCosts.h"
#include "engine/support/Paths.h"
#include "engine/support/Random.h"
#include "engine/support/Strings.h"
#include "services/functions/CloudFunction.h"

namespace corvane::services::clans {
namespace {

// In clans, clanMembers and clanRequests the record column holds the whole JSON entity. The
// columns beside it repeat what queries filter and sort by, so they must be written together with
// it. A response of -1 marks a request that still waits.
const Schema schema(R"(
    CREATE TABLE IF NOT EXISTS clanWorld (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS clans (id TEXT PRIMARY KEY, name TEXT NOT NULL, record TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS clanMembers (player TEXT PRIMARY KEY, clan TEXT NOT NULL, isBot INTEGER NOT NULL, name TEXT NOT NULL, record TEXT NOT NULL);
    CREATE INDEX IF NOT EXISTS clanMembersByClan ON clanMembers (clan);
    CREATE TABLE IF NOT EXISTS clanRequests (id TEXT PRIMARY KEY, clan TEXT NOT NULL, player TEXT NOT NULL, response INTEGER NOT NULL, answerAt INTEGER NOT NULL, record TEXT NOT NULL);
    CREATE INDEX IF NOT EXISTS clanRequestsByClan ON clanRequests (clan, response);
    CREATE TABLE IF NOT EXISTS clanTrophyRoom (player TEXT PRIMARY KEY, trophies INTEGER NOT NULL, at INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS clanTrophyClaims (player TEXT NOT NULL, claim TEXT NOT NULL, at INTEGER NOT NULL, PRIMARY KEY (player, claim));
    CREATE INDEX IF NOT EXISTS clanTrophyClaimsByTime ON clanTrophyClaims (at);)");

/// A thing claimed is named by its round, so it is not claimed again after this.
constexpr std::int64_t kClaimKeptSeconds = 90 * 24 * 3600;
// Pruned apart from the requests, which never wait for it.
const ExpiringRows expiringClaims("clanTrophyClaims", "player, claim", kClaimKeptSeconds);

// The plain trophies stay with a member for good, while the clan counters below start again at
// zero with each clan joined.
constexpr const char* kTrophies = "Trophies";
constexpr const char* kClanTrophies = "TrophiesClan";
constexpr const char* kLeagueTrophies = "TrophiesClanWar";
constexpr const char* kHelpSent = "HelpSentClan";

// Parsed on the first use and then shared by all worlds of the process, so it must stay unchanged.
// RulesOf copies it before laying settings over it.
const Json& WorldRules() {
    static const Json rules = ServicesContent("ClanWorld", "{}");
    return rules;
}

// Any list other than "clans" yields the cooks' names.
const Json& Names(const char* list) {
    static const Json clanNames = ServicesContent("ClanNames", "[\"Kitchen\"]");
    static const Json botNames = ServicesContent("BotNames", "[\"Cook\"]");
    return std::string_view(list) == "clans" ? clanNames : botNames;
}

// A SplitMix64 step. Changing a shift or a constant changes every later roll, so a stored seed
// would no longer play on as the same world.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

/// The same on every machine, unlike the standard library's.
std::uint64_t TextHash(std::string_view text) {
    // FNV-1a over the bytes. The cast to unsigned char keeps the result the same whether or not
    // char is signed, which matters for ids outside ASCII.
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
    return hash;
}

Json Entity(const std::string& id, const std::string& by, std::int64_t now) {
    return Json::Object({{"Id", id},
                         {"CreatedTime", now},
                         {"CreatedBy", by},
                         {"LastModifyTime", now},
                         {"LastModifiedBy", by},
                         {"IsLocked", false},
                         {"ETag", ""}});
}

// The player's id serves as the entity's Id, its TitleId and its creator. A ClanId left empty
// means that the player is in no clan, and Join fills it in.
Json NewMembership(const std::string& player, std::int64_t now) {
    Json member = Entity(player, player, now);
    for (auto [key, value] :
         std::initializer_list<std::pair<const char*, Json>>{{"TitleId", player},
                                                             {"ClanId", ""},
                                                             {"RoleId", 0},
                                                             {"JoinedSince", 0},
                                                             {"LeaderSince", 0},
                                                             {"CoLeaderSince", 0},
                                                             {"Scores", Json::Object()},
                                                             {"LifeRequestData", nullptr},
                                                             {"AssistantRequestData", nullptr},
                                                             {"IsJoinedClanPreviously", false},
                                                             {"LastActiveAt", now}}) {
        member[key] = value;
    }
    return member;
}

/// As a member leaves: the scores of the clan are cleared, the total stays.
void ResetClanData(Json& member) {
    member["ClanId"] = "";
    member["RoleId"] = 0;
    member["JoinedSince"] = member["LeaderSince"] = member["CoLeaderSince"] = 0;
    // Cleared by name because "TrophiesClanWar" does not end in "clan", so the loop below would
    // pass it over.
    member["Scores"][kLeagueTrophies] = 0;
    // A copy is walked because the loop assigns into the original. "TrophiesClan" and
    // "HelpSentClan" match the ending and go to zero, while "Trophies" does not and keeps its
    // total.
    const Json scores = member["Scores"];
    for (const auto& [id, value] : scores.Members()) {
        if (engine::ToLower(id).ends_with("clan")) member["Scores"][id] = 0;
    }
    member["LifeRequestData"] = member["AssistantRequestData"] = nullptr;
}

// Saturates, so a huge score stops at the limit instead of wrapping to a negative one.
void AddScore(Json& scores, const std::string& id, std::int64_t amount) {
    scores[id] = SaturatedAdd(scores[id].AsInt64(), amount);
}

Json RulesOf(const Json& settings) {
    Json rules = WorldRules();
    // Replaces whole top-level rules: an object given in the settings takes the place of the one
    // in the content and is not merged with it.
    for (const auto& [key, value] : settings["rules"].Members()) rules[key] = value;
    return rules;
}

Json MetaOf(const Json& rules, const Json& settings) {
    Json meta = Json::Object({{"Id", "ClanSystemMeta"},
                              {"IsActive", true},
                              {"MaxClanMembers", INT_MAX},
                              {"MinScoreId", ""},
                              {"ActivePlayerThreshold", 24},
                              {"MinActivePlayerForActiveClan", 1},
                              {"WillGroupAPIForInvite", true},
                              {"UseActivePlayerFilterForRecommendation", false}});
    // The settings come last and so win over the rules. Keys that are not among the defaults above
    // are dropped, and Id cannot be overridden.
    for (const Json& source : {rules["meta"], settings["meta"]}) {
        for (const auto& [key, value] : source.Members()) {
            if (meta.Contains(key) && key != "Id") meta[key] = value;
        }
    }
    return meta;
}

/// The rows that the last call on each services' database saved, by the version they were
/// saved as. A call takes them out while it runs, and they come back once its transaction is
/// committed; a call that fails, or runs meanwhile on another thread, reads the stored rows.
struct KeptWorld {
    // Compared along with the address that keys the map, since an address alone could later belong
    // to a different Services object.
    std::string database;
    Json version;
    World::Rows rows;
};

/// A simulated cook of a clan while the hours play, with what they have won so far.
struct ClanTally {
    // Starts from the clan's stored score, not from the sum of its members, so trophies won by
    // those who have left still count.
    std::int64_t trophies = 0;
    bool hasWon = false;
};

// Holds running sums beside the records, so that an hour costs no JSON work. The pointers reach
// into the world's members and clans and into the tallies of Play, so a Cook is of use only until
// the next gather.
struct Cook {
    Member* member = nullptr;
    Json* clan = nullptr;
    ClanTally* tally = nullptr;
    Dice::Purpose purpose;
    std::int64_t trophies = 0;
    std::int64_t clanTrophies = 0;
    std::int64_t helpSent = 0;
    std::int64_t lastActive = 0;
    // Tells whether the cook is already in the played list. One who never played is not written
    // back, and so the record stays as it was stored.
    bool hasPlayed = false;
    bool hasHelped = false;
};

std::mutex keptLock;
std::map<const Services*, KeptWorld>& Kept() {
    // Allocated once and never destroyed, so it can still be used while other statics are being
    // torn down at exit.
    static auto& kept = *new std::map<const Services*, KeptWorld>;
    return kept;
}

}  // namespace

const Json& Roles() {
    static const Json roles = ServicesContent("ClanRoles", "[]");
    return roles;
}

// The first entry with this id decides. A role that is not listed may do nothing.
bool RoleMay(int role, std::string_view action) {
    for (const Json& info : Roles().Items()) {
        if (info["id"].AsInt() != role) continue;
        return std::ranges::any_of(info["actions"].Items(), [&](const Json& each) {
            return each["action"] == Json(action);
        });
    }
    return false;
}

std::int64_t SaturatedAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // An overflow needs both numbers to have the same sign, so the sign of b tells which end was
    // passed. INT64_MAX plus 1 stays INT64_MAX, and INT64_MIN plus -1 stays INT64_MIN.
    return b > 0 ? INT64_MAX : INT64_MIN;
}

// Hashing the text once here lets a loop over many hours make a Dice for each without reading the
// text again.
Dice::Purpose::Purpose(std::string_view purpose) : mix(Mix(TextHash(purpose))) {}

// Equal arguments give an equal series of rolls, so the order in which a caller draws is part of
// the outcome. An extra draw in the middle shifts all that follow from the same Dice.
Dice::Dice(std::uint64_t seed, std::uint64_t moment, Purpose purpose)
    : state(Mix(seed ^ Mix(moment) ^ purpose.mix)) {}

std::uint64_t Dice::Next() { return state = Mix(state); }

// Both ends are included: In(0, 30) takes the remainder by 31 and gives 0 to 30. When the range is
// empty or a single value, low comes back and no roll is used up.
std::int64_t Dice::In(std::int64_t low, std::int64_t high) {
    if (high <= low) return low;
    return low + static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(high - low + 1));
}

// The top 53 bits, all that a double can hold exactly, are scaled into the range from 0 up to but
// not including 1. A chance of 0 therefore never succeeds and a chance of 1 always does, and each
// uses up one roll.
bool Dice::Chance(double p) { return static_cast<double>(Next() >> 11) * 0x1.0p-53 < p; }

// The rules are built from settings, and meta from both. Members are initialized in the order in
// which the class declares them, so that order must stay settings, rules, meta.
World::World(const Call& call)
    : call(call),
      settings(call.services.OperatorFile("clans.json")),
      rules(RulesOf(settings)),
      meta(MetaOf(rules, settings)) {
    const engine::CostScope cost("clan world: load");
    // Null until the first Save, in which case no kept rows can match and the clans are read from
    // the table.
    version = call.database.Value("SELECT value FROM clanWorld WHERE name = 'version'");
    if (!version.IsNull()) {
        const std::lock_guard hold(keptLock);
        const auto found = Kept().find(&call.services);
        if (found != Kept().end() && found->second.database == call.services.folder &&
            found->second.version == version) {
            // Moved out and erased under the lock, so two calls never work on the same rows. If
            // this call fails they are simply gone, and the next one loads from the database.
            rows = std::move(found->second.rows);
            Kept().erase(found);
            return;
        }
    }
    for (const Json& row : call.database.Rows("SELECT id, record FROM clans ORDER BY id")) {
        clans[row["id"].AsString()] = Json::Parse(row["record"].AsString());
        // The text as stored is remembered, so that Save can tell a changed clan by comparing it
        // with a fresh dump.
        rows.loadedClans[row["id"].AsString()] = row["record"].AsString();
    }
}

void World::CatchUp() {
    const engine::CostScope cost("clan world: catch up");
    const Json stored = call.database.Value("SELECT value FROM clanWorld WHERE name = 'seed'");
    // A new world has no past to play: Seed stores the present hour as its last tick.
    if (stored.IsNull()) return Seed();
    seed = static_cast<std::uint64_t>(stored.AsInt64());
    const std::int64_t last =
        call.database.Value("SELECT value FROM clanWorld WHERE name = 'tick'").AsInt64();
    const std::int64_t now = Tick();
    // Nothing to do within an hour already played, nor when the clock has gone back. This also
    // spares such calls from loading the cooks.
    if (now <= last) return;
    if (!rows.hasEveryBot) {
        for (const Json& row : call.database.Rows(
                 "SELECT player, isBot, name, record FROM clanMembers WHERE isBot = 1 AND clan != "
                 "''")) {
            // A member already in memory may carry changes that the table does not have yet, and
            // adopting the row would overwrite them.
            if (!members.contains(row["player"].AsString())) Adopt(row);
        }
        rows.hasEveryBot = true;
    }
    // Limits how much one call has to play. With last at 100, now at 1000 and the fallback of 336,
    // play starts at max(101, 665) and covers the ticks 665 to 1000. The ticks 101 to 664 are
    // skipped for good, because the stored tick moves on to 1000.
    const std::int64_t longest = Rule("catchUpTicks").AsInt64(336);
    Play(std::max(last + 1, now - longest + 1), now);
    call.database.Run("UPDATE clanWorld SET value = ?1 WHERE name = 'tick'", {now});
}

// Fills an empty world with clans of simulated cooks. A seed in the operator's settings is
// preferred to the one in the rules, and the one chosen is stored, so later changes to either do
// not affect a world that exists.
void World::Seed() {
    const Json& chosen = settings["seed"];
    seed =
        static_cast<std::uint64_t>(chosen.IsInteger() ? chosen.AsInt64() : Rule("seed").AsInt64());
    // Has to run before the first NextId, which would create the nextId row itself and make this
    // insert collide with it.
    call.database.Run("INSERT INTO clanWorld VALUES ('seed', ?1), ('tick', ?2), ('nextId', 1)",
                      {static_cast<std::int64_t>(seed), Tick()});
    const Json locations = ServicesContent("Locations", "[{\"id\": 1}]");
    const Json& emblems = Rule("emblems");
    const std::int64_t count = Rule("simulatedClans").AsInt64(0);
    for (std::int64_t index = 0; index < count; ++index) {
        // One Dice for each clan, keyed by its index, so the draws made for one clan do not
        // disturb the next.
        Dice dice(seed, index, "clan");
        const Json& names = Names("clans");
        // Names are used in turn and start over when there are more clans than names, so a name
        // does not identify a clan.
        Json& clan = NewClan(names.Items().at(index % names.Size()).AsString(), "");
        // Each fourth clan, at index 3, 7, 11 and so on, is made Close.
        clan["Type"] = index % 4 == 3 ? static_cast<int>(ClanType::Close) : 0;
        clan["Location"] = dice.Pick(locations)["id"];
        clan["MinRequiredScore"] = dice.Pick(Rule("minRequiredScores"));
        clan["Description"] = "";
        if (emblems.IsObject()) {
            clan["Emblem"] = Json::Object({{"IconSprite", dice.Pick(emblems["icons"])},
                                           {"BackgroundSprite", dice.Pick(emblems["backgrounds"])}})
                                 .Dump();
        }
        const std::int64_t size = dice.In(Rule("membersPerClan"));
        // Checks for room as well as size, since Join throws when the clan is full.
        for (std::int64_t seat = 0; seat < size && HasRoom(clan); ++seat) {
            Member& bot = MemberOf(NextId("bot-"));
            bot.isBot = true;
            bot.name = dice.Pick(Names("bots")).AsString();
            const std::int64_t score = dice.In(Rule("memberScore"));
            // The first seat leads, which makes the clan bot-led and lets it answer requests by
            // itself.
            Join(clan, bot.player, seat == 0 ? kLeaderRole : kMemberRole);
            // After the join, which starts a member's counters in a clan at nothing.
            bot.record["Scores"] = Json::Object(
                {{kTrophies, score}, {kClanTrophies, score / 2}, {kHelpSent, dice.In(0, 30)}});
            // Adds the same half that the cook received as clan trophies, so the clan's score
            // begins as the sum of its members' shares.
            AddScore(clan["Scores"], kTrophies, score / 2);
        }
    }
}

// The hours are played as they always were, hour by hour and cook by cook, but what the cooks win
// is added up on the side and written to their records once, so that a world asked after two
// weeks catches up as fast as one asked after a day.
void World::Play(std::int64_t first, std::int64_t last) {
    if (last < first) return;
    const std::int64_t tickSeconds = Rule("tickSeconds").AsInt64(3600);
    const double activeChance = Rule("activeChance").AsDouble();
    const double helpChance = Rule("helpChance").AsDouble();
    const Json& trophiesPerTick = Rule("trophiesPerTick");
    std::optional<std::pair<std::int64_t, std::int64_t>> won;  // read once there is a cook

    std::map<Json*, ClanTally> tallies;
    std::vector<Cook> cooks;
    std::vector<Cook*> played;  // in the order in which they first played
    // Copies the scores of every cook in a clan into running sums. Players, and cooks without a
    // clan, are left out. It appends to the lists, so they must be empty when it runs.
    const auto gather = [&] {
        for (auto& [player, member] : members) {
            Json* clan = FindClan(member.record["ClanId"].AsString());
            if (!member.isBot || clan == nullptr) continue;
            auto [tally, isNew] = tallies.try_emplace(clan, ClanTally{});
            // Read only for the first cook of a clan; the others share the tally through their
            // pointers.
            if (isNew) tally->second.trophies = (*clan)["Scores"][kTrophies].AsInt64();
            const Json& scores = member.record["Scores"];
            cooks.push_back({.member = &member,
                             .clan = clan,
                             .tally = &tally->second,
                             .purpose = Dice::Purpose(player),
                             .trophies = scores[kTrophies].AsInt64(),
                             .clanTrophies = scores[kClanTrophies].AsInt64(),
                             .helpSent = scores[kHelpSent].AsInt64()});
        }
        if (!cooks.empty() && !won) {
            won.emplace(trophiesPerTick.Items().at(0).AsInt64(),
                        trophiesPerTick.Items().at(1).AsInt64());
        }
    };
    // Puts the sums back into the records. Only clans that won and cooks that played are written,
    // which keeps the text of the others as it was and spares Save from storing them.
    const auto write = [&] {
        for (auto& [clan, tally] : tallies)
            if (tally.hasWon) (*clan)["Scores"][kTrophies] = tally.trophies;
        for (Cook* cook : played) {
            Member& member = *cook->member;
            // Set by hand because the member is reached by pointer here and not through MemberOf.
            // Without it Save would pass over what the cook has won.
            member.isTouched = true;
            Json& scores = member.record["Scores"];
            scores[kTrophies] = cook->trophies;
            scores[kClanTrophies] = cook->clanTrophies;
            // Leaves the help counter alone unless it has grown.
            if (cook->hasHelped) scores[kHelpSent] = cook->helpSent;
            member.record["LastActiveAt"] = cook->lastActive;
            (*cook->clan)["MemberLastActiveStamp"][member.player] = cook->lastActive;
        }
        // Cooks point into the tallies, and played points into cooks, so all three are dropped
        // together.
        tallies.clear();
        cooks.clear();
        played.clear();
    };
    gather();

    // What waits for an answer is answered in the first hour that finds it due. Only a clan led
    // by a simulated cook answers, and no clan changes its leader while the hours play.
    const std::vector<Json> due = call.database.Rows(
        "SELECT answerAt, record FROM clanRequests WHERE response = -1 AND answerAt <= ?1 ORDER "
        "BY answerAt, id",
        {std::max(first * tickSeconds, last * tickSeconds)});
    // Only moves forward, which works because the list is sorted by answerAt.
    std::size_t nextDue = 0;

    // The clans that players lead, which simulated cooks ask to join.
    struct Asked {
        Json* clan;
        std::string id;
        Dice::Purpose purpose;
        // Empty until the first applicant turns up, so a clan that gets none costs no query.
        std::optional<std::int64_t> pending;
    };
    std::vector<Asked> asked;
    for (Json* clan : Clans()) {
        const std::string id = (*clan)["Id"].AsString();
        // Bot-led clans are left out here; so are clans that take no requests or are Private.
        if (IsBotLed(id) || !(*clan)["CanRequest"].AsBool() ||
            (*clan)["Type"].AsInt() == static_cast<int>(ClanType::Private)) {
            continue;
        }
        // The prefix sets these rolls apart from those keyed by the bare id.
        asked.push_back({clan, id, Dice::Purpose("applicant " + id), std::nullopt});
    }
    const double applicantChance = Rule("applicantChance").AsDouble();
    const std::int64_t mostPending = Rule("pendingApplicants").AsInt64(3);

    // Within an hour the cooks play first, then requests are answered, then new applicants ask.
    for (std::int64_t tick = first; tick <= last; ++tick) {
        const std::int64_t start = tick * tickSeconds;
        for (Cook& cook : cooks) {
            Dice dice(seed, tick, cook.purpose);
            if (!dice.Chance(activeChance)) continue;
            // The list keeps pointers into cooks, so cooks must not grow between one gather and
            // the next write.
            if (!std::exchange(cook.hasPlayed, true)) played.push_back(&cook);
            const std::int64_t trophies = dice.In(won->first, won->second);
            cook.trophies = SaturatedAdd(cook.trophies, trophies);
            cook.clanTrophies = SaturatedAdd(cook.clanTrophies, trophies);
            cook.tally->trophies = SaturatedAdd(cook.tally->trophies, trophies);
            cook.tally->hasWon = true;
            if (dice.Chance(helpChance)) {
                cook.helpSent = SaturatedAdd(cook.helpSent, 1);
                cook.hasHelped = true;
            }
            cook.lastActive = start + dice.In(0, tickSeconds - 1);
        }
        bool hasJoined = false;
        // A request is taken up in the first hour that starts at or after its time. With hours of
        // 3600 seconds, one due at 7300 waits past tick 2, which starts at 7200, and is handled in
        // tick 3, at 10800.
        for (; nextDue < due.size() && due[nextDue]["answerAt"].AsInt64() <= start; ++nextDue) {
            if (AnswerAsLeader(Json::Parse(due[nextDue]["record"].AsString()), tick))
                hasJoined = true;
        }
        if (hasJoined) {  // a cook who came in plays from the next hour on
            // Must come before gather, which reads the scores from the records again and would
            // otherwise lose all that was won so far.
            write();
            gather();
        }
        for (Asked& clan : asked) {
            Dice dice(seed, tick, clan.purpose);
            if (!dice.Chance(applicantChance)) continue;
            // Counted from the table once and then kept up by the increment below.
            if (!clan.pending)
                clan.pending = static_cast<std::int64_t>(RequestsOf(clan.id, true).size());
            if (*clan.pending >= mostPending) continue;
            // The applicant is in no clan yet, so gather does not count it among the cooks.
            Member& bot = MemberOf(NextId("bot-"));
            bot.isBot = true;
            bot.name = dice.Pick(Names("bots")).AsString();
            // Raised to the clan's required score if the roll falls short, so that each applicant
            // qualifies.
            bot.record["Scores"] =
                Json::Object({{kTrophies, std::max((*clan.clan)["MinRequiredScore"].AsInt64(),
                                                   dice.In(Rule("applicantScore")))}});
            SaveRequest(NewRequest(*clan.clan, bot.player, bot.name));
            ++*clan.pending;
        }
    }
    write();
}

// Takes the request by value because Answer changes it. The result is true only when someone
// joined, which is what tells Play to gather its cooks again; a declined request gives false too.
bool World::AnswerAsLeader(Json request, std::int64_t tick) {
    Json* clan = FindClan(request["ClanId"].AsString());
    // The clan may be gone or have passed to a player since the request was saved. The request is
    // then left as it is.
    if (clan == nullptr || !IsBotLed((*clan)["Id"].AsString())) return false;
    Dice dice(seed, tick, request["Id"].AsString());
    const std::string applicant = request["PlayerId"].AsString();
    // An applicant who found another clan while waiting is declined, so that Join does not pull
    // them out of it.
    const bool accepts = dice.Chance(Rule("acceptChance").AsDouble()) && HasRoom(*clan) &&
                         MemberOf(applicant).record["ClanId"].AsString().empty();
    std::string leader;
    for (const auto& [id, role] : (*clan)["MemberRoleMapping"].Members())
        if (role.AsInt() == kLeaderRole) leader = id;
    if (accepts) Join(*clan, applicant, kMemberRole);
    Answer(request, accepts ? Response::Accepted : Response::Declined, leader);
    return accepts;
}

// False for an unknown clan or one without a leader. It may load the leader from the database,
// since MemberOf does so for anyone not in memory.
bool World::IsBotLed(const std::string& clanId) {
    const Json* clan = FindClan(clanId);
    if (clan == nullptr) return false;
    for (const auto& [player, role] : (*clan)["MemberRoleMapping"].Members()) {
        if (role.AsInt() == kLeaderRole) return MemberOf(player).isBot;
    }
    return false;
}

void World::Save() {
    const engine::CostScope cost("clan world: save");
    bool hasChanged = false;
    for (const auto& [id, clan] : clans) {
        std::string text = clan.Dump();
        std::string& loaded = rows.loadedClans[id];
        // An unchanged clan costs a dump but no write.
        if (loaded == text) continue;
        call.database.Run("REPLACE INTO clans VALUES (?1, ?2, ?3)", {id, clan["Name"], text});
        loaded = std::move(text);
        hasChanged = true;
    }
    for (const std::string& id : removedClans) {
        call.database.Run("DELETE FROM clans WHERE id = ?1", {id});
        // Moves the requests away from -1, so that nothing waits on a clan that no longer exists.
        call.database.Run("UPDATE clanRequests SET response = 2 WHERE clan = ?1", {id});
        rows.loadedClans.erase(id);
        hasChanged = true;
    }
    removedClans.clear();
    for (auto& [player, member] : members) {
        // MemberOf marks a member on mere lookup, so the flag only says that a comparison is worth
        // making. The text decides whether a row is written.
        if (!std::exchange(member.isTouched, false)) continue;
        const std::string record = member.record.Dump();
        // The name has its own column outside the record, so it is joined on here to make a rename
        // count as a change. Adopt builds its text the same way, and the two must stay alike.
        std::string text = record + member.name;
        std::string& loaded = rows.loadedMembers[player];
        if (loaded == text) continue;
        call.database.Run(
            "REPLACE INTO clanMembers VALUES (?1, ?2, ?3, ?4, ?5)",
            {player, member.record["ClanId"], member.isBot ? 1 : 0, member.name, record});
        loaded = std::move(text);
        hasChanged = true;
    }
    // When nothing changed the version stays, so rows kept under it remain good. The first Save
    // sets one in any case.
    if (hasChanged || version.IsNull()) {
        std::int64_t mark = 0;
        // A random mark is very unlikely to repeat an earlier one, so rows kept under an old
        // version do not match by chance.
        std::memcpy(&mark, Random::SecureBytes(sizeof mark).data(), sizeof mark);
        version = mark;
        call.database.Run("REPLACE INTO clanWorld VALUES ('version', ?1)", {version});
    }
    // What is in memory is now what the transaction stores.
    auto kept =
        std::make_shared<KeptWorld>(KeptWorld{call.services.folder, version, std::move(rows)});
    // The rows now belong to the kept world, so Save has to be the last thing done with this
    // World.
    rows = {};
    // The callback holds this address and the shared rows but not the World, which may be gone by
    // the time of the commit.
    Services* const services = &call.services;
    Database::AfterCommit([services, kept] {
        const std::lock_guard hold(keptLock);
        Kept()[services] = std::move(*kept);
    });
}

// Null for an unknown or empty id, so it also answers whether a member's ClanId still leads to a
// clan. Do not hold the pointer across a Leave, which erases a clan that becomes empty.
Json* World::FindClan(const std::string& id) {
    const auto found = clans.find(id);
    return found == clans.end() ? nullptr : &found->second;
}

std::vector<Json*> World::Clans() {
    std::vector<Json*> all;
    for (auto& [id, clan] : clans) all.push_back(&clan);
    return all;
}

// Looks in memory, then in the table, and otherwise makes a fresh membership. Looking up an
// unknown player thus adds a row at the next Save.
Member& World::MemberOf(const std::string& player) {
    const auto found = members.find(player);
    if (found != members.end()) {
        found->second.isTouched = true;
        return found->second;
    }
    const Json row = call.database.Row(
        "SELECT player, isBot, name, record FROM clanMembers WHERE player = ?1", {player});
    if (!row.IsNull()) {
        Member& member = Adopt(row);
        member.isTouched = true;
        return member;
    }
    Member& member = members[player];
    member.player = player;
    member.isTouched = true;
    member.record = NewMembership(player, Now());
    return member;
}

// Loads a row without marking it as touched, so cooks read in bulk are not dumped again by Save
// unless something reaches for them. It replaces a member already in memory, so callers check for
// one first.
Member& World::Adopt(const Json& row) {
    const std::string& stored = row["record"].AsString();
    Member& member = members[row["player"].AsString()];
    member.player = row["player"].AsString();
    member.isBot = row["isBot"].AsInt() == 1;
    member.name = row["name"].AsString();
    member.record = Json::Parse(stored);
    rows.loadedMembers[member.player] = stored + member.name;
    return member;
}

// Follows the clan's own role mapping, in its order, and loads whoever is missing. An unknown clan
// gives an empty list.
std::vector<Member*> World::MembersOf(const std::string& clanId) {
    std::vector<Member*> found;
    if (const Json* clan = FindClan(clanId)) {
        for (const auto& [player, role] : (*clan)["MemberRoleMapping"].Members())
            found.push_back(&MemberOf(player));
    }
    return found;
}

// Never returns without a clan: a caller in none gets the kNotInClan fault, so handlers need no
// check of their own.
Json& World::CallersClan() {
    Json* clan = FindClan(MemberOf(call.player).record["ClanId"].AsString());
    if (clan == nullptr) throw Fault{kNotInClan, "The player is in no clan."};
    return *clan;
}

// Starts without members, even though a founder is named, so the caller has to Join the leader.
// The reference returned is to the clan in the world, not to a copy.
Json& World::NewClan(const std::string& name, const std::string& founder) {
    const std::string id = NextId("clan-");
    Json clan = Entity(id, founder, Now());
    for (auto [key, value] : std::initializer_list<std::pair<const char*, Json>>{
             {"Name", name},
             {"Description", ""},
             {"Emblem", ""},
             {"Type", 0},
             {"MinRequiredScore", 0},
             {"Location", 1},
             {"Language", "0"},
             {"CanJoin", true},
             {"CanRequest", true},
             {"MaxMemberCount", 0},
             {"IsAutoCreated", false},
             {"ClanLevel", 1},
             {"MemberLastActiveStamp", Json::Object()},
             {"MemberRoleMapping", Json::Object()},
             {"Scores", Json::Object({{kTrophies, 0}})},
             {"MemberCount", 0}}) {
        clan[key] = value;
    }
    return clans[id] = clan;
}

void World::Join(Json& clan, const std::string& player, int role) {
    const std::string clanId = clan["Id"].AsString();
    Member& member = MemberOf(player);
    // Joining one's own clan again changes nothing, not even the role.
    if (member.record["ClanId"].AsString() == clanId) return;
    // Checked before Leave, so that a player refused by a full clan keeps the old one.
    if (!HasRoom(clan)) throw Fault{kClanFull, "The clan is full."};
    // Clears the old role, dates and clan counters, and so must come before the new ones are set.
    Leave(player);
    const std::int64_t now = Now();
    Json& record = member.record;
    record["ClanId"] = clanId;
    record["RoleId"] = role;
    record["JoinedSince"] = now;
    record["LeaderSince"] = role == kLeaderRole ? now : 0;
    record["IsJoinedClanPreviously"] = true;
    record["LastActiveAt"] = now;
    clan["MemberRoleMapping"][player] = role;
    clan["MemberLastActiveStamp"][player] = now;
    // Taken from the mapping instead of counted up, so the two cannot drift apart.
    clan["MemberCount"] = static_cast<int>(clan["MemberRoleMapping"].Size());
    clan["LastModifyTime"] = now;
}

void World::Leave(const std::string& player) {
    Member& member = MemberOf(player);
    Json* clan = FindClan(member.record["ClanId"].AsString());
    // Read before ResetClanData, which sets the role to zero.
    const bool wasLeader = member.record["RoleId"].AsInt() == kLeaderRole;
    ResetClanData(member.record);
    // No clan to update: the player was in none, or it no longer exists.
    if (clan == nullptr) return;
    (*clan)["MemberRoleMapping"].Remove(player);
    (*clan)["MemberLastActiveStamp"].Remove(player);
    (*clan)["MemberCount"] = static_cast<int>((*clan)["MemberRoleMapping"].Size());
    if ((*clan)["MemberRoleMapping"].Size() == 0) {
        // Noted before the erase, since Save finds clans to delete only through this list.
        removedClans.push_back((*clan)["Id"].AsString());
        clans.erase((*clan)["Id"].AsString());
        return;
    }
    if (!wasLeader) return;
    // The longest-standing member leads next.
    Member* next = nullptr;
    // The one who left is already out of the mapping and cannot be picked. Only a strictly earlier
    // date replaces the choice, so of two who joined at the same moment the first in the mapping
    // leads.
    for (Member* other : MembersOf((*clan)["Id"].AsString())) {
        if (next == nullptr ||
            other->record["JoinedSince"].AsInt64() < next->record["JoinedSince"].AsInt64())
            next = other;
    }
    // The role is kept twice, in the member's record and in the clan's mapping, and both have to
    // change together.
    next->record["RoleId"] = kLeaderRole;
    next->record["LeaderSince"] = Now();
    (*clan)["MemberRoleMapping"][next->player] = kLeaderRole;
}

std::int64_t World::Capacity(const Json& clan) const {
    // The clan's MaxMemberCount is an addition to the common limit: 10 on top of 50 gives room for
    // 60. The sum is made in 64 bits and then capped, since the common limit may already be
    // INT_MAX.
    return std::min<std::int64_t>(
        INT_MAX, clan["MaxMemberCount"].AsInt64() + meta["MaxClanMembers"].AsInt64(INT_MAX));
}

bool World::HasRoom(const Json& clan) const {
    return static_cast<std::int64_t>(clan["MemberRoleMapping"].Size()) < Capacity(clan);
}

// Returns whichever role the player holds in this clan, not just the leader's, and -1 if their
// record names another clan.
int World::LeaderRole(const std::string& clanId, const std::string& player) {
    const Json& record = MemberOf(player).record;
    return record["ClanId"].AsString() == clanId ? record["RoleId"].AsInt() : -1;
}

// Takes the higher of the two sources, so a score known to only one of them still counts.
std::int64_t World::ScoreOf(const std::string& player) const {
    std::string scoreId = meta["MinScoreId"].AsString();
    if (scoreId.empty()) scoreId = "Subscribers";
    // The game reports it as a multi-tenant score; a statistic of that name counts too.
    const std::int64_t reported =
        PlayerRecordOf(call.database, player)["Scores"][scoreId].AsInt64();
    const std::int64_t statistic =
        call.database
            .Value("SELECT value FROM statistics WHERE player = ?1 AND name = ?2",
                   {player, scoreId})
            .AsInt64();
    return std::max(reported, statistic);
}

// Being const, it looks for cooks only among the members in memory. For the rest the name in the
// player record comes first, then the display name, then "Guest".
std::string World::NameOf(const std::string& player) const {
    if (const auto found = members.find(player); found != members.end() && found->second.isBot)
        return found->second.name;
    const Json record = PlayerRecordOf(call.database, player);
    if (!record["Name"].AsString().empty()) return record["Name"].AsString();
    return call.database.Value("SELECT displayName FROM players WHERE id = ?1", {player})
        .AsString("Guest");
}

// Uses up an id but stores nothing; the request exists only once SaveRequest has run.
Json World::NewRequest(const Json& clan, const std::string& player, const std::string& name) {
    const std::string id = NextId("request-");
    Json request = Entity(id, player, Now());
    request["PlayerId"] = player;
    request["PlayerName"] = name;
    request["ClanId"] = clan["Id"];
    request["Type"] = 0;
    request["Response"] = static_cast<int>(Response::Pending);
    request["RespondedBy"] = "";
    request["ThirdPartyData"] = Json::Object();
    return request;
}

// With pendingOnly false the second condition holds for every row. REPLACE gives a row a new
// rowid, so the order is that of the last save, and an answered request moves behind older ones.
std::vector<Json> World::RequestsOf(const std::string& clanId, bool pendingOnly) {
    std::vector<Json> found;
    for (const Json& row : call.database.Rows(
             "SELECT record FROM clanRequests WHERE clan = ?1 AND (response = -1 OR ?2 = 0) ORDER "
             "BY rowid",
             {clanId, pendingOnly ? 1 : 0})) {
        found.push_back(Json::Parse(row["record"].AsString()));
    }
    return found;
}

std::optional<Json> World::FindRequest(const std::string& id) {
    const Json row = call.database.Value("SELECT record FROM clanRequests WHERE id = ?1", {id});
    if (row.IsNull()) return std::nullopt;
    return Json::Parse(row.AsString());
}

void World::SaveRequest(const Json& request) {
    // Clans led by players keep this value, so the simulation never takes up their requests.
    std::int64_t answerAt = INT64_MAX;
    if (IsBotLed(request["ClanId"].AsString())) {
        // The moment is fixed at 0, so the delay depends only on the seed and the request's id.
        Dice dice(seed, 0, request["Id"].AsString());
        answerAt = request["CreatedTime"].AsInt64() + dice.In(Rule("answerAfterSeconds"));
    }
    const Json stored =
        call.database.Value("SELECT answerAt FROM clanRequests WHERE id = ?1", {request["Id"]});
    // A request saved again keeps its first answer time, even if the clan's leadership has changed
    // since.
    if (!stored.IsNull()) answerAt = stored.AsInt64();
    call.database.Run("REPLACE INTO clanRequests VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                      {request["Id"], request["ClanId"], request["PlayerId"], request["Response"],
                       answerAt, request.Dump()});
}

void World::Answer(Json& request, Response response, const std::string& by) {
    request["Response"] = static_cast<int>(response);
    request["RespondedBy"] = by;
    request["LastModifyTime"] = Now();
    request["LastModifiedBy"] = by;
    // Also brings the response column up to date, which takes the request off the pending list.
    SaveRequest(request);
}

const Json& World::Rule(std::string_view name) const { return rules[name]; }

// Returns the part of the score that has not been counted before. With a score of 30 and claims a:
// 10 and b: 15, where a was claimed earlier, it gives 20: b's 15 and the 5 that no claim names.
std::int64_t World::Unclaimed(const Call& inputs, std::int64_t score) {
    const Json& claims = inputs.body["claims"];
    if (claims.IsNull()) return score;
    if (!claims.IsObject() || claims.Size() > Call::kLongestList)
        throw Fault{kInvalidInput, "claims must be a short object."};
    std::int64_t named = 0, counted = score;
    for (const auto& [claim, trophies] : claims.Members()) {
        if (claim.empty() || claim.size() > Call::kLongestText || !trophies.IsInteger() ||
            trophies.AsInt64() < 0)
            throw Fault{kInvalidInput, "A claim is named and carries trophies."};
        named = SaturatedAdd(named, trophies.AsInt64());
        // The key is player and claim together, so a repeated claim inserts nothing and yields 0.
        // Two players may use the same claim name.
        const int isNew =
            call.database.Run("INSERT OR IGNORE INTO clanTrophyClaims VALUES (?1, ?2, ?3)",
                              {call.player, claim, Now()});
        if (isNew == 0) counted -= trophies.AsInt64();
    }
    // Comes after the inserts, so a refused report leaves no claims behind only if the caller's
    // transaction is rolled back.
    if (named > score) throw Fault{kInvalidInput, "The claims carry more than the score."};
    return counted;
}

// Lets trophies in at a limited pace: room refills by the minute up to a maximum, and each report
// uses some of it up. One that does not fit is refused whole.
void World::SpendTrophyRoom(std::int64_t trophies) {
    const std::int64_t most = Rule("mostTrophiesAtOnce").AsInt64(1000);
    const std::int64_t perMinute = Rule("trophiesPerMinute").AsInt64(200);
    if (trophies < 0 || trophies > most) {
        throw Fault{kInvalidInput, "That is more than one report may carry."};
    }
    const std::int64_t now = Now();
    const Json row = call.database.Row("SELECT trophies, at FROM clanTrophyRoom WHERE player = ?1",
                                       {call.player});
    // A player's first report may use the full room.
    std::int64_t room = most;
    if (!row.IsNull()) {
        // Whole minutes only. With 200 a minute, 150 seconds add 400, and the stored time moves on
        // by 120, so the 30 seconds left over count towards the next minute.
        const std::int64_t minutes = std::max<std::int64_t>(0, now - row["at"].AsInt64()) / 60;
        room = std::min(most, SaturatedAdd(row["trophies"].AsInt64(), minutes * perMinute));
    }
    if (trophies > room) {
        throw Fault{kInvalidInput, "No play since the last report could have won that many."};
    }
    // What is left keeps its minute's start, so that reports within a minute share its room.
    const std::int64_t at =
        row.IsNull() ? now : row["at"].AsInt64() + (now - row["at"].AsInt64()) / 60 * 60;
    call.database.Run("REPLACE INTO clanTrophyRoom VALUES (?1, ?2, ?3)",
                      {call.player, room - trophies, at});
}

// CatchUp comes first so that the handler sees the present hour, and Save comes last so that it
// stores what both have changed. If either throws, Save is skipped and the rows taken from Kept
// are dropped with the World.
Json InWorld(Handler handler, const Call& call) {
    World world(call);
    world.CatchUp();
    Json data = handler(world, call.With(call.body["data"]));
    world.Save();
    return Json::Object({{"data", std::move(data)}, {"error", nullptr}});
}

std::int64_t World::Tick() const {
    // The floor of 1 keeps a zero or negative tickSeconds from dividing by zero or running time
    // backwards.
    return Now() / std::max<std::int64_t>(1, Rule("tickSeconds").AsInt64(3600));
}

// One counter serves all prefixes, so "clan-1" may be followed by "bot-2". It lives in the
// database and not in the kept rows, so numbers carry on correctly whichever rows a call starts
// from.
std::string World::NextId(const char* prefix) {
    const std::int64_t next =
        call.database.Value("SELECT value FROM clanWorld WHERE name = 'nextId'").AsInt64(1);
    call.database.Run("REPLACE INTO clanWorld VALUES ('nextId', ?1)", {next + 1});
    return prefix + std::to_string(next);
}

}  // namespace corvane::services::clans
