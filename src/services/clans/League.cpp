// The clan league. Rounds follow one another on the services' clock from a fixed origin: a round
// runs, its rewards are handed out, and a short gap later the next one starts. Each clan that
// plays is alone with rival clans in a bucket of its league; the rivals and the clan's simulated
// cooks score hour by hour from the league's seed, so that a round that ends while nobody calls
// ends as it would have. At a round's end the buckets are ranked, clans move up or down, and each
// player of a ranked clan finds the outcome in their read-only "LeaderboardReward" data until they
// claim it.

#include <algorithm>
#include <climits>

#include "engine/support/FrameCosts.h"
#include "services/clans/ClanWorld.h"
#include "services/cloud/UserData.h"
#include "services/functions/CloudFunction.h"

namespace corvane::services::clans {
namespace {

// The tables keep what cannot be worked out again from the seed. `leagueEntries` has one row for a
// clan in a round, with members' reports and the cooks' wins in separate columns, and `scoredTick`
// marks the last hour its cooks have played. `leagueClans` carries a clan's league from one round
// into the next.
const Schema schema(R"(
    CREATE TABLE IF NOT EXISTS leagueState (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS leagueClans (clan TEXT PRIMARY KEY, leagueId INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS leagueEntries (round INTEGER, clan TEXT, leagueId INTEGER NOT NULL, bucketId INTEGER NOT NULL, reported INTEGER NOT NULL, simulated INTEGER NOT NULL, updated INTEGER NOT NULL, scoredTick INTEGER NOT NULL, reporters TEXT NOT NULL, PRIMARY KEY (round, clan));
    CREATE TABLE IF NOT EXISTS leagueOutcomes (player TEXT, round INTEGER, record TEXT NOT NULL, claimed INTEGER NOT NULL, PRIMARY KEY (player, round));)");

// Names the outcomes under the player's own data, under their read-only data, and as `giftName` in
// each outcome, so the three places change together.
constexpr const char* kRewardKey = "LeaderboardReward";
// These two codes go on from those in ClanWorld.h, which end at 7, so that a caller can tell the
// faults apart.
constexpr int kWrongLeague = 8;
constexpr int kRoundNotRunning = 9;

// The numbers go out as they are in the "status" field of `StatusAt`, so they must not be
// renumbered.
enum Status { Running = 2, DistributingReward = 6, NextLeaderboardScheduled = 13 };

// Read at the first use and kept for the life of the process; later edits of the content have no
// effect until a restart.
const Json& Rules() {
    static const Json rules = ServicesContent("League", "{}");
    return rules;
}

std::int64_t Rule(const char* name, std::int64_t fallback) {
    return Rules()[name].AsInt64(fallback);
}

// An unknown id gives an empty object that lives as long as the process, so callers may keep the
// reference. They then meet their own fallbacks: a board of 30 seats, and no way up or down.
const Json& LeagueOf(std::int64_t id) {
    static const Json none = Json::Object();
    for (const Json& league : Rules()["leagues"].Items())
        if (league["id"].AsInt64() == id) return league;
    return none;
}

// From one start to the next. With the fallbacks that is 259200 + 60 + 240 = 259500 seconds.
std::int64_t Period() {
    return Rule("roundSeconds", 259200) + Rule("rewardSeconds", 60) + Rule("gapSeconds", 240);
}

// Held at 1 or more because the hours are found by dividing by it.
std::int64_t TickSeconds() { return std::max<std::int64_t>(1, Rule("tickSeconds", 3600)); }

/// Round n (from 1) runs from `StartOf(n)` to `EndOf(n)`.
std::int64_t StartOf(std::int64_t round) { return Rule("origin", 0) + (round - 1) * Period(); }
// The end itself is outside the round: comparisons use `now < EndOf(round)`, and the last hour is
// found from the second before it.
std::int64_t EndOf(std::int64_t round) { return StartOf(round) + Rule("roundSeconds", 259200); }

/// The round that has started by `time`, 0 before the first.
std::int64_t RoundAt(std::int64_t time) {
    // The sign has to be tested before dividing, since integer division rounds towards zero: one
    // second before the origin would give -1 / 259500 + 1 = 1, a round that has not begun.
    const std::int64_t since = time - Rule("origin", 0);
    // A round keeps its number through its reward time and gap. With the fallbacks, second 259499
    // after the origin is still round 1 and second 259500 is round 2.
    return since < 0 ? 0 : since / Period() + 1;
}

/// How many rounds have ended by `time`.
std::int64_t EndedBy(std::int64_t time) {
    const std::int64_t round = RoundAt(time);
    // While round 5 runs the answer is 4; from its last second on, through rewards and gap, it is
    // 5.
    return round > 0 && time >= EndOf(round) ? round : round - 1;
}

// Starts from the answer for a gap, which shows the coming round, and replaces it while a round
// runs or pays out. With the fallbacks and origin 0, second 259200 shows round 1 as paying out,
// and second 259260 already shows round 2 with its future times. Before the origin the round is 0,
// so round 1 is shown.
Json StatusAt(std::int64_t now) {
    const std::int64_t round = RoundAt(now);
    Json status = Json::Object({{"isActive", true}, {"cooldown", 0}});
    Status state = NextLeaderboardScheduled;
    std::int64_t shown = round + 1;
    if (round > 0 && now < EndOf(round)) {
        state = Running;
        shown = round;
    } else if (round > 0 && now < EndOf(round) + Rule("rewardSeconds", 60)) {
        state = DistributingReward;
        shown = round;
    }
    status["startTime"] = StartOf(shown);
    status["endTime"] = EndOf(shown);
    status["round"] = shown;
    status["status"] = static_cast<int>(state);
    status["statusString"] = state == Running              ? "Running"
                             : state == DistributingReward ? "DistributingReward"
                                                           : "NextLeaderboardScheduled";
    return status;
}

// One line of a leaderboard, for a real clan and a rival alike. `emblem` is JSON kept as text, and
// `reporters` maps a player to the time of their latest report; a rival's is empty.
struct Row {
    std::string id;
    std::string name;
    std::string emblem;
    std::int64_t score = 0;
    std::int64_t updated = 0;
    Json reporters;
};

// Lives for one call and borrows the `World`, which must outlive it and be caught up first,
// because the simulation reads its members. `CatchUp` comes before the other work, so that no
// entry is read with hours still unplayed.
class League {
public:
    explicit League(World& world) : world(world), call(world.call) {}

    /// Ends every round that is over, and brings the running one up to now.
    void CatchUp() {
        const engine::CostScope cost("league: catch up");
        const std::int64_t now = Now();
        const std::int64_t processed =
            call.database.Value("SELECT value FROM leagueState WHERE name = 'processed'")
                .AsInt64(-1);
        const std::int64_t ended = EndedBy(now);
        if (processed < 0) {  // a new league: what ended before it has nobody to pay
            call.database.Run("INSERT INTO leagueState VALUES ('processed', ?1)", {ended});
        } else if (ended > processed) {
            // Caps the work after a long silence. With 10 processed, 20 ended and a cap of 6, the
            // loop starts at max(11, 15) = 15 and finishes 15 to 20; rounds 11 to 14 are passed
            // over for good, as the mark then moves to 20. Oldest first, so that the newest round
            // has the last word on a clan's league.
            for (std::int64_t round = std::max(processed + 1, ended - Rule("catchUpRounds", 6) + 1);
                 round <= ended; ++round)
                Finish(round);
            // Without this mark the next call would finish the same rounds again, and an old round
            // could overwrite the league a clan has reached since.
            call.database.Run("UPDATE leagueState SET value = ?1 WHERE name = 'processed'",
                              {ended});
        }
        if (IsRunning(now)) Simulate(RoundAt(now), now);
    }

    bool IsRunning(std::int64_t now) const {
        const std::int64_t round = RoundAt(now);
        return round > 0 && now < EndOf(round);
    }

    /// The caller's clan in the running round; every clan plays.
    Json Enrol() {
        // Safe to repeat within a round: the first call makes the entry and later ones return it.
        // A caller without a clan is refused here, before the round is looked at.
        const Json& clan = world.CallersClan();
        const std::int64_t now = Now();
        if (!IsRunning(now)) throw Fault{kRoundNotRunning, "No round is running."};
        const std::int64_t round = RoundAt(now);
        const std::string id = clan["Id"].AsString();
        Json entry = Entry(round, id);
        if (!entry.IsNull()) return entry;
        // The league that the last finished round left the clan in; a clan that has never played
        // starts in `newClanLeague`.
        const std::int64_t leagueId =
            call.database.Value("SELECT leagueId FROM leagueClans WHERE clan = ?1", {id})
                .AsInt64(Rule("newClanLeague", 1));
        // One above the highest bucket taken in this league and round, so no two clans share one.
        // MAX over no rows is null, which reads as 0 and gives bucket 1; after buckets 1 to 3
        // comes 4.
        const std::int64_t bucket =
            call.database
                .Value("SELECT MAX(bucketId) FROM leagueEntries WHERE round = ?1 AND leagueId = ?2",
                       {round, leagueId})
                .AsInt64(0) +
            1;
        call.database.Run("REPLACE INTO leagueClans VALUES (?1, ?2)", {id, leagueId});
        // `scoredTick` starts at the present hour, so the clan's cooks begin with the next one and
        // win nothing for the hours before the clan joined. The rivals do score from the start of
        // the round.
        call.database.Run("INSERT INTO leagueEntries VALUES (?1, ?2, ?3, ?4, 0, 0, 0, ?5, '{}')",
                          {round, id, leagueId, bucket, now / TickSeconds()});
        // Read back rather than built here, so that a new entry has the same columns as one found
        // above.
        return Entry(round, id);
    }

    /// The caller's bucket: of the running round, else of the last one the clan played.
    Json Leaderboard() {
        const std::int64_t now = Now();
        Json entry;
        if (IsRunning(now)) {
            entry = Enrol();
        } else {
            // Between rounds nothing is enrolled; the clan sees its latest entry, whichever round
            // that was.
            const std::string id = world.CallersClan()["Id"].AsString();
            entry = call.database.Row(
                "SELECT * FROM leagueEntries WHERE clan = ?1 ORDER BY round DESC LIMIT 1", {id});
            if (entry.IsNull()) throw Fault{kRoundNotRunning, "The clan has not played yet."};
        }
        const std::int64_t round = entry["round"].AsInt64();
        // Stopping at the round's end freezes the rivals there, so an old board looks the same
        // however late it is read.
        std::vector<Row> rows = Bucket(entry, std::min(now, EndOf(round)));
        Json list = Json::Array();
        // Positions count from 0 here, whereas the rank in an outcome counts from 1.
        for (std::size_t at = 0; at < rows.size(); ++at) {
            const Row& row = rows[at];
            list.Push(Json::Object({{"id", row.id},
                                    {"name", row.name},
                                    {"otherInfo", Json::Object({{"emblem", row.emblem}})},
                                    {"score", row.score},
                                    {"lastScoreUpdateTime", row.updated},
                                    {"reporterWiseLastUpdateTime", row.reporters},
                                    {"position", static_cast<std::int64_t>(at)}}));
        }
        return Json::Object({{"leagueProfile", Json::Object({{"leagueId", entry["leagueId"]},
                                                             {"bucketId", entry["bucketId"]},
                                                             {"startTime", StartOf(round)},
                                                             {"endTime", EndOf(round)},
                                                             {"titleId", ""},
                                                             {"round", round}})},
                             {"leaderboard", list}});
    }

    // Takes a row of `leagueEntries`. The clan may no longer be found, in which case its name and
    // emblem are empty but its score still stands.
    Json Participant(const Json& entry) {
        const Json* clan = world.FindClan(entry["clan"].AsString());
        return Json::Object(
            {{"id", entry["clan"]},
             {"name", clan ? (*clan)["Name"] : Json("")},
             {"otherInfo", Json::Object({{"emblem", clan ? (*clan)["Emblem"] : Json("")}})},
             {"score", entry["reported"].AsInt64() + entry["simulated"].AsInt64()},
             {"lastScoreUpdateTime", entry["updated"]},
             {"leagueId", entry["leagueId"]},
             {"bucketId", entry["bucketId"]},
             {"lastScore", 0}});
    }

    /// Adds what a member has won to their clan's score in the running round, but for what they
    /// claimed before.
    void Report(const Call& inputs, std::int64_t reported) {
        // Claims are sifted before trophy room is spent, so a win that another device has already
        // reported costs no room. If nothing is left, the report ends here without enrolling the
        // clan.
        const std::int64_t value = world.Unclaimed(inputs, reported);
        if (value == 0) return;
        world.SpendTrophyRoom(value);
        Json entry = Enrol();
        const std::int64_t now = Now();
        Json reporters = Json::Parse(entry["reporters"].AsString());
        // Keyed by player, so a second report replaces the time and does not add another reporter.
        reporters[call.player] = now;
        // The trophies count for the member and the clan as well, as outside a round.
        Json& scores = world.MemberOf(call.player).record["Scores"];
        for (const char* id : {"Trophies", "TrophiesClan", "TrophiesClanWar"})
            scores[id] = SaturatedAdd(scores[id].AsInt64(), value);
        Json& clan = world.CallersClan();
        clan["Scores"]["Trophies"] = SaturatedAdd(clan["Scores"]["Trophies"].AsInt64(), value);
        // Writes totals worked out from the row read by `Enrol` above, not increments, so nothing
        // in between may change that row. `updated` also settles ties in the ranking.
        call.database.Run(
            "UPDATE leagueEntries SET reported = ?1, updated = ?2, reporters = ?3 WHERE round = ?4 "
            "AND clan = ?5",
            {SaturatedAdd(entry["reported"].AsInt64(), value), now, reporters.Dump(),
             entry["round"], entry["clan"]});
    }

    /// Writes the player's unclaimed outcomes where the game reads them, leaving out those that the
    /// game says it has claimed.
    void PublishOutcomes(const std::string& player) {
        // The game's side of the exchange is the `User` kind, where it lists `claimedRounds`; the
        // services' side is the `ReadOnly` kind written below.
        const Json stored = call.database.Value(
            "SELECT value FROM userData WHERE player = ?1 AND kind = ?2 AND key = ?3",
            {player, static_cast<int>(DataKind::User), kRewardKey});
        // Text that does not parse counts as an empty object, so a damaged value means no new
        // claims and does not fail the call.
        const Json claimed =
            Json::TryParse(stored.AsString("{}")).value_or(Json::Object())["claimedRounds"];
        for (const Json& round : claimed.Items()) {
            if (!round.IsInteger()) continue;
            // The claim is kept in the table, so an outcome stays claimed even if the game later
            // drops the round from its list.
            call.database.Run(
                "UPDATE leagueOutcomes SET claimed = 1 WHERE player = ?1 AND round = ?2",
                {player, round.AsInt64()});
        }
        Json clans = Json::Array();
        for (const Json& row : call.database.Rows(
                 "SELECT record FROM leagueOutcomes WHERE player = ?1 AND claimed = 0 ORDER BY "
                 "round",
                 {player})) {
            const Json outcome = Json::Parse(row["record"].AsString());
            // An expired outcome is left out of what the game reads, but its row remains.
            if (outcome["expiryTime"].AsInt64() > Now()) clans.Push(outcome);
        }
        // The list is stored as JSON text inside a string value, which is also what lets it be
        // compared with the stored text below.
        const std::string text = Json::Object({{"Clans", clans}}).Dump();
        const Json shown = call.database.Value(
            "SELECT value FROM userData WHERE player = ?1 AND kind = ?2 AND key = ?3",
            {player, static_cast<int>(DataKind::ReadOnly), kRewardKey});
        // Spares a write at each call when nothing has changed. A player with nothing stored and
        // no outcomes still gets an empty "Clans" list once, since the missing value differs from
        // that text.
        if (shown.AsString() != text)
            WriteUserData(call.database, player, DataKind::ReadOnly,
                          Json::Object({{kRewardKey, text}}), false);
    }

private:
    // Null when the clan has not joined the round, which is how `Enrol` knows to make an entry.
    Json Entry(std::int64_t round, const std::string& clan) {
        return call.database.Row("SELECT * FROM leagueEntries WHERE round = ?1 AND clan = ?2",
                                 {round, clan});
    }

    /// The clan's own cooks play their hours up to `until`.
    void Simulate(std::int64_t round, std::int64_t until) {
        // Taking off a second keeps the end outside the round. With hours of 3600 seconds, an end
        // at 259200 gives 259199 / 3600 = 71, not 72. An hour that has begun counts as playable:
        // at second 3601 the last tick is 1.
        const std::int64_t last = (std::min(until, EndOf(round)) - 1) / TickSeconds();
        // Entries already played up to `last` are not selected, so more calls within the same hour
        // add nothing.
        for (const Json& entry :
             call.database.Rows("SELECT * FROM leagueEntries WHERE round = ?1 AND scoredTick < ?2",
                                {round, last})) {
            std::int64_t simulated = entry["simulated"].AsInt64();
            std::int64_t updated = entry["updated"].AsInt64();
            // The membership as it is now plays all the hours that are due, including those before
            // a cook joined.
            const std::vector<Member*> members = world.MembersOf(entry["clan"].AsString());
            for (std::int64_t tick = entry["scoredTick"].AsInt64() + 1; tick <= last; ++tick) {
                for (const Member* member : members) {
                    if (!member->isBot) continue;
                    // The dice depend on the seed, the hour and the cook alone, so the result is
                    // the same whether the hours are played one by one or all at once, and in
                    // whatever order the members come.
                    Dice dice(Rule("seed", 1), tick, "league " + member->player);
                    if (!dice.Chance(Rules()["botMateActiveChance"].AsDouble())) continue;
                    const std::int64_t won = dice.In(Rules()["botMateTrophiesPerTick"]);
                    if (won <= 0) continue;
                    simulated += won;
                    // Places the win inside its hour: tick 71 with hours of 3600 seconds gives a
                    // time from 255600 to 259199.
                    updated = tick * TickSeconds() + dice.In(0, TickSeconds() - 1);
                }
            }
            // `scoredTick` moves on even when no cook won anything; otherwise the same hours would
            // be rolled again. `reported` is left alone, as it belongs to `Report`.
            call.database.Run(
                "UPDATE leagueEntries SET simulated = ?1, updated = ?2, scoredTick = ?3 WHERE "
                "round = ?4 AND clan = ?5",
                {simulated, updated, last, round, entry["clan"]});
        }
    }

    /// The bucket of a clan's entry, best first, as it stands at `until`.
    std::vector<Row> Bucket(const Json& entry, std::int64_t until) {
        // Only the clan's own score is stored. The rivals are worked out afresh at each reading
        // from the seed and the content, so a change to the seed, the names or the rivals' pace
        // also changes the boards of rounds already played.
        const std::int64_t round = entry["round"].AsInt64();
        const std::int64_t leagueId = entry["leagueId"].AsInt64();
        const std::int64_t bucket = entry["bucketId"].AsInt64();
        std::vector<Row> rows;
        const Json* clan = world.FindClan(entry["clan"].AsString());
        // The clan goes in first, and the stable sort keeps it ahead of a rival with the same
        // score and time, as when nobody has scored yet.
        rows.push_back({entry["clan"].AsString(), clan ? (*clan)["Name"].AsString() : "",
                        clan ? (*clan)["Emblem"].AsString() : "",
                        entry["reported"].AsInt64() + entry["simulated"].AsInt64(),
                        entry["updated"].AsInt64(), Json::Parse(entry["reporters"].AsString())});
        const Json& league = LeagueOf(leagueId);
        const std::int64_t size = league["leaderboardSize"].AsInt64(30);
        static const Json names = ServicesContent("ClanNames", "[\"Kitchen\"]");
        const Json& emblems = world.Rule("emblems");
        const std::int64_t first = StartOf(round) / TickSeconds();
        const std::int64_t last = (until - 1) / TickSeconds();
        // Seat 0 is the clan's, so a board of 30 has 29 rivals.
        for (std::int64_t seat = 1; seat < size; ++seat) {
            // Round, league, bucket and seat together make the id unique, and as it also names the
            // dice, the same seat number in another bucket or round gets a different rival.
            const std::string id = "rival-" + std::to_string(round) + "-" +
                                   std::to_string(leagueId) + "-" + std::to_string(bucket) + "-" +
                                   std::to_string(seat);
            // Rolled with the round as its moment, so name, emblem and pace hold for the whole
            // round. They come from one stream in this order; a roll added or moved would change
            // those after it.
            Dice dice(Rule("seed", 1), static_cast<std::uint64_t>(round), id);
            Row row{id, dice.Pick(names).AsString(), "", 0, 0, Json::Object()};
            if (emblems.IsObject()) {
                row.emblem = Json::Object({{"IconSprite", dice.Pick(emblems["icons"])},
                                           {"BackgroundSprite", dice.Pick(emblems["backgrounds"])}})
                                 .Dump();
            }
            const std::int64_t pace = dice.In(league["rivalTrophiesPerTick"]);
            for (std::int64_t tick = first; tick <= last; ++tick) {
                // Each hour has dice of its own, so a later `until` adds hours without altering
                // the earlier ones, and a rival's score never falls during a round.
                Dice hour(Rule("seed", 1), static_cast<std::uint64_t>(tick), id);
                if (!hour.Chance(Rules()["rivalActiveChance"].AsDouble())) continue;
                // Evenly spread around the pace: a pace of 10 gives 0 to 20, on average 10 in an
                // hour when the rival is active.
                const std::int64_t won = hour.In(0, 2 * pace);
                if (won <= 0) continue;
                row.score += won;
                row.updated = tick * TickSeconds() + hour.In(0, TickSeconds() - 1);
            }
            rows.push_back(std::move(row));
        }
        // Most trophies first; of equals, the one that got there first.
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            if (a.score != b.score) return a.score > b.score;
            return a.updated < b.updated;
        });
        return rows;
    }

    /// Ranks the round's buckets, moves their clans and tells their players.
    void Finish(std::int64_t round) {
        // Must come before the entries are read below, since it writes the cooks' last hours into
        // those rows.
        Simulate(round, EndOf(round));
        for (const Json& entry :
             call.database.Rows("SELECT * FROM leagueEntries WHERE round = ?1", {round})) {
            const std::string clanId = entry["clan"].AsString();
            const std::vector<Row> rows = Bucket(entry, EndOf(round));
            // Found without a check, because `Bucket` puts the clan's own row into every list it
            // returns.
            const auto own = std::ranges::find(rows, clanId, &Row::id);
            const std::int64_t rank = (own - rows.begin()) + 1;
            const std::int64_t leagueId = entry["leagueId"].AsInt64();
            const Json& league = LeagueOf(leagueId);
            const std::int64_t size = league["leaderboardSize"].AsInt64(30);
            std::int64_t next = leagueId;
            // Going up is tested first, so it wins if the two zones overlap. On a board of 30 with
            // a `bottomDemoteCount` of 5, ranks 26 to 30 go down. A league that names no target
            // keeps its clans.
            if (rank <= league["topPromoteCount"].AsInt64() && league["isPromotionAllow"].AsBool())
                next = league["promoteTo"].AsInt64(leagueId);
            else if (rank > size - league["bottomDemoteCount"].AsInt64() &&
                     league["isDemoteAllow"].AsBool())
                next = league["demoteTo"].AsInt64(leagueId);
            call.database.Run("REPLACE INTO leagueClans VALUES (?1, ?2)", {clanId, next});
            // The expiry runs from the moment the round is finished here, not from its end, so
            // players keep the full time to claim even when nobody called for days.
            const std::int64_t now = Now();
            Json reporters = Json::Array();
            for (const auto& [player, time] : own->reporters.Members()) reporters.Push(player);
            // The same report goes to all the clan's players. Of the reporters it carries the
            // names without their times.
            const Json report = Json::Object({{"participantId", clanId},
                                              {"currentLeagueId", leagueId},
                                              {"nextLeagueId", next},
                                              {"bucketId", entry["bucketId"]},
                                              {"score", own->score},
                                              {"rank", rank},
                                              {"giveRewards", true},
                                              {"leagueStartTime", StartOf(round)},
                                              {"round", round},
                                              {"reporters", reporters}});
            // Outcomes go to those who are members when the round is finished, whether or not they
            // reported anything.
            for (const Member* member : world.MembersOf(clanId)) {
                if (member->isBot) continue;
                const Json outcome =
                    Json::Object({{"receiver", member->player},
                                  {"sender", clanId},
                                  {"giftSource", "ClanLeague"},
                                  {"giftName", kRewardKey},
                                  {"option", 0},
                                  {"isNew", true},
                                  {"receivedTime", now},
                                  {"expiryTime", now + Rule("outcomeSeconds", 1209600)},
                                  {"report", report}});
                // A player has at most one outcome for a round, and the first one stays, so its
                // claimed mark is not reset by a second insert.
                call.database.Run("INSERT OR IGNORE INTO leagueOutcomes VALUES (?1, ?2, ?3, 0)",
                                  {member->player, round, outcome.Dump()});
                // Published for each of these players now, because `InLeague` does so for the
                // caller alone.
                PublishOutcomes(member->player);
            }
        }
    }

    World& world;
    const Call& call;
};

using Handler = Json (*)(League& league, const Call& inputs);

/// The envelope that every league function carries: the game, the league's backend, and the data.
void CheckEnvelope(const Call& call) {
    if (call.body["gameId"].AsString().empty() ||
        call.body["featureId"].AsInt64() != Rule("featureId", 0) ||
        call.body["dbIndex"].AsInt64() != Rule("dbIndex", 0))
        throw Fault{kWrongLeague, "The call names no league of this game."};
}

// The path of every league function. The world is caught up before the league, which reads its
// members; the handler then sees both up to date, and the save comes last because a report changes
// scores in the world's records. If a step throws, the save is not reached.
Json InLeague(Handler handler, const Call& call) {
    CheckEnvelope(call);
    World world(call);
    world.CatchUp();
    League league(world);
    league.CatchUp();
    // The handler gets the envelope's "data" as its body, while the league keeps the whole call.
    Json data = handler(league, call.With(call.body["data"]));
    league.PublishOutcomes(call.player);
    world.Save();
    return Json::Object({{"data", std::move(data)}, {"error", nullptr}});
}

// Needs no clan, so a caller without one can still ask for the status.
Json GetStatus(League&, const Call&) { return StatusAt(Now()); }

Json GetLeaderboard(League& league, const Call&) { return league.Leaderboard(); }

Json AddParticipant(League& league, const Call&) { return league.Participant(league.Enrol()); }

// Asking for the entry also enrols the clan if it has not joined the round, so this fails between
// rounds.
Json GetParticipant(League& league, const Call&) { return league.Participant(league.Enrol()); }

// The clan's name and emblem come from the clan itself; the profile is answered as it stands.
Json UpdateProfile(League& league, const Call& inputs) {
    if (!inputs.body["profileData"].IsObject() || inputs.body["profileData"].Size() == 0)
        throw Fault{kInvalidInput, "profileData must be an object."};
    return league.Participant(league.Enrol());
}

Json ReportScore(League& league, const Call& inputs) {
    const int value = inputs.Number("value", 1);
    if (value > Rule("mostTrophiesAtOnce", 1000))
        throw Fault{kInvalidInput, "That is more than one report may carry."};
    // Asked before `Report`, which sifts the claims before it enrols and would return quietly when
    // nothing new is left.
    if (!league.IsRunning(Now())) throw Fault{kRoundNotRunning, "No round is running."};
    league.Report(inputs, value);
    // Reads the entry again, so the answer already includes the trophies just added.
    return league.Leaderboard();
}

/// A report sent again learns only that it counted: the leaderboard it came with is the league's
/// state, which its read gives afresh.
Json KeptOfReport(const Json& result) {
    return Json::Object({{"data", nullptr}, {"error", result["error"]}});
}

// `bind_front` fixes the handler as the first argument of `InLeague` and leaves the call open. The
// report is the one function here with a third entry, which shortens the result that is kept for a
// repeat.
const CloudFunction functions[] = {
    {"ClanLeagueStatus", std::bind_front(&InLeague, &GetStatus)},
    {"ClanLeagueLeaderboard", std::bind_front(&InLeague, &GetLeaderboard)},
    {"ClanLeagueAddParticipant", std::bind_front(&InLeague, &AddParticipant)},
    {"ClanLeagueParticipantInfo", std::bind_front(&InLeague, &GetParticipant)},
    {"ClanLeagueUpdateProfile", std::bind_front(&InLeague, &UpdateProfile)},
    {"ClanLeagueReportScore", std::bind_front(&InLeague, &ReportScore), &KeptOfReport},
};

}  // namespace
}  // namespace corvane::services::clans
