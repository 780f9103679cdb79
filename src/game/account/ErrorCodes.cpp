/*
 * Turns a failure found on the device into the same ErrorInfo that backend calls hand to their
 * failure callbacks, so one handler can serve both. TextOf picks the fixed English text for a
 * code, and GetErrorInfoForTheCode joins it with the number, the caller's message and the JSON
 * detail.
 */
#include "game/account/ErrorCodes.h"

#include "engine/support/Strings.h"

namespace corvane::account {
namespace {

// The switch has no default, so a compiler that warns of unhandled enumerators points at a new
// code without a text. The return after it catches numbers cast to the type that match no
// enumerator.
const char* TextOf(ErrorCodes code) {
    using enum ErrorCodes;
    switch (code) {
        case Unknown: return "Unknown error has been occurred.";
        case NoInternet: return "Internet unstable or not available.";
        case PlatformNotSupported: return "Platform is not supported.";
        case AlreadyInProgress:
            return "Operation is already in progress, please wait till it finishes or failed...";
        case NotImplemented: return "Feature is not implemented yet.";
        case DataMissing: return "Required data is missing.";
        case DataInvalid: return "Required data is invalid.";
        case NothingToUpload: return "There is no data to upload on server.";
        case DataNotFetched:
            return "Account data status is not valid, data can be uploaded only if data status if "
                   "Fetched.";
        case LinkFailed: return "PlayFab SDK Link failed.";
        case EmptyToken: return "PlayFab SDK Link/login failed due to Empty Token.";
        case InvalidToken: return "Invalid Auth/Access Token Provided.";
        case AppleNotActivated:
            return "Apple Id not Activated on Title, Please check PlayFab Title Setting.";
        case SocialLoginFailed: return "Facebook SDK Login failed.";
        case AppleLoginFailed: return "Apple Auth SDK Login failed.";
        case NotExecuted:
            return "PlayFab Wrapper did not execute PlayFab API as validation failed.";
    }
    return "Error Info is not available";
}

}  // namespace

// NoInternet, for example, gives 1001 with "Internet unstable or not available.". A blank
// customMessage is stored as an empty string.
backend::ErrorInfo GetErrorInfoForTheCode(ErrorCodes code, const std::string& customMessage,
                                          engine::Json errorDetail) {
    return {static_cast<int>(code), TextOf(code),
            engine::IsBlank(customMessage) ? "" : customMessage, std::move(errorDetail)};
}

}  // namespace corvane::account
