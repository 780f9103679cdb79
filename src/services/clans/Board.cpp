// The clans' boards, and the board functions. Inputs are under "data"; who asks is the caller the
// session proves, and the clan is theirs, whatever the payload names, but for the one message
// that a player who left may leave behind.

#include "services/clans/Board.h"

#include <algorithm>
#include <climits>
#include <map>

#include "engine/support/FrameCosts.h"
#include "engine/support/Strings.h"
#include "services/functions/CloudFunction.h"

namespace corvane::services::clans::board {
namespace {

// Stores each clan's messages, requests and rewards as JSON records in SQLite and serves the calls
// that read and change them. A handler runs through InWorld, builds an entry with NewEntry, adds
// its own fields and writes it with Keep; later calls find it through Live or FindEntry. Reading a
// board first lets PlayMates act out the ticks since the last read, so simulated activity is made
// on demand and boardClock remembers how far it got. Player and cook help both end in
// AddHelpInClan, where the registered hooks may refuse it before anything is written.
const Schema schema(R"(
    CREATE TABLE IF NOT EXISTS boardEntries (id TEXT PRIMARY KEY, clan TEXT NOT NULL, player TEXT NOT NULL, type INTEGER NOT NULL, requestType INTEGER NOT NULL, created INTEGER NOT NULL, expiry INTEGER NOT NULL, active INTEGER NOT NULL, record TEXT NOT NULL);
    CREATE INDEX IF NOT EXISTS boardEntriesByClan ON boardEntries (clan, active, expiry);
    CREATE TABLE IF NOT EXISTS boardClock (clan TEXT PRIMARY KEY, tick INTEGER NOT NULL, scannedAt INTEGER NOT NULL);)");

// Caps maxResult whatever the caller asks for: a request for 500 entries is served as 100.
constexpr int kLongestPage = 100;

// HelpHook objects are meant to be statics, and the order in which statics of different source
// files are built is not fixed. A function-local static is built on first use, so a hook can
// register itself however early it runs. The multimap lets several hooks share one request type
// and keeps them in the order they were added.
std::multimap<RequestType, HelpHook::Run>& Hooks() {
    static std::multimap<RequestType, HelpHook::Run> hooks;
    return hooks;
}

/// The board's own rules, unless the operator's `clans.json` has its own under "board".
Json Rules(const World& world) {
    static const Json shipped = ServicesContent("ClanBoard", "{}");
    Json rules = shipped;
    // Overlays one top-level key at a time on a copy, so the shipped rules stay untouched. A
    // setting that is itself an object or array replaces the shipped one whole; nothing inside it
    // is merged.
    for (const auto& [key, value] : world.settings["board"].Members()) rules[key] = value;
    return rules;
}

/// Entries count on their own, so that the world's own ids, and its dice, stay as they were.
std::string NextEntryId(World& world) {
    Database& database = world.call.database;
    // With no counter stored yet the fallback is 1, so the first entry becomes "entry-1" and 2 is
    // written for the next one. An id is used up even if its entry is never kept.
    const std::int64_t next =
        database.Value("SELECT value FROM clanWorld WHERE name = 'nextEntryId'").AsInt64(1);
    database.Run("REPLACE INTO clanWorld VALUES ('nextEntryId', ?1)", {next + 1});
    return "entry-" + std::to_string(next);
}

// Fills in the fields that all entry types share and stores nothing but the id counter; the caller
// adds its own fields and then calls Keep. `at` and `lasts` are in seconds, so an entry made at
// 1000 that lasts 259200 expires at 260200. The saturating sum keeps a huge lifetime from wrapping
// round to a time in the past.
Json NewEntry(World& world, const std::string& clanId, const std::string& player, EntryType type,
              std::int64_t at, std::int64_t lasts) {
    const Json rules = Rules(world);
    return Json::Object({{"Id", NextEntryId(world)},
                         {"CreatedTime", at},
                         {"CreatedBy", player},
                         {"LastModifyTime", at},
                         {"LastModifiedBy", player},
                         {"IsLocked", false},
                         {"ETag", ""},
                         {"TenantId", ""},
                         {"ModuleMappingId", rules["moduleMappingId"].AsInt(0)},
                         {"PartitionKey", clanId},
                         {"GroupId", clanId},
                         {"PlayerId", player},
                         {"ExpiryTime", SaturatedAdd(at, lasts)},
                         {"IsActive", true},
                         {"Type", static_cast<int>(type)}});
}

// The JSON in `record` is what readers get back; the other columns are copies that queries filter
// and sort on, so both must be written together from the same entry. REPLACE drops the row with
// the same id and inserts a new one, which can move it behind others with the same `created` when
// rows are ordered by rowid. Entries without a RequestType store 0.
void Keep(World& world, const Json& entry) {
    world.call.database.Run(
        "REPLACE INTO boardEntries VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
        {entry["Id"], entry["GroupId"], entry["PlayerId"], entry["Type"],
         entry["RequestType"].AsInt(0), entry["CreatedTime"], entry["ExpiryTime"],
         entry["IsActive"].AsBool() ? 1 : 0, entry.Dump()});
}

// The expiry test is strict: an entry with expiry 5000 is still listed at 4999 and gone at 5000.
// Lapsed rows stay in the table and are merely filtered out here.
std::vector<Json> Live(World& world, const std::string& clanId) {
    std::vector<Json> entries;
    for (const Json& row : world.call.database.Rows(
             "SELECT record FROM boardEntries WHERE clan = ?1 AND active = 1 AND expiry > ?2 "
             "ORDER BY created, rowid",
             {clanId, Now()}))
        entries.push_back(Json::Parse(row["record"].AsString()));
    return entries;
}

// Dates the message by `at`, not by the present, so a cook's arrival is shown at the time it
// happened. Its lifetime counts from there too: one dated longer ago than messageSeconds is stored
// but Live does not return it.
Json Message(World& world, const std::string& clanId, const std::string& player, std::int64_t at,
             std::int64_t messageId, std::int64_t messageType, Json body, Json meta) {
    Json entry = NewEntry(world, clanId, player, EntryType::Message, at,
                          Rules(world)["messageSeconds"].AsInt64(259200));
    entry["MessageId"] = messageId;
    entry["MessageType"] = messageType;
    entry["BodyData"] = std::move(body);
    entry["MetaData"] = std::move(meta);
    Keep(world, entry);
    return entry;
}

/// A map of texts, as the game sends and reads it; anything else is refused.
Json TextMap(const Json& given, std::size_t longest) {
    Json map = Json::Object();
    // A missing map counts as an empty one, so senders may leave out bodyData or metaData.
    if (given.IsNull()) return map;
    if (!given.IsObject()) throw Fault{kInvalidInput, "bodyData and metaData must be objects."};
    for (const auto& [key, value] : given.Members()) {
        // Values that are not text are kept as their JSON text, so 5 becomes "5" and true becomes
        // "true". The limit applies to that text and to the key, and counts bytes rather than
        // characters.
        const std::string text = value.IsString() ? value.AsString() : value.Dump();
        if (key.size() > longest || text.size() > longest)
            throw Fault{kInvalidInput, "A message's value is too long."};
        map[key] = text;
    }
    return map;
}

/// A new request of `player` on `clanId`'s board, made at `at`, not yet kept.
Json NewRequest(World& world, const std::string& clanId, const std::string& player,
                RequestType type, int maxHelp, std::int64_t at) {
    Json entry = NewEntry(world, clanId, player, EntryType::Request, at,
                          Rules(world)["requestSeconds"].AsInt64(86400));
    entry["PlayerName"] = world.NameOf(player);
    entry["RequestType"] = static_cast<int>(type);
    // Keeps the wanted number of helpers within 1 to 255: 0 becomes 1 and 300 becomes 255. Without
    // the lower bound a request could be full from the start.
    entry["MaxHelp"] = std::clamp(maxHelp, 1, 255);
    entry["HelpingHands"] = Json::Array();
    return entry;
}

// The same strict comparison as in the SQL of FindEntry, so a request that counts as live here is
// not taken for lapsed there at the same second. It compares with the present, not with the
// simulated moment: during a long catch-up, a request dated further back than its lifetime is
// already lapsed when posted.
bool IsLive(const Json& entry) { return entry["ExpiryTime"].AsInt64() > Now(); }

/// The requests on a clan's board that are still active, lapsed or not, in the board's order, as
/// the cooks see them while they play: read once, and kept up to date with what they post and
/// help, rather than read again at every cook's turn.
class OpenRequests {
public:
    OpenRequests(World& world, const std::string& clanId) {
        // Type 2 is EntryType::Request. Expiry is left out of the query on purpose of use: lapsed
        // requests must be here too, because a new request of the same player has to deactivate
        // them.
        for (const Json& row : world.call.database.Rows(
                 "SELECT record FROM boardEntries WHERE clan = ?1 AND type = 2 AND active = 1 "
                 "ORDER BY created, rowid",
                 {clanId}))
            Kept(Json::Parse(row["record"].AsString()));
    }

    /// The first live request that `cook` may still help.
    const Json* FirstFor(const std::string& cook) const {
        // Walks from the oldest request to the newest. The pointer returned leads into `open` and
        // holds only until the next call of Kept, which erases and inserts.
        for (const Json& entry : open) {
            if (!IsLive(entry) || entry["PlayerId"] == Json(cook)) continue;
            const Json& hands = entry["HelpingHands"];
            // Skips full requests, which stay active on the board until they expire or are
            // replaced. These tests mirror the refusals in AddHelpInClan, so a cook does not spend
            // its turn on a request that would be turned down there.
            if (static_cast<std::int64_t>(hands.Size()) >= entry["MaxHelp"].AsInt64()) continue;
            if (std::ranges::any_of(hands.Items(),
                                    [&](const Json& id) { return id.AsString() == cook; }))
                continue;
            return &entry;
        }
        return nullptr;
    }

    // A lapsed request does not count, so it does not keep its author from asking again.
    bool HasLive(const std::string& player, RequestType type) const {
        return std::ranges::any_of(open, [&](const Json& entry) {
            return entry["PlayerId"] == Json(player) && IsLive(entry) &&
                   entry["RequestType"].AsInt() == static_cast<int>(type);
        });
    }

    /// The player's requests, which a new one of theirs replaces.
    std::vector<Json> Of(const std::string& player) const {
        // Returns copies because the caller passes each one back to Kept, which changes `open`
        // while the loop is running. Requests of both kinds are included, lapsed ones as well.
        std::vector<Json> found;
        for (const Json& entry : open)
            if (entry["PlayerId"] == Json(player)) found.push_back(entry);
        return found;
    }

    /// After `entry` is kept: the board stores it anew, behind the others made at its moment.
    void Kept(const Json& entry) {
        // Removing the entry first makes this serve for new, changed and deactivated entries
        // alike; an inactive one is simply not put back.
        std::erase_if(open, [&](const Json& each) { return each["Id"] == entry["Id"]; });
        if (!entry["IsActive"].AsBool() ||
            entry["Type"].AsInt() != static_cast<int>(EntryType::Request))
            return;
        const std::int64_t created = entry["CreatedTime"].AsInt64();
        // Finds the first entry made later, so the new one lands behind those of the same second,
        // as the table does after a REPLACE. With entries made at 10, 20, 20 and 30, keeping the
        // first 20 again puts it after the second 20 and before 30.
        const auto after = std::ranges::find_if(
            open, [&](const Json& each) { return each["CreatedTime"].AsInt64() > created; });
        open.insert(after, entry);
    }

private:
    // Sorted by CreatedTime, oldest first; Kept is the one place that changes it.
    std::vector<Json> open;
};

/// A cook helps the first open request that they have not helped yet.
void MateHelps(World& world, OpenRequests& open, const Member& member, Dice& dice,
               std::int64_t at) {
    const Json* entry = open.FirstFor(member.player);
    if (entry == nullptr) return;
    try {
        // AddHelp finishes before Kept touches the list, so `entry` is still valid when its id is
        // read. If AddHelp throws, Kept is not reached and the list goes on matching the unchanged
        // request.
        open.Kept(
            AddHelp(world, (*entry)["Id"].AsString(), member.player,
                    Json::Object({{"dataId", static_cast<int>(dice.In(1, 2))}, {"sentTime", at}})));
    } catch (const Fault&) {
        // a quota or a gift that the hooks refused: this cook helps another time
    }
}

/// What the clan's simulated cooks have done on its board since it was last read: they joined,
/// asked for superfans, and helped each other's and the players' requests.
void PlayMates(World& world, const std::string& clanId) {
    const engine::CostScope cost("board: the cooks play");
    const Json rules = Rules(world);
    const std::int64_t now = world.Tick();
    const Json stored =
        world.call.database.Row("SELECT tick, scannedAt FROM boardClock WHERE clan = ?1", {clanId});
    // The clock moves on before anything is played, while `stored` still holds the old values that
    // the rest works from. Early returns below therefore also count the ticks as done, and a clan
    // without cooks builds up no backlog.
    world.call.database.Run("REPLACE INTO boardClock VALUES (?1, ?2, ?3)", {clanId, now, Now()});
    if (stored.IsNull()) return;  // a board starts from the moment it is first read
    // Cooks who came in since the board was last read.
    for (Member* member : world.MembersOf(clanId)) {
        const std::int64_t joined = member->record["JoinedSince"].AsInt64();
        // Takes the joins after the last scan up to now. With a scan at 1000 and the present at
        // 1600, a join at 1000 belongs to the earlier scan and one at 1600 to this one. This runs
        // even when no new tick has begun, since it goes by seconds.
        if (member->isBot && joined > stored["scannedAt"].AsInt64() && joined <= Now()) {
            Message(world, clanId, member->player, joined, rules["joinMessageId"].AsInt64(1),
                    rules["systemMessageType"].AsInt64(1),
                    Json::Object({{"<PlayerName>", member->name}}),
                    Json::Object({{rules["backgroundColorKey"].AsString("bgColor"), "1"}}));
        }
    }
    const std::int64_t longest = world.Rule("catchUpTicks").AsInt64(336);
    // At least one second, because the draw below runs up to tickSeconds - 1 and a setting of 0
    // would give it a negative end.
    const std::int64_t tickSeconds =
        std::max<std::int64_t>(1, world.Rule("tickSeconds").AsInt64(3600));
    const auto seed = static_cast<std::uint64_t>(
        world.call.database.Value("SELECT value FROM clanWorld WHERE name = 'seed'").AsInt64());
    const double requestChance = rules["mateRequestChance"].AsDouble();
    const double helpChance = rules["mateHelpChance"].AsDouble();
    // Nobody comes or goes while they play.
    struct Mate {
        Member* member;
        // Built once for each cook and used again for every tick. With the seed and the tick it
        // sets the cook's dice, so the draws do not hang on which call plays the tick.
        Dice::Purpose purpose;
    };
    std::vector<Mate> mates;
    for (Member* member : world.MembersOf(clanId))
        if (member->isBot) mates.push_back({member, Dice::Purpose("board " + member->player)});
    // Limits the catch-up to the latest `longest` ticks. With 336 allowed and the clock now at
    // 1000, a board last played at 100 starts at 665 and skips the older ticks, while one last
    // played at 990 starts at 991. If the tick is unchanged, `first` lies past `now` and nothing
    // is played.
    const std::int64_t first = std::max(stored["tick"].AsInt64() + 1, now - longest + 1);
    if (mates.empty() || first > now) return;
    OpenRequests open(world, clanId);
    for (std::int64_t tick = first; tick <= now; ++tick) {
        const std::int64_t start = tick * tickSeconds;
        for (const Mate& mate : mates) {
            const std::string& player = mate.member->player;
            Dice dice(seed, tick, mate.purpose);
            // The current tick is still running, so its drawn moment may lie ahead; the limit
            // keeps entries out of the future. A tick starting at 7200 with a draw of 3000 gives
            // 10200, which becomes 9000 if that is the present.
            const std::int64_t at = std::min(start + dice.In(0, tickSeconds - 1), Now());
            // The chance is drawn before the board is looked at, so this draw is made whether or
            // not the cook has a live request. All draws of a turn come from one sequence, so
            // reordering them changes what the cooks do.
            if (dice.Chance(requestChance) && !open.HasLive(player, RequestType::Assistant)) {
                const int maxHelp = static_cast<int>(dice.In(rules["mateMaxHelp"]));
                // What is left here has lapsed or is of the other type, since a live Assistant
                // request would have stopped this branch. Each is switched off in the table and in
                // the list, so that both agree.
                for (Json older : open.Of(player)) {
                    older["IsActive"] = false;
                    Keep(world, older);
                    open.Kept(older);
                }
                const Json request =
                    NewRequest(world, clanId, player, RequestType::Assistant, maxHelp, at);
                Keep(world, request);
                open.Kept(request);
            }
            if (dice.Chance(helpChance)) MateHelps(world, open, *mate.member, dice, at);
        }
    }
}

/// The clan that a message goes to: the caller's own, or the one they left lately, for the
/// message that says so.
std::string MessageClan(World& world, const Call& inputs) {
    std::string own = world.MemberOf(world.call.player).record["ClanId"].AsString();
    std::string named = inputs.OptionalText("groupId");
    if (named.empty() || named == own) {
        // Naming no clan means the caller's own, so a player without one is refused here.
        if (own.empty()) throw Fault{kNotInClan, "The player is in no clan."};
        return own;
    }
    // They may write only to a clan whose board says they joined it and not yet that they left.
    const Json rules = Rules(world);
    const std::int64_t join = rules["joinMessageId"].AsInt64(1);
    const std::int64_t left = rules["leftMessageId"].AsInt64(2);
    // Reads the newest messages first and ignores expiry, so a join message that no longer shows
    // still counts. Other message ids are passed over: join, chat allows the call, while join,
    // chat, left stops at the last one and refuses it.
    for (const Json& row : world.call.database.Rows(
             "SELECT record FROM boardEntries WHERE clan = ?1 AND player = ?2 AND type = 1 "
             "ORDER BY created DESC, rowid DESC",
             {named, world.call.player})) {
        const std::int64_t id = Json::Parse(row["record"].AsString())["MessageId"].AsInt64();
        if (id == join) return named;
        if (id == left) break;
    }
    throw Fault{kNotAllowed, "The player writes only to their own clan's board."};
}

Json GetClanBoard(World& world, const Call& inputs) {
    const std::string clanId = world.CallersClan()["Id"].AsString();
    // Must come before Live, or the answer would lack what the cooks did since the last read.
    PlayMates(world, clanId);
    const int most = std::min(inputs.Number("maxResult", 1, 50), kLongestPage);
    std::vector<Json> entries = Live(world, clanId);
    // The list runs oldest first, so cutting the front keeps the newest: of 60 entries with a
    // limit of 50, the first 10 go and the order stays.
    if (entries.size() > static_cast<std::size_t>(most))
        entries.erase(entries.begin(), entries.end() - most);
    return Json::Object(
        {{"input", Json::Object({{"maxResult", most}})}, {"data", ArrayOf(entries)}});
}

Json SendMessage(World& world, const Call& inputs) {
    const std::string clanId = MessageClan(world, inputs);
    const std::size_t longest = Rules(world)["longestBody"].AsInt(200);
    Json body = TextMap(inputs.body["bodyData"], longest);
    // Others see the caller's own name, whatever the payload says.
    for (const char* key : {"<PlayerName>", "[Player Name]", "<Player Name>"})
        if (body.Contains(key)) body[key] = world.NameOf(world.call.player);
    const int messageId = inputs.Number("messageId", 1);
    const int messageType = inputs.Number("messageType", 1);
    // metaData is checked while the arguments are evaluated, before Message runs, so a bad map is
    // refused before an entry is made.
    return Message(world, clanId, world.call.player, Now(), messageId, messageType, std::move(body),
                   TextMap(inputs.body["metaData"], longest));
}

RequestType TypeIn(const Call& inputs, RequestType wanted) {
    // A call without a type reads as 0, which is RequestType::None and fits neither function, so
    // the payload has to state the type that the function's name implies.
    if (inputs.Number("type", 0, 0) != static_cast<int>(wanted))
        throw Fault{kInvalidInput, "type does not fit this function."};
    return wanted;
}

Json RequestFor(World& world, const Call& inputs, RequestType wanted) {
    TypeIn(inputs, wanted);
    world.CallersClan();
    const int most = Rules(world)["mostHelp"].AsInt(10);
    // The operator's limit lowers a larger wish instead of refusing it: 25 asked with a limit of
    // 10 posts a request for 10.
    const int maxHelp = std::min(inputs.Number("maxHelp", 1, 1), most);
    return PostRequest(world, world.call.player, wanted, maxHelp);
}

Json HelpFor(World& world, const Call& inputs, RequestType wanted) {
    TypeIn(inputs, wanted);
    const std::string id = inputs.Text("id");
    world.CallersClan();
    const auto entry =
        FindEntry(world, world.MemberOf(world.call.player).record["ClanId"].AsString(), id);
    // AddHelp takes help for any request type and picks the hooks by the type stored in the entry.
    // This check keeps a life from being sent through the superfan function and the other way
    // round.
    if (!entry || (*entry)["RequestType"].AsInt() != static_cast<int>(wanted))
        throw Fault{kNoSuchClan, "There is no such request on the clan's board."};
    Json given = Json::Object();
    // Passed on only when given, so that a hook can tell a missing dataId from 0.
    if (inputs.body.Contains("dataId")) given["dataId"] = inputs.Number("dataId", 0);
    return AddHelp(world, id, world.call.player, given);
}

Json SendReward(World& world, const Call& inputs) {
    const std::string clanId = world.CallersClan()["Id"].AsString();
    Json entry = NewEntry(world, clanId, world.call.player, EntryType::Rewards, Now(),
                          Rules(world)["rewardSeconds"].AsInt64(172800));
    entry["PlayerName"] = world.NameOf(world.call.player);
    // An empty SpecificCollector leaves the reward open to the whole clan, and without
    // maxCollector the limit is INT_MAX, in effect none. ClaimReward reads both that way.
    entry["RewardsInfo"] =
        Json::Object({{"RewardId", inputs.Number("rewardId", 1)},
                      {"MaxCollector", inputs.Number("maxCollector", 1, INT_MAX)},
                      {"CollectedBy", Json::Array()},
                      {"SpecificCollector", ArrayOf(inputs.Texts("specificPlayers"))}});
    entry["HelpingHands"] = Json::Array();
    Keep(world, entry);
    return entry;
}

Json ClaimReward(World& world, const Call& inputs) {
    const std::string clanId = world.CallersClan()["Id"].AsString();
    auto entry = FindEntry(world, clanId, inputs.Text("id"));
    if (!entry || (*entry)["Type"].AsInt() != static_cast<int>(EntryType::Rewards))
        throw Fault{kNoSuchClan, "There is no such reward on the clan's board."};
    // A reference into the entry, so the Push below changes the record that Keep then writes.
    Json& info = (*entry)["RewardsInfo"];
    const std::string player = world.call.player;
    const auto has = [&](const Json& list) {
        return std::ranges::any_of(list.Items(),
                                   [&](const Json& id) { return id.AsString() == player; });
    };
    if (info["SpecificCollector"].Size() > 0 && !has(info["SpecificCollector"]))
        throw Fault{kNotAllowed, "This reward is for other players."};
    if (has(info["CollectedBy"])) throw Fault{kNotAllowed, "The reward has been collected."};
    // Compares the count before this player is added: with MaxCollector 3, the third claim finds 2
    // and passes, the fourth finds 3 and is refused. The reward itself stays listed until it
    // expires.
    if (static_cast<std::int64_t>(info["CollectedBy"].Size()) >=
        info["MaxCollector"].AsInt64(INT_MAX))
        throw Fault{kNotAllowed, "Nobody more may collect this reward."};
    info["CollectedBy"].Push(player);
    Keep(world, *entry);
    return *entry;
}

// bind_front fixes the handler as InWorld's first argument and leaves the call to be supplied
// later. The small lambdas fix the request type, so one handler serves both lives and superfans.
const CloudFunction functions[] = {
    {"GetClanBoard", std::bind_front(&InWorld, &GetClanBoard)},
    {"SendMessageToClan", std::bind_front(&InWorld, &SendMessage)},
    {"ClanBoosterUse", std::bind_front(&InWorld, &SendMessage)},
    {"RequestLifeToClan",
     std::bind_front(&InWorld,
                     [](World& w, const Call& c) { return RequestFor(w, c, RequestType::Life); })},
    {"RequestSuperFanToClan", std::bind_front(&InWorld,
                                              [](World& w, const Call& c) {
                                                  return RequestFor(w, c, RequestType::Assistant);
                                              })},
    {"SendLifeToClan",
     std::bind_front(&InWorld,
                     [](World& w, const Call& c) { return HelpFor(w, c, RequestType::Life); })},
    {"SendSuperFanToClan",
     std::bind_front(
         &InWorld, [](World& w, const Call& c) { return HelpFor(w, c, RequestType::Assistant); })},
    {"SendRewardToClan", std::bind_front(&InWorld, &SendReward)},
    {"ClaimClanReward", std::bind_front(&InWorld, &ClaimReward)},
};

}  // namespace

// The object itself holds nothing: the hook goes into the shared map and stays there after the
// HelpHook is gone.
HelpHook::HelpHook(RequestType type, Run run) { Hooks().emplace(type, std::move(run)); }

// The clan is part of the query, so an id from another clan's board gives the same empty result as
// an unknown one.
std::optional<Json> FindEntry(World& world, const std::string& clanId, const std::string& id) {
    const Json row = world.call.database.Value(
        "SELECT record FROM boardEntries WHERE id = ?1 AND clan = ?2 AND active = 1 AND expiry > "
        "?3",
        {id, clanId, Now()});
    if (row.IsNull()) return std::nullopt;
    return Json::Parse(row.AsString());
}

// Searches by player and not by clan, so a live request left on the board of a former clan is
// found as well.
std::vector<Json> RequestsOf(World& world, const std::string& player, RequestType type) {
    std::vector<Json> found;
    for (const Json& row : world.call.database.Rows(
             "SELECT record FROM boardEntries WHERE player = ?1 AND type = 2 AND requestType = ?2 "
             "AND active = 1 AND expiry > ?3 ORDER BY created, rowid",
             {player, static_cast<int>(type), Now()}))
        found.push_back(Json::Parse(row["record"].AsString()));
    return found;
}

Json PostRequest(World& world, const std::string& player, RequestType type, int maxHelp) {
    const std::string clanId = world.MemberOf(player).record["ClanId"].AsString();
    if (clanId.empty()) throw Fault{kNotInClan, "The player is in no clan."};
    // A new request takes the place of the player's older ones, of any kind.
    for (const Json& row : world.call.database.Rows(
             "SELECT record FROM boardEntries WHERE player = ?1 AND type = 2 AND active = 1",
             {player})) {
        Json older = Json::Parse(row["record"].AsString());
        older["IsActive"] = false;
        Keep(world, older);
    }
    Json entry = NewRequest(world, clanId, player, type, maxHelp, Now());
    Keep(world, entry);
    return entry;
}

Json AddHelp(World& world, const std::string& entryId, const std::string& helper,
             const Json& inputs) {
    // A helper in no clan yields an empty id here, which AddHelpInClan refuses.
    const std::string clanId = world.MemberOf(helper).record["ClanId"].AsString();
    return AddHelpInClan(world, clanId, entryId, helper, inputs);
}

Json AddHelpInClan(World& world, const std::string& clanId, const std::string& entryId,
                   const std::string& helper, const Json& inputs) {
    auto entry = FindEntry(world, clanId, entryId);
    if (clanId.empty() || !entry ||
        (*entry)["Type"].AsInt() != static_cast<int>(EntryType::Request))
        throw Fault{kNoSuchClan, "There is no such request on the clan's board."};
    if ((*entry)["PlayerId"].AsString() == helper)
        throw Fault{kNotAllowed, "A player does not help their own request."};
    Json& hands = (*entry)["HelpingHands"];
    if (std::ranges::any_of(hands.Items(), [&](const Json& id) { return id.AsString() == helper; }))
        throw Fault{kNotAllowed, "The player has helped this request already."};
    if (static_cast<std::int64_t>(hands.Size()) >= (*entry)["MaxHelp"].AsInt64())
        throw Fault{kNotAllowed, "The request has all the help it asked for."};
    const auto type = static_cast<RequestType>((*entry)["RequestType"].AsInt());
    // The hooks see the request without the new helper, since the push comes after them. A Fault
    // from one skips both the push and Keep, so the stored request stays as it was; moving Keep
    // above this loop would record help that was then refused.
    for (auto [hook, end] = Hooks().equal_range(type); hook != end; ++hook)
        hook->second(world, *entry, helper, inputs);
    // A request that fills up here stays active, so members still see it; the count check above
    // turns away further helpers.
    hands.Push(helper);
    (*entry)["LastModifyTime"] = Now();
    (*entry)["LastModifiedBy"] = helper;
    Keep(world, *entry);
    return *entry;
}

}  // namespace corvane::services::clans::board
