/*
 * Builds the account service's requests and posts them. The static functions fill in a path and a
 * body and send nothing themselves; Call adds the headers and the kept request id, then hands
 * everything to RestApiExecutor. The answer comes back through the callback, and MessageOf turns
 * an error reply into text for the player.
 */
#include "game/account/service/YRApi.h"

#include <stdexcept>

#include "platform/http/KeptRequest.h"

namespace corvane::account {
namespace {

using engine::Json;

const std::string kBase = "/api/ns/customer/affiliatecv";
constexpr const char* kContactType = "EMAIL";

Json With(Json body, const Json& optionalData) {
    for (const auto& [name, value] : optionalData.Members()) {
        // Throwing keeps an optional field from silently replacing one that the request sets
        // itself, such as emailId.
        if (body.Contains(name)) throw std::invalid_argument("The request already has " + name);
        body[name] = value;
    }
    return body;
}

Json CodeBody(const std::string& otp, const std::string& referenceId) {
    return Json::Object({{"otp", otp}, {"referenceId", referenceId}});
}

}  // namespace

YRApi YRApi::Register(Text email, Text password, const Json& optionalData) {
    const Json body = Json::Object({{"emailId", email},
                                    {"emailVerified", false},
                                    {"password", password},
                                    {"confirmPassword", password},
                                    {"source", "APP"}});
    return {kBase + "/unsec/register", With(body, optionalData)};
}

YRApi YRApi::SendOTP(Text email) {
    return {kBase + "/unsec/sendOtp",
            Json::Object({{"contactType", kContactType}, {"contactDetail", email}})};
}

YRApi YRApi::VerifyOTP(Text otp, Text referenceId) {
    return {kBase + "/unsec/verifyOtp", CodeBody(otp, referenceId)};
}

YRApi YRApi::Login(Text email, const Json& optionalData) {
    return {kBase + "/unsec/login", With(Json::Object({{"emailId", email}}), optionalData)};
}

YRApi YRApi::SendLoginOTP(Text email) {
    return {kBase + "/v1/unsec/send/login/otp",
            Json::Object({{"contactDetail", email}, {"contactType", kContactType}})};
}

YRApi YRApi::VerifyLoginOTP(Text otp, Text referenceId) {
    return {kBase + "/v1/unsec/verify/login/otp", CodeBody(otp, referenceId)};
}

std::string YRApi::MessageOf(const Json& error) {
    std::string details;
    // Each description ends in a newline, so two details give two lines. The general message is
    // used only when the details add up to no text at all.
    for (const Json& detail : error["errorDetails"].Items())
        details += detail["description"].AsString() + "\n";
    return details.empty() ? error["message"].AsString() : details;
}

void YRApi::Call(std::string host, platform::HttpHeaders commonHeaders, Callback callback) const {
    while (host.ends_with('/')) host.pop_back();
    commonHeaders.insert(commonHeaders.end(), Header.begin(), Header.end());
    // Data that is enciphered anew differs at each try and would give a new id, so asks takes its
    // place when it is set.
    const std::string id = platform::KeptRequest::IdFor(path, asks.empty() ? Data.Dump() : asks);
    const platform::HttpHeaders named = platform::KeptRequest::HeadersFor(id);
    commonHeaders.insert(commonHeaders.end(), named.begin(), named.end());
    backend::RestApiExecutor::ExecuteApi(
        "POST", host + path, commonHeaders, Data,
        [callback, path = path, id](bool isSuccess, const Json& record) {
            // A code of 0 passes on a null reply and leaves the kept id untaken, so the same
            // request sent again still carries it. Any other code goes through TakeAnswer.
            if (record["code"].AsInt() == 0) return callback(isSuccess, Json());
            platform::KeptRequest::TakeAnswer(path, id,
                                              [&] { callback(isSuccess, record["resData"]); });
        });
}

}  // namespace corvane::account
