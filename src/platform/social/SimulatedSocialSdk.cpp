/*
 * Plays the social network locally, with only the login itself going to the services over HTTP.
 * LogIn parks its callback and raises the dialog, and Submit or Cancel then settles it. Answers to
 * the SDK's callers are queued and handed out at the end of a frame, so none of them runs inside
 * the call that asked.
 */
#include "platform/social/SimulatedSocialSdk.h"

#include "engine/scene/Frame.h"
#include "engine/support/Crypto.h"
#include "engine/support/Preferences.h"
#include "platform/device/Device.h"
#include "platform/http/Http.h"
#include "platform/http/KeptRequest.h"

namespace corvane::platform {

using namespace engine;

namespace {

constexpr const char* kUserKey = "SocialLogin";
constexpr const char* kLoginPath = "/social/login";
constexpr double kTimeoutSeconds = 20;
constexpr std::size_t kKeyBytes = 16;

/// The stored login is enciphered for this device.
std::string StorageKey() { return Sha256(Device::UniqueIdentifier()).substr(0, kKeyBytes); }

std::vector<Action<>> answersDue;

const FrameHook answerHook(Phase::End, [] {
    // The queue is swapped out first: an answer that asks something new adds to a fresh list, not
    // to the one being walked, and is heard at a later run.
    for (const Action<>& answer : std::exchange(answersDue, {})) answer();
});

void AnswerLater(SocialSdk::Done done, SocialAnswer answer) {
    answersDue.push_back([done, answer] { done(answer); });
}

}  // namespace

SimulatedSocialSdk& SimulatedSocialSdk::Me() {
    static SimulatedSocialSdk sdk;
    return sdk;
}

void SimulatedSocialSdk::Init(Action<> done) {
    const auto bytes = FromBase64(Preferences::GetString(kUserKey));
    const auto text = bytes ? AesDecrypt(*bytes, StorageKey(), StorageKey()) : std::nullopt;
    user = Json::TryParse(text.value_or("")).value_or(Json());
    answersDue.push_back(done);
}

void SimulatedSocialSdk::LogIn(const std::vector<std::string>&, Done done) {
    // Only one login waits at a time, so an earlier one is answered as cancelled before its
    // callback is replaced.
    Cancel();
    pendingLogin = std::move(done);
    dialogRequested.HasHandlers() ? dialogRequested() : Cancel();
}

void SimulatedSocialSdk::Submit(const std::string& name, const std::string& password,
                                Action<const std::optional<std::string>&> done) {
    const Json asked = Json::Object({{"name", name}, {"password", password}});
    const std::string id = KeptRequest::IdFor(kLoginPath, asked.Dump());
    const auto take = [this, done](const HttpResponse& response) {
        const Json answer = Json::TryParse(response.body).value_or(Json());
        // `pendingLogin` is left in place after a refusal, so another Submit can still settle the
        // same login.
        if (!response.IsSuccess()) return done(answer["errorMessage"].AsString());
        // The login was cancelled while the request was under way: nothing is stored and `done` is
        // not called.
        if (!pendingLogin) return;
        user = answer;
        Preferences::SetString(kUserKey,
                               ToBase64(AesEncrypt(user.Dump(), StorageKey(), StorageKey())));
        AnswerLater(std::exchange(pendingLogin, nullptr), {});
        done(std::nullopt);
    };
    // Struck off behind what the answer brings.
    const auto onAnswer = [take, id](const HttpResponse& response) {
        // Status 0 means that no answer came, so the id stays waiting and the same name and
        // password sent again carry it.
        if (response.status == 0) return take(response);
        KeptRequest::TakeAnswer(kLoginPath, id, [&] { take(response); });
    };
    HttpHeaders headers = KeptRequest::HeadersFor(id);
    headers.emplace_back("Content-Type", "application/json");
    Http::Send({"POST", kLoginPath, headers, asked.Dump(), kTimeoutSeconds}, onAnswer);
}

void SimulatedSocialSdk::Cancel() {
    if (pendingLogin) AnswerLater(std::exchange(pendingLogin, nullptr), {.isCancelled = true});
}

void SimulatedSocialSdk::LogOut() {
    user = {};
    Preferences::DeleteKey(kUserKey);
}

void SimulatedSocialSdk::Query(const std::string&, const std::string& path, Done done) {
    if (AccessToken().empty()) return AnswerLater(done, {.error = "Nobody is logged in."});
    const Json self = Json::Object({{"id", user["id"]}, {"name", user["name"]}});
    // Only the profile path has its question mark right after /me/; the friends and requests paths
    // get an empty list.
    AnswerLater(
        done, {.data = path.starts_with("/me/?") ? self : Json::Object({{"data", Json::Array()}})});
}

void SimulatedSocialSdk::AppRequest(const AppRequestOptions&, Done done) {
    AnswerLater(done, {.error = "There is nobody to send it to."});
}

}  // namespace corvane::platform
