// Superfans: what a help on a request for superfans sends, and the bots that stand in for a quiet
// clan. A gift lands on the requester's read-only "Superfan" shelf, which only the services write,
// so that the player's own uploads of their record never overwrite a gift not yet taken. The bots
// are the services' own: their ids, their backups and the characters they send.

#include <algorithm>
#include <cmath>

#include "engine/support/Strings.h"
#include "services/clans/Board.h"
#include "services/clans/ClanWorld.h"
#include "services/cloud/UserData.h"
#include "services/files/RemoteValues.h"
#include "services/functions/CloudFunction.h"

namespace corvane::services::clans {
namespace {

constexpr char kShelfKey[] = "Superfan";
constexpr std::size_t kGiftsKept = 100;
constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
constexpr char kHelpScore[] = "HelpSentClan";

const Schema schema(R"(
    CREATE TABLE IF NOT EXISTS superfanHelpsSent (
        player TEXT PRIMARY KEY, day INTEGER NOT NULL, count INTEGER NOT NULL);)");

/// `content/services/Superfans.json`, with the operator's remote "SuperFanLiveOps" over it: the
/// same value steers the game's and the services' side.
Json Settings(const Call& call) {
    static const Json shipped = ServicesContent("Superfans", "{}");
    Json settings = shipped;
    const Json remote = RemoteValues(call.services)["SuperFanLiveOps"];
    for (const auto& [name, value] : remote.Members()) settings[name] = value;
    return settings;
}

std::vector<std::string> Bots(const Json& settings) {
    std::vector<std::string> ids;
    for (const Json& id : settings["superfanBots"].Items()) ids.push_back(id.AsString());
    return ids;
}

bool IsBot(const Json& settings, const std::string& player) {
    return std::ranges::count(Bots(settings), player) > 0;
}

std::vector<std::string> HandsOf(const Json& request) {
    std::vector<std::string> hands;
    for (const Json& id : request["HelpingHands"].Items()) hands.push_back(id.AsString());
    return hands;
}

/// The characters that a help may send: those of the active gifting weights, and the default.
bool IsCharacter(const Json& settings, int character) {
    if (character <= 0) return false;
    if (character == settings["defaultSuperfanId"].AsInt()) return true;
    return std::ranges::any_of(settings["superfanGiftingConfigs"].Items(), [&](const Json& entry) {
        return entry["Active"].AsBool() && entry["CharacterId"].AsInt() == character;
    });
}

int GiftedCharacter(const Json& settings, Dice& dice) {
    std::int64_t total = 0;
    for (const Json& entry : settings["superfanGiftingConfigs"].Items()) {
        if (entry["Active"].AsBool()) total += std::max(entry["ProbabilityPercentage"].AsInt(), 0);
    }
    const std::int64_t roll = total > 0 ? dice.In(0, total - 1) : 0;
    std::int64_t running = 0;
    for (const Json& entry : settings["superfanGiftingConfigs"].Items()) {
        if (!entry["Active"].AsBool()) continue;
        running += std::max(entry["ProbabilityPercentage"].AsInt(), 0);
        if (running > roll) return entry["CharacterId"].AsInt();
    }
    return settings["defaultSuperfanId"].AsInt();
}

/// The helper's allowance for the day: any later day starts it afresh.
void CountHelp(const Call& call, const Json& settings, const std::string& helper) {
    const std::int64_t today = Now() / kSecondsPerDay;
    const auto rows =
        call.database.Rows("SELECT day, count FROM superfanHelpsSent WHERE player = ?1", {helper});
    const bool isToday = !rows.empty() && rows[0]["day"].AsInt64(-1) == today;
    const std::int64_t sent = isToday ? rows[0]["count"].AsInt64() : 0;
    if (sent >= settings["dailyHelpQuota"].AsInt64(20))
        throw Fault{kNotAllowed, "The daily help is used up."};
    call.database.Run("REPLACE INTO superfanHelpsSent VALUES (?1, ?2, ?3)",
                      {helper, today, sent + 1});
}

/// A bot goes by the name at its place in the list.
std::string SenderName(World& world, const Json& settings, const std::string& sender) {
    const auto bots = Bots(settings);
    const auto found = std::ranges::find(bots, sender);
    if (found == bots.end()) return world.NameOf(sender);
    const auto& names = settings["superfanBotNames"].Items();
    const auto at = static_cast<std::size_t>(found - bots.begin());
    return at < names.size() ? names[at].AsString() : "";
}

Json ReadShelf(const Call& call, const std::string& player) {
    const Json value = call.database.Value(
        "SELECT value FROM userData WHERE player = ?1 AND kind = ?2 AND key = ?3",
        {player, static_cast<int>(DataKind::ReadOnly), kShelfKey});
    Json shelf = value.IsString() ? Json::TryParse(value.AsString()).value_or(Json()) : Json();
    if (!shelf.IsObject()) shelf = Json::Object({{"superfanWallet", Json::Array()}});
    return shelf;
}

/// Puts one superfan on the receiver's shelf; each has a `sentTime` of its own.
void Deliver(World& world, const Json& settings, const std::string& sender,
             const std::string& receiver, int character, std::int64_t at) {
    Json shelf = ReadShelf(world.call, receiver);
    std::int64_t sentTime = at;
    Json kept = Json::Array();
    const auto& gifts = shelf["superfanWallet"].Items();
    const std::size_t from = gifts.size() >= kGiftsKept ? gifts.size() - kGiftsKept + 1 : 0;
    for (std::size_t i = 0; i < gifts.size(); ++i) {
        sentTime = std::max(sentTime, gifts[i]["sentTime"].AsInt64() + 1);
        if (i >= from) kept.Push(gifts[i]);
    }
    const std::int64_t lifeDays = settings["giftLifeDays"].AsInt64(7);
    kept.Push(Json::Object({
        {"sender", sender},
        {"receiver", receiver},
        {"action", 1},
        {"source", "SUPER_FAN"},
        {"sentTime", sentTime},
        {"expireTime", sentTime + lifeDays * kSecondsPerDay},
        {"meta", Json::Object({{"senderName", SenderName(world, settings, sender)},
                               {"isLocalizedKeys", true},
                               {"title", "locKeyHelpTitle"},
                               {"description", "locKeyHelpDescription"}})},
        {"report", Json::Object({{"characterId", character}})},
    }));
    shelf["superfanWallet"] = std::move(kept);
    WriteUserData(world.call.database, receiver, DataKind::ReadOnly,
                  Json::Object({{kShelfKey, shelf.Dump()}}), false);
}

// Within every help of a request for superfans: the helper is a clan mate (the board checks) or
// one of the services' bots, the receiver is the request's author, the character one that may be
// sent, and a mate's help counts against their day.
const board::HelpHook gifts(board::RequestType::Assistant, [](World& world, const Json& request,
                                                              const std::string& helper,
                                                              const Json& inputs) {
    const Json settings = Settings(world.call);
    const std::string receiver = request["PlayerId"].AsString();
    if (receiver.empty() || receiver == helper) throw Fault{kNotAllowed, "No one to send it to."};
    const Json& given = inputs["dataId"];
    const int character =
        given.IsString() ? engine::ParseInt(given.AsString()).value_or(0) : given.AsInt();
    if (!IsCharacter(settings, character)) throw Fault{kInvalidInput, "No such superfan."};
    if (!IsBot(settings, helper)) {
        CountHelp(world.call, settings, helper);
        // The help counts for the helper in their clan, as the member list shows it.
        Json& scores = world.MemberOf(helper).record["Scores"];
        scores[kHelpScore] = SaturatedAdd(scores[kHelpScore].AsInt64(), 1);
    }
    // The clan's simulated cooks keep no superfans.
    if (world.MemberOf(receiver).isBot) return;
    Deliver(world, settings, helper, receiver, character, inputs["sentTime"].AsInt64(Now()));
});

/// The bots' helps on one request: one for every so many minutes since it was made, up to its
/// maximum. A bot that has helped already sends through its backup. False when the bots can do no
/// more yet, which ends the run.
bool HelpWithBots(World& world, const Json& settings, const Json& request, int& helps) {
    const auto minutesPerHelp = settings["botHelpTimeSpanInMins"].AsInt64();
    const std::vector<std::string> bots = Bots(settings);
    std::vector<std::string> hands = HandsOf(request);
    const double elapsed = static_cast<double>(Now() - request["CreatedTime"].AsInt64()) / 60.0;
    const auto botHelps = std::ranges::count_if(
        bots, [&](const std::string& bot) { return std::ranges::count(hands, bot) > 0; });
    const std::int64_t canHelp =
        static_cast<std::int64_t>(std::floor(elapsed / static_cast<double>(minutesPerHelp))) -
        botHelps;
    if (canHelp < 1) return false;
    const std::int64_t target =
        std::min<std::int64_t>(request["MaxHelp"].AsInt64(), canHelp + std::ssize(hands));
    if (!request["IsActive"].AsBool(true)) return true;
    const auto gap = settings["backupBotIndexGap"].AsInt64(5);
    const auto helped = std::ssize(hands);
    for (std::int64_t i = helped; i < target; ++i) {
        if (i >= std::ssize(bots)) return false;
        std::string bot = bots[i];
        if (std::ranges::count(hands, bot) > 0)
            bot = i + gap < std::ssize(bots) ? bots[i + gap] : "";
        if (bot.empty() || std::ranges::count(hands, bot) > 0) continue;
        Dice dice(std::hash<std::string>{}(request["Id"].AsString()), static_cast<std::uint64_t>(i),
                  "superfanBot");
        board::AddHelpInClan(world, world.CallersClan()["Id"].AsString(), request["Id"].AsString(),
                             bot, Json::Object({{"dataId", GiftedCharacter(settings, dice)}}));
        hands.push_back(bot);
        ++helps;
    }
    return true;
}

const CloudFunction bots("RunSuperfanBots", [](const Call& call) {
    World world(call);
    world.CatchUp();
    const Json settings = Settings(call);
    const bool isActive = settings["botHelpTimeSpanInMins"].AsInt64() > 0;
    int helps = 0;
    if (isActive) {
        for (const Json& request :
             board::RequestsOf(world, call.player, board::RequestType::Assistant)) {
            if (!HelpWithBots(world, settings, request, helps)) break;
        }
    }
    Json answer = Json::Object({{"isActive", isActive}, {"helps", helps}});
    world.Save();
    return Json::Object({{"data", std::move(answer)}, {"error", nullptr}});
});

}  // namespace
}  // namespace corvane::services::clans
