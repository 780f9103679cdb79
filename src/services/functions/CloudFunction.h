#pragma once

#include "services/cloud/Call.h"

namespace corvane::services {

/// As a static, adds a function that a logged-in client can run by name. The call's inputs are the
/// function's parameter.
struct CloudFunction {
    CloudFunction(const std::string& name, ClientCall::Handler run);
};

/// Thrown by a function, it undoes its changes and reaches the game as an error contract.
struct Fault {
    int faultContractCode = 0;
    std::string message;
};

/// Publishes an object that any player can read with `GetObjects`.
void SetEntityObject(Database& database, const std::string& entityType, const std::string& entityId,
                     const std::string& name, const Json& object);

}  // namespace corvane::services
