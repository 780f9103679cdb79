#pragma once

#include "services/Services.h"
#include "support/Scene.h"

namespace corvane::test {

/// The database of services kept in `folder`: an SQLite file there, unless the tests are run
/// against a PostgreSQL server (`ZIVODUV_TEST_DATABASE`), where it is a schema of the folder's own.
std::string DatabaseFor(const std::string& folder);
/// On a PostgreSQL server, a client of its own that writes in a serialisable transaction and holds
/// it open while this lives, as a stalled service of another schema would: the server then keeps
/// what it tracks of every transaction since, and crowded, takes old writes for conflicts.
/// Nothing on SQLite.
class StalledTransaction {
public:
    StalledTransaction();
    StalledTransaction(const StalledTransaction&) = delete;
    StalledTransaction& operator=(const StalledTransaction&) = delete;
    ~StalledTransaction();

private:
    void* connection = nullptr;
};
/// Connects the game's clients to services of this test's own.
services::Services& UseLocalServices();
/// Writes one of the operator's files, such as "storage/a.json".
void PutServiceFile(const std::string& name, std::string_view text);
/// Publishes these remote values, and has the game fetch and apply them.
void PublishRemoteValues(std::string_view json);
/// Logs the game in, and answers the player's id.
std::string LogInAs(const std::string& customId);

}  // namespace corvane::test
