/*
 * Collects the conditions of a server call in a chain and sends it if they hold. The chained
 * methods change members and return the same object; Send then checks the login and the gathered
 * problems, in that order. A false from Send means that nothing was sent and neither callback will
 * run, while after true the outcome arrives through success or failure.
 */
#include "game/backend/public/BackendCall.h"

#include <array>

#include "game/backend/public/PlayFabDataCache.h"

namespace corvane::backend {
namespace {

constexpr const char* kTag = "Backend";

}  // namespace

ErrorInfo ToErrorInfo(const platform::CloudError& error) {
    return {static_cast<int>(error.Error), error.ErrorMessage};
}

BackendCall& BackendCall::AllowBeforeLogin() {
    needsLogin = false;
    return *this;
}

BackendCall& BackendCall::Require(bool holds, std::string_view problem) {
    // Problems add up instead of stopping at the first, so one warning lists them all.
    if (!holds) problems += Format("- {0}\n", problem);
    return *this;
}

BackendCall& BackendCall::RequireText(std::string_view text, std::string_view problem) {
    return Require(!IsBlank(text), problem);
}

BackendCall& BackendCall::Taking(std::string member) {
    answerMember = std::move(member);
    return *this;
}

BackendCall& BackendCall::Named(std::string id) {
    requestId = std::move(id);
    return *this;
}

bool BackendCall::Send(const Json& request, OnData success, OnFailure failure) const {
    if (needsLogin && !LoggedInPlayer().IsPlayerLoggedIn()) {
        Log::Info(kTag, "Player is not authenticated yet...");
        return false;
    }
    if (!problems.empty()) {
        Log::Warning(
            kTag,
            "There are few issue with provided data. Please check below given list of issues\n" +
                problems);
        return false;
    }
    // The lambda copies answerMember, because a BackendCall is often a temporary that ends with
    // the statement, before the answer comes. An empty member passes on the whole answer.
    const auto pass = [success, member = answerMember](const Json& answer) {
        success(member.empty() ? answer : answer[member]);
    };
    platform::Cloud::Call(
        name, request, pass,
        [failure](const platform::CloudError& error) {
            Log::Info(kTag, error.GenerateErrorReport());
            failure(ToErrorInfo(error));
        },
        requestId);
    return true;
}

std::string IdMember(PlayerIdTypes idType) {
    // The order must follow PlayerIdTypes, whose value is the index: 1 gives "Username". A value
    // past the end makes at throw.
    constexpr std::array kMembers{"PlayFabId", "Username", "Email", "TitleDisplayName"};
    return kMembers.at(static_cast<std::size_t>(idType));
}

}  // namespace corvane::backend
