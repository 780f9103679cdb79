#pragma once

#include <string>

#include "game/backend/public/BackendTypes.h"
#include "platform/cloud/Cloud.h"

namespace corvane::backend {

ErrorInfo ToErrorInfo(const platform::CloudError& error);

/// The convention of every wrapper operation. One that is refused, for want of a login or for its
/// input, logs why, answers false and calls nobody back; one that is sent ends in one callback.
class BackendCall {
public:
    explicit BackendCall(std::string name) : name(std::move(name)) {}

    BackendCall& AllowBeforeLogin();
    BackendCall& Require(bool holds, std::string_view problem);
    BackendCall& RequireText(std::string_view text, std::string_view problem);
    /// Hands `success` only this member of the answer.
    BackendCall& Taking(std::string member);
    /// Sends it under an id kept with what waits for its answer: sent again under that id after a
    /// loss, it is answered as the first time, and the services do nothing twice.
    BackendCall& Named(std::string requestId);

    bool Send(const engine::Json& request, OnData success, OnFailure failure) const;

private:
    std::string name;
    std::string answerMember;
    std::string requestId;
    std::string problems;
    bool needsLogin = true;
};

/// The request member that holds an id of this kind: "PlayFabId", "Username", and so on.
std::string IdMember(PlayerIdTypes idType);

}  // namespace corvane::backend
