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
    BackendCall("GetTime").AllowBeforeLogin().Taking("Time").Send({}, decode, failure);
}

bool LiveOps::RegisterForPush(PushPlatforms pushPlatform, const std::string& token,
                              const std::string& welcomePushMessage, bool isSentWelcomePush,
                              OnSuccess success, OnFailure failure) {
    const bool isAndroid = pushPlatform == PushPlatforms::Android;
    return BackendCall(isAndroid ? "AndroidDevicePushNotificationRegistration"
                                 : "RegisterForIOSPushNotification")
        .RequireText(token, "Token is required to register with Push notification services.")
        .Send(Json::Object({{"DeviceToken", token},
                            {"ConfirmationMessage", welcomePushMessage},
                            {"SendPushNotificationConfirmation", isSentWelcomePush}}),
              success, failure);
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
