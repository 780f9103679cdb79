/*
 * Wraps two server calls that need no login. GetServerTime turns the answer's text into a DateTime
 * and reports unreadable text through failure. SendAccountRecoveryEmail checks the address first
 * and returns false, with no callback, if it is malformed.
 */
#include "game/backend/public/LiveOps.h"

#include "game/backend/public/BackendCall.h"
#include "game/backend/public/PlayFabDataCache.h"

namespace corvane::backend {
namespace {

constexpr const char* kBadAddress = "Please provide valid E-Mail Address.";

}  // namespace

void TitleData::GetServerTime(Action<DateTime> success, OnFailure failure) {
    const auto decode = [success, failure](const Json& text) {
        if (const auto time = DateTime::TryParse(text.AsString())) return success(*time);
        failure(ToErrorInfo(
            {platform::CloudErrorCode::ServiceUnavailable, "The time cannot be read."}));
    };
    // Send's result can be dropped: with login waived and no Require in the chain, neither of its
    // reasons to return false applies.
    BackendCall("GetTime").AllowBeforeLogin().Taking("Time").Send({}, decode, failure);
}

bool LiveOps::SendAccountRecoveryEmail(const std::string& email, const std::string& templateIdIfAny,
                                       OnSuccess success, OnFailure failure) {
    return BackendCall("SendAccountRecoveryEmail")
        .AllowBeforeLogin()
        .Require(PlayFabDataCache::IsValidEmail(email), kBadAddress)
        .Send(Json::Object({{"Email", email},
                            {"EmailTemplateId", templateIdIfAny},
                            {"TitleId", platform::Cloud::TitleId()}}),
              success, failure);
}

}  // namespace corvane::backend
