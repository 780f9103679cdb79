/*
 * Runs the services inside the test process and routes the game's HTTP requests to them. The other
 * helpers go through `UseLocalServices`, which builds the single instance on first use. Fetching
 * remote values and logging in are asynchronous, so both step frames until their callback has run.
 */
#include "support/LocalServices.h"

#include <fmt/core.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <functional>

#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "game/backend/public/PlayFabDataCache.h"
#include "game/persistence/remote/RemoteConfigWrapper.h"
#include "platform/cloud/Cloud.h"
#include "platform/http/Http.h"

namespace corvane::test {

std::string DatabaseFor(const std::string& folder) {
    const char* server = std::getenv("ZIVODUV_TEST_DATABASE");
    if (!server || !*server) return "";
    // The leading letter makes the 16 hex digits a valid unquoted identifier, which could not
    // start with a digit.
    const std::string schema = fmt::format("t{:016x}", std::hash<std::string>()(folder));
    PGconn* connection = PQconnectdb(server);
    PGresult* result = PQexec(connection, ("CREATE SCHEMA IF NOT EXISTS " + schema).c_str());
    EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(connection);
    PQclear(result);
    PQfinish(connection);
    const std::string address = server;
    // "%3D" is an encoded "=", so the connection starts with `search_path` set to the schema and
    // unqualified table names resolve there. The option is added as a query parameter, so the
    // server's address must be in URI form.
    return address + (address.find('?') == address.npos ? "?" : "&") + "options=-csearch_path%3D" +
           schema;
}

StalledTransaction::StalledTransaction() {
    const char* server = std::getenv("ZIVODUV_TEST_DATABASE");
    if (!server || !*server) return;
    PGconn* stalled = PQconnectdb(server);
    connection = stalled;
    // Nothing here commits, so the transaction stays open until the destructor closes the
    // connection, which makes the server roll it back.
    for (const char* sql :
         {"BEGIN ISOLATION LEVEL SERIALIZABLE", "CREATE TEMPORARY TABLE stalled (at integer)",
          "INSERT INTO stalled VALUES (1)", "SELECT count(*) FROM stalled"}) {
        PGresult* result = PQexec(stalled, sql);
        EXPECT_NE(PQresultStatus(result), PGRES_FATAL_ERROR) << PQerrorMessage(stalled);
        PQclear(result);
    }
}

StalledTransaction::~StalledTransaction() {
    if (connection) PQfinish(static_cast<PGconn*>(connection));
}

services::Services& UseLocalServices() {
    // Both statics are set by the first call, so the data folder must be chosen before it; a later
    // change has no effect here.
    static const std::string folder = Paths::Data() + "/services";
    static services::Services services(folder, DatabaseFor(folder));
    platform::Http::UseLocalServices([](const auto& request) { return services.Handle(request); });
    return services;
}

void PutServiceFile(const std::string& name, std::string_view text) {
    WriteFile(UseLocalServices().folder + "/" + name, text);
}

void PublishRemoteValues(std::string_view json) {
    PutServiceFile("remote-config.json", json);
    bool isDone = false;
    persistence::RemoteConfigWrapper::FetchData(true, [&] { isDone = true; });
    EXPECT_TRUE(RunUntil([&] { return isDone; }));
}

std::string LogInAs(const std::string& customId) {
    UseLocalServices();
    bool isDone = false;
    const Json request = Json::Object({{"CustomId", customId}, {"CreateAccount", true}});
    platform::Cloud::Call("LoginWithCustomID", request, [&] { isDone = true; });
    EXPECT_TRUE(RunUntil([&] { return isDone; }));
    // The id is also stored in the game's cached player data, not just returned.
    return backend::LoggedInPlayer().CurrentPlayerId = platform::Cloud::PlayerId();
}

}  // namespace corvane::test
