/*
 * Puts the game's social operations on top of a SocialSdk: the queries and requests build a path
 * or options, hand them to the SDK, and turn the JSON that comes back into plain types. Sorted
 * wraps their pairs of callbacks, and those of the login, so success code sees only answers with
 * no error or cancellation. InitFacebook stands outside that, and the other calls do not check
 * that it ran.
 */
#include "platform/social/FBService.h"

#include "engine/Engine.h"
#include "platform/social/SimulatedSocialSdk.h"

namespace corvane::platform {

using namespace engine;

namespace {

constexpr const char* kTag = "Social";
constexpr const char* kDefaultFields =
    "id,email,name,first_name,last_name,picture.width(512).height(512).type(square)";

std::string FieldsQuery(const std::string& fields) {
    return "?fields=" + (IsBlank(fields) ? kDefaultFields : Trim(fields));
}

/// Sorts an answer into success and the three kinds of failure.
SocialSdk::Done Sorted(const char* operation, FBService::Success<Json> success,
                       FBService::Failure failure) {
    // Captured by copy, as the answer may come after the caller has returned; `operation` is only
    // a pointer, so it has to be a string literal or live as long.
    return [=](const std::optional<SocialAnswer>& answer) {
        using enum FBResultReasons;
        // The answer itself stays out of the log: a login's carries the player's token.
        const auto fail = [&](FBResultReasons reason, const std::string& line,
                              const std::string& text) {
            Log::Info(kTag, line);
            failure(reason, text);
        };
        if (!answer) {
            return fail(FailedNullResponse,
                        Format("{0} operation is fail due to null response.", operation), "");
        }
        // Tested before cancellation, so an answer that carries both counts as an error.
        if (answer->error) {
            return fail(
                FailedWithError,
                Format("{0} operation is failed with ERROR: {1}", operation, *answer->error),
                *answer->error);
        }
        if (answer->isCancelled) {
            return fail(FailedAsUserCancelled,
                        Format("{0} operation is cancelled by User", operation),
                        "User has cancelled operation");
        }
        Log::Info(kTag, Format("{0} operation is successful", operation));
        success(answer->data);
    };
}

}  // namespace

FBService& FBService::Me() {
    static FBService service(SimulatedSocialSdk::Me());
    return service;
}

void FBService::InitFacebook(Action<> done) {
    if (isInitialized) return;
    sdk.Init([this, done] {
        isInitialized = true;
        done();
    });
}

void FBService::Login(Action<> success, Failure failure) {
    const auto onLogin = [this, success] {
        success();
        RetriveUserInfo("", {}, {});
    };
    sdk.LogIn(ReadPermission, Sorted("Login", onLogin, failure));
}

void FBService::RetriveUserInfo(const std::string& fields, Success<Json> success, Failure failure) {
    sdk.Query("GET", "/me/" + FieldsQuery(fields), Sorted("RetrivingUserInfo", success, failure));
}

void FBService::RetriveFriendsList(const std::string& fields, int limit,
                                   const std::string& nextPage,
                                   Success<std::map<std::string, Json>> success, Failure failure) {
    std::string path = "/me/friends/" + FieldsQuery(fields);
    // FieldsQuery has already opened the query with a question mark, so these join with an
    // ampersand: limit 25 and page abc end the path in &limit=25&after=abc. A limit of 0 or less
    // is left out.
    if (limit > 0) path += Format("&limit={0}", limit);
    if (!nextPage.empty()) path += "&after=" + nextPage;
    // The key is copied when the request goes out, so a later change of `userIdKey` does not touch
    // it. Records with the same id overwrite one another, the last one staying.
    const auto collect = [key = userIdKey, success](const Json& answer) {
        std::map<std::string, Json> friends;
        for (const Json& entry : answer["data"].Items()) friends[entry[key].AsString()] = entry;
        success(friends);
    };
    sdk.Query("GET", path, Sorted("RetrivingFriendList", collect, failure));
}

void FBService::SendRequest(const AppRequestOptions& options, Success<AppRequestResult> success,
                            Failure failure) {
    const auto read = [success](const Json& answer) {
        Log::Info(kTag, "AppRequest Request: " + answer.Dump());
        AppRequestResult result{answer["request"].AsString(), {}};
        // The receivers come as one text: 12,34 gives two entries, and an answer without `to`
        // leaves the list empty.
        if (answer.Contains("to")) result.receivers = Split(answer["to"].AsString(), ',');
        Json receivers = Json::Array();
        for (const std::string& receiver : result.receivers) receivers.Push(receiver);
        Log::Info(
            kTag,
            "Final result: " +
                Json::Object({{"requestID", result.requestID}, {"receivers", receivers}}).Dump());
        success(result);
    };
    sdk.AppRequest(options, Sorted("AppRequest", read, failure));
}

void FBService::AskSendGiftItem(AppRequestOptions options, const GiftInfo& gift,
                                Success<AppRequestResult> success, Failure failure) {
    // Replaces whatever `data` the caller set; RetriveGiftOrRequestList parses the same form back
    // from each entry.
    options.data = ToJson(gift).Dump();
    SendRequest(options, success, failure);
}

void FBService::RetriveGiftOrRequestList(Success<std::vector<GiftRequestItem>> success,
                                         Failure failure) {
    const auto read = [success, failure](const Json& answer) {
        if (!answer.IsObject()) {
            // The query itself went through, so `failure` gets the reason Successful here; callers
            // cannot read that reason as a list having arrived.
            return failure(FBResultReasons::Successful,
                           "Asking/Sending Gift successful with invalid/unknown response");
        }
        std::vector<GiftRequestItem> items;
        for (const Json& entry : answer["data"].Items()) {
            if (entry.IsNull()) continue;
            // A request whose data does not parse as a gift is still listed, with the defaults of
            // GiftInfo: count 1 and Ask.
            items.push_back(
                {entry["id"].AsString(), entry["message"].AsString(),
                 entry["from"]["id"].AsString(), entry["from"]["name"].AsString(),
                 TryFromJsonText<GiftInfo>(entry["data"].AsString()).value_or(GiftInfo{})});
        }
        success(items);
    };
    sdk.Query("GET", "/me/apprequests/", Sorted("GiftingAskOrSend", read, failure));
}

}  // namespace corvane::platform
