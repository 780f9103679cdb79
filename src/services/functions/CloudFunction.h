#pragma once

#include "services/cloud/Call.h"

namespace corvane::services {

/// As a static, adds a function that a logged-in client can run by name. The call's inputs are the
/// function's parameter.
struct CloudFunction {
    /// `kept` takes what a resend needs of the function's result (`ClientCall::Kept`).
    CloudFunction(const std::string& name, ClientCall::Handler run,
                  ClientCall::Kept kept = nullptr);
};

/// The names of every function, as `ExecuteFunction` takes them.
std::vector<std::string> FunctionNames();

/// Thrown by a function, it undoes its changes and reaches the game as an error contract.
struct Fault {
    int faultContractCode = 0;
    std::string message;
};

/// A list or object that the services ship as `content/services/<name>.json`; `fallback` if none.
Json ServicesContent(const std::string& name, std::string_view fallback = "[]");

/// The multi-tenant record of a player, as `GetPlayerInfo` answers it to the player themselves.
Json PlayerRecordOf(Database& database, const std::string& player);

/// Publishes an object that any player can read with `GetObjects`.
void SetEntityObject(Database& database, const std::string& entityType, const std::string& entityId,
                     const std::string& name, const Json& object);

}  // namespace corvane::services
