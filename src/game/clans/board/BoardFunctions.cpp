// The board's functions on the services. Each fills in what every call needs (the clan as the
// board, the board's feature number, the player and, where others see it, their name) and checks
// the payload before anything is sent.

#include <climits>

#include "game/clans/board/BoardLiveOps.h"
#include "game/clans/core/ClanSystem.h"
#include "game/clans/public/Board.h"
#include "game/clans/public/ClanLiveOpsData.h"
#include "game/core/time/ServerTime.h"
#include "game/persistence/records/PlayerProfile.h"

namespace corvane::clans::board {

/// The number of the board feature, which every board call names.
class BoardSystemFeatureInput : public Asset {
    ASSET(BoardSystemFeatureInput, Asset, feature)

public:
    // A feature of 0 is refused here because Number, below, rejects a moduleMappingId of 0: with
    // such an asset, each call that does not bring its own number would fail.
    void Check(ContentReport& report) override {
        report.Require(feature != 0, "a board needs a feature number other than 0");
    }
    int feature = 0;
};
REGISTER(BoardSystemFeatureInput);

namespace {

constexpr char kTag[] = "ClanBoard";

std::string ProfileName() { return persistence::profileRecord->playerName; }

/// What a function sends unless the caller says otherwise.
Json Defaults(BoardFunction function) {
    const std::string player = ClanSystem::Me().PlayerId();
    const auto liveOps = BoardLiveOps::Me();
    // Both requests have the same members and differ in type alone. The type goes out as the
    // enum's number, one of the two forms that TypeIs accepts.
    const auto request = [&](RequestTypes type) {
        return Json::Object({{"playerName", ProfileName()},
                             {"playerId", player},
                             {"type", static_cast<int>(type)}});
    };
    // The empty id fails Check until the caller names one. The score members may stay empty, since
    // Check does not look at them.
    const auto help = [&](RequestTypes type, const std::string& name) {
        return Json::Object({{"id", ""},
                             {"playerId", player},
                             {"type", static_cast<int>(type)},
                             {"playerName", name},
                             {"scoreAdapterId", ""},
                             {"scoreId", ""}});
    };
    switch (function) {
        case BoardFunction::GetClanBoard:
            // The null continuesToken may go out as it is: apart from the clan and the feature
            // number, only maxResult is checked for this function.
            return Json::Object({{"continuesToken", nullptr},
                                 {"maxResult", ClanLiveOpsData::Me()->maxBoardEntryToRead}});
        // messageId and messageType have to come from the caller. A null counts as missing, so a
        // call without them stops before it is sent.
        case BoardFunction::SendMessageToClan:
            return Json::Object({{"playerId", player},
                                 {"messageId", nullptr},
                                 {"messageType", nullptr},
                                 {"bodyData", Json::Object({{"<PlayerName>", ProfileName()}})}});
        // Complete without customData as long as the live-ops values are filled in: a message id
        // or type of 0, or an empty booster key, is refused by Check. The time is taken when the
        // payload is built.
        case BoardFunction::ClanBoosterUse:
            return Json::Object(
                {{"playerId", player},
                 {"messageId", static_cast<std::int64_t>(liveOps->boosterUseMessageId)},
                 {"messageType", static_cast<std::int64_t>(liveOps->boosterUseSubType)},
                 {"bodyData",
                  Json::Object({{"timeStamp", core::ServerTime::DeviceTime().UnixSeconds()},
                                {"<BoosterName>", liveOps->questBoosterKey},
                                {"<PlayerName>", ProfileName()}})}});
        case BoardFunction::RequestLifeToClan: return request(RequestTypes::Life);
        case BoardFunction::RequestSuperFanToClan: return request(RequestTypes::Assistant);
        case BoardFunction::SendLifeToClan: return help(RequestTypes::Life, "");
        // Unlike the life, this carries the player's own name, and a null dataId that the caller
        // must replace before Check lets it through.
        case BoardFunction::SendSuperFanToClan: {
            Json payload = help(RequestTypes::Assistant, ProfileName());
            payload["dataId"] = nullptr;
            return payload;
        }
        // A rewardId of 0 counts as not given, so the caller must name one. maxCollector starts at
        // the largest int, in effect no cap.
        case BoardFunction::SendRewardToClan:
            return Json::Object({{"playerId", player},
                                 {"rewardId", 0},
                                 {"maxCollector", INT_MAX},
                                 {"playerName", ""},
                                 {"specificPlayers", nullptr}});
        case BoardFunction::ClaimClanReward:
            return Json::Object({{"id", ""}, {"playerId", player}});
    }
    // Reached only by a value outside the cases above, which then starts from an empty object.
    return Json::Object();
}

/// Notes one line for each member that does not pass.
class Checks {
public:
    // Keeps a reference, not a copy, so the payload must outlive this object. In Check both last
    // for the whole call.
    explicit Checks(const Json& payload) : payload(payload) {}

    // As in the other checks, Present goes first and adds its own line, so a member that is absent
    // or null gives one problem and not two.
    void Text(const Json& data, const std::string& key) {
        if (Present(data, key) && (!data[key].IsString() || data[key].AsString().empty()))
            problems.push_back(key + " must be a text that is not empty.");
    }
    void Text(const std::string& key) { Text(payload, key); }
    void Number(const Json& data, const std::string& key) {
        if (!Present(data, key)) return;
        const Json& value = data[key];
        // A number may also come as text: 12 and "12" both pass, while 0, "0" and "abc" are noted
        // as problems.
        const auto read = value.IsString()
                              ? ParseInt64(value.AsString())
                              : (value.IsNumber() ? std::optional(value.AsInt64()) : std::nullopt);
        if (!read || *read == 0) problems.push_back(key + " must be a number other than 0.");
    }
    void Number(const std::string& key) { Number(payload, key); }
    void Object(const std::string& key) {
        if (Present(payload, key) && (!payload[key].IsObject() || payload[key].Size() == 0))
            problems.push_back(key + " must be an object with members.");
    }
    void TypeIs(RequestTypes type) {
        if (!Present(payload, "type")) return;
        const Json& value = payload["type"];
        // Takes the enum's number or its name as text. A number outside the enum is cast all the
        // same and then fails the comparison; so does a text that names no value, because an empty
        // optional differs from any type.
        const auto read =
            value.IsString()
                ? ParseEnum<RequestTypes>(value.AsString())
                : (value.IsNumber() ? std::optional(static_cast<RequestTypes>(value.AsInt()))
                                    : std::nullopt);
        if (read != type)
            problems.push_back("type does not contain valid enum value for Api Execution.");
    }

    // Kept in the order of the checks; when it stays empty, the payload may be sent.
    std::vector<std::string> problems;

private:
    // Data that is not an object counts as lacking the member, so the checks read data[key] only
    // after this has returned true.
    bool Present(const Json& data, const std::string& key) {
        if (data.IsObject() && data.Contains(key) && !data[key].IsNull()) return true;
        problems.push_back(key + " is missing.");
        return false;
    }
    const Json& payload;
};

// Gathers all problems instead of stopping at the first, so one failed call logs everything found
// wrong. Members not checked here, such as specificPlayers, go out as they are.
std::vector<std::string> Check(BoardFunction function, const Json& payload) {
    Checks check(payload);
    check.Text("groupId");
    check.Number("moduleMappingId");
    switch (function) {
        case BoardFunction::GetClanBoard: check.Number("maxResult"); break;
        case BoardFunction::SendMessageToClan:
            check.Text("playerId");
            check.Number("messageId");
            check.Number("messageType");
            break;
        case BoardFunction::ClanBoosterUse:
            check.Text("playerId");
            check.Number("messageId");
            check.Number("messageType");
            check.Object("bodyData");
            // A bodyData of another kind has already been noted by Object, and looking inside it
            // would only add lines about its members.
            if (payload["bodyData"].IsObject()) {
                check.Number(payload["bodyData"], "timeStamp");
                check.Text(payload["bodyData"], "<BoosterName>");
                check.Text(payload["bodyData"], "<PlayerName>");
            }
            break;
        case BoardFunction::RequestLifeToClan:
        case BoardFunction::RequestSuperFanToClan:
            check.Text("playerId");
            // The type is checked although Defaults sets it, because customData may have replaced
            // it.
            check.TypeIs(function == BoardFunction::RequestLifeToClan ? RequestTypes::Life
                                                                      : RequestTypes::Assistant);
            break;
        case BoardFunction::SendLifeToClan:
        case BoardFunction::SendSuperFanToClan:
            check.Text("id");
            check.Text("playerId");
            if (function == BoardFunction::SendSuperFanToClan) check.Number("dataId");
            check.TypeIs(function == BoardFunction::SendLifeToClan ? RequestTypes::Life
                                                                   : RequestTypes::Assistant);
            break;
        case BoardFunction::SendRewardToClan: check.Number("rewardId"); break;
        case BoardFunction::ClaimClanReward:
            check.Text("playerId");
            check.Text("id");
            break;
    }
    return check.problems;
}

}  // namespace

// Builds in layers: the defaults, then the clan and feature number, then customData, so the caller
// wins on every key, even groupId. A value is replaced whole, not merged: a caller who sends a
// bodyData for ClanBoosterUse must put all three of its members in again, or Check refuses it.
Json BoardPayload(BoardFunction function, const Json& customData) {
    Json payload = Defaults(function);
    payload["groupId"] = ClanSystem::Me().Data().clanId;
    const auto input = Resources::Load<BoardSystemFeatureInput>("BoardSystemFeatureInput");
    // Without the asset this is null, which Check reports as missing, so the call ends as
    // InvalidInputData unless customData brings a number.
    payload["moduleMappingId"] = input ? Json(input->feature) : Json();
    for (const auto& [key, value] : customData.Members()) payload[key] = value;
    return payload;
}

// Gives InvalidInputData when Check finds a problem and NotInvoked when there is no event asset.
// In both cases done is not run, so a caller that waits for it must look at the result too.
backend::Result Call(BoardFunction function, const Json& customData, ClanAnswerAction done,
                     const std::string& requestId) {
    const Json payload = BoardPayload(function, customData);
    const std::vector<std::string> problems = Check(function, payload);
    if (!problems.empty()) {
        for (const std::string& problem : problems)
            Log::Error(kTag, EnumName(function) + ": " + problem);
        return {backend::Result::InvalidInputData};
    }
    // The asset's name is built from the function's: GetClanBoard loads BoardGetClanBoardEvent.
    // Renaming a function in the enum means renaming its asset as well.
    const auto event = Resources::Load<backend::ApiEvent>("Board" + EnumName(function) + "Event");
    if (!event) return {backend::Result::NotInvoked};
    // An empty done is swapped for one that does nothing, so what is handed on can be called
    // without a test.
    return ClanSystem::Call(event, payload,
                            done ? done : ClanAnswerAction([](const ClanAnswer&) {}), requestId);
}

// Gives nothing when Type is absent, unknown or None, or when the entry does not parse as the
// struct for its kind, so a caller must be ready to pass over an entry.
std::optional<BoardItem> ReadEntry(const Json& json) {
    if (!json.IsObject() || !json.Contains("Type")) return std::nullopt;
    const Json& type = json["Type"];
    std::optional<EntryTypes> kind;
    if (type.IsString()) {
        // The text may be the kind's name in any case, or its number in digits: "request" and
        // "Request" give the same kind.
        for (const EntryTypes each : EnumValues<EntryTypes>())
            if (EqualsIgnoreCase(EnumName(each), type.AsString()) ||
                ParseInt(type.AsString()) == static_cast<int>(each))
                kind = each;
    } else if (type.IsInteger()) {
        // Compared in 64 bits, so a number too large for an int cannot wrap round onto a valid
        // kind.
        for (const EntryTypes each : EnumValues<EntryTypes>())
            if (type.AsInt64() == static_cast<int>(each)) kind = each;
    }
    if (!kind || *kind == EntryTypes::None) return std::nullopt;
    Json read = json;
    // The number goes into a copy of the entry, so the parse below meets one form of Type
    // whichever form arrived.
    read["Type"] = static_cast<int>(*kind);
    const std::string text = read.Dump();
    switch (*kind) {
        // Both kinds are read as BoardMessage. As in the other cases, a failed parse leaves the
        // switch and ends in the empty result.
        case EntryTypes::Message:
        case EntryTypes::Information:
            if (auto entry = TryFromJsonText<BoardMessage>(text)) return BoardItem(*entry);
            break;
        case EntryTypes::Request:
            if (auto entry = TryFromJsonText<BoardRequest>(text)) return BoardItem(*entry);
            break;
        case EntryTypes::Rewards:
            if (auto entry = TryFromJsonText<BoardGiftOrReward>(text)) return BoardItem(*entry);
            break;
        case EntryTypes::None: break;
    }
    return std::nullopt;
}

IClanBoard* Board() { return DependencyResolver::Resolve<IClanBoard>(); }
IBoardTiles* BoardTiles() { return DependencyResolver::Resolve<IBoardTiles>(); }

}  // namespace corvane::clans::board
