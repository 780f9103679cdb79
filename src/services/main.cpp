#include <fmt/core.h>
#include <signal.h>

#include <CLI/CLI.hpp>
#include <optional>
#include <thread>

#include "engine/support/Clock.h"
#include "engine/support/Files.h"
#include "engine/support/Log.h"
#include "engine/support/Paths.h"
#include "engine/support/ProgramVersion.h"
#include "engine/support/Random.h"
#include "engine/support/Strings.h"
#include "services/Database.h"
#include "services/HttpServer.h"
#include "services/Services.h"
#include "services/functions/CloudFunction.h"

namespace {

using namespace corvane;

constexpr int kHighestPort = 65535;

/// SIGTERM and SIGINT stop the server, which finishes what is in flight first.
void StopOnSignal(services::HttpServer& server) {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    std::thread([signals, &server] {
        int signal = 0;
        sigwait(&signals, &signal);
        engine::Log::Info("Services", "Stopping: finishing the requests in flight");
        server.Stop();
    }).detach();
}

/// Whether the folder has served before: it then holds the mark of its first start, the keys that
/// its accounts are known by, a spare copy, or notes of what the spare lacked. Any of them there in
/// another form than a file, damaged, tells the same.
bool HasServed(const std::string& folder, const std::string& spares) {
    if (services::Services::HasServed(folder)) return true;
    for (const std::string& trace : {folder + "/account-keys.json", spares + "/services.db",
                                     spares + "/services.db.unspared"}) {
        if (engine::IsThere(trace)) return true;
    }
    return false;
}

/// The database's spare copy lives in `<data>/spare/`. A database that is damaged or emptied, or
/// gone, is moved with its log to `<data>/damaged/` and the spare takes its place, and the one who
/// runs the server is told what the spare lacked. Without a whole spare the files stay where they
/// are for them to mend, and what needs the database answers 503 meanwhile: starting afresh would
/// hand out accounts over the old ones. Answers why the database is held so, or empty.
std::string GuardDatabase(const std::string& folder, const std::string& spares) {
    const std::string file = folder + "/services.db";
    const std::string spare = spares + "/services.db";
    const bool isThere =
        engine::IsThere(file) || engine::IsThere(file + "-wal") || engine::IsThere(file + "-shm");
    if (isThere ? services::Database::IsWhole(file) : !HasServed(folder, spares)) return "";
    if (services::Database::IsWhole(spare)) {
        const std::string lost = services::Services::UnsparedWrites(spares);
        services::Services::SetAsideIfDamaged(folder, spares);
        if (isThere) {
            fmt::print(stderr,
                       "{} was damaged: it is set aside in {}/damaged/, and its spare copy "
                       "from {} stands in.\n",
                       file, folder, spare);
        } else {
            fmt::print(stderr, "{} was missing: its spare copy from {} stands in.\n", file, spare);
        }
        if (lost.empty()) {
            fmt::print(stderr, "The spare lacks no write that the services answered.\n");
        } else {
            fmt::print(stderr, "Lost, as the spare lacks them: {}.\n", lost);
        }
        return "";
    }
    const std::string why = !isThere ? "is missing, though this folder has served before"
                            : engine::IsPlainFile(spare) ? "is damaged, and so is its spare copy"
                                                         : "is damaged, and has no spare copy";
    fmt::print(stderr,
               "{} {}: nothing is made afresh over it. Everything that needs it answers 503 "
               "until you restore it (or move services.db, services.db.served, spare/ and "
               "account-keys.json out of "
               "{} to start afresh), and start the services again.\n",
               file, why, folder);
    return "The database " + why + ", and awaits its operator";
}

int Serve(services::HttpServer::Options options, const std::string& folder,
          const std::string& database) {
    // Blocked before any thread starts, so that only the watcher hears them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    // A database server keeps its own copies; only the file of our own is guarded here.
    const std::string spares = folder + "/spare";
    const std::string held = database.empty() ? GuardDatabase(folder, spares) : "";
    services::Services services(folder, database);
    if (!held.empty()) {
        services.database.Hold(held);
    } else if (database.empty()) {
        services.KeepSpare(spares);
    }
    if (held.empty()) services.PruneOnTimer();
    const std::string host = options.host;
    const int port = options.port;
    services::HttpServer server(services, std::move(options));
    const int boundPort = server.Bind();
    if (boundPort < 0) {
        fmt::print(stderr, "Cannot listen on {}:{}.\n", host, port);
        return 1;
    }
    StopOnSignal(server);
    fmt::print("Listening on http://{}:{}\n", host, boundPort);
    std::fflush(stdout);
    const bool isClean = server.Listen();
    services.RefreshSpareNow();
    engine::Log::Info("Services", "Stopped");
    return isClean ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App program("The online services of Zivoduv, for several devices.", "zivoduv-services");
    program.set_version_flag("--version", "zivoduv-services " + std::string(engine::kVersion));
    std::string address = "127.0.0.1:8470";
    std::string folder = engine::Paths::Data() + "-services";
    std::string level = "info";
    std::string now;
    std::string database;
    std::optional<std::uint64_t> seed;
    services::HttpServer::Options options;
    program.add_option("--listen", address, "Port 0 takes any free one")
        ->type_name("ADDRESS:PORT")
        ->capture_default_str();
    program.add_option("--data", folder, "The database and the operator's files")
        ->type_name("DIR")
        ->capture_default_str();
    program
        .add_option("--database", database,
                    "A PostgreSQL server's database, which several services may share; by default "
                    "an SQLite file in the data folder")
        ->type_name("postgresql://USER@HOST:PORT/NAME")
        ->envname("ZIVODUV_DATABASE")
        ->check([](const std::string& address) {
            return services::Database::IsServerAddress(address)
                       ? std::string()
                       : std::string(
                             "write an address such as postgresql://zivoduv@127.0.0.1/zivoduv");
        });
    program.add_option("--log-level", level, "Info shows a line for each request")
        ->check(CLI::IsMember({"debug", "info", "warning", "error", "none"}, CLI::ignore_case))
        ->capture_default_str();
    program.add_option("--now", now, "Hold the clock at this date, as a test's devices do")
        ->type_name("DATE");
    program.add_option("--seed", seed,
                       "Make the ids and secrets from this seed, so that a test's runs repeat; "
                       "never on a real server, where they could be guessed");
    program
        .add_option("--connections-per-address", options.connectionsPerAddress,
                    "More from one address are refused; behind a proxy, allow it more than its own")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    bool isListing = false;
    program.add_flag("--list-requests", isListing,
                     "Print every route, cloud call and function served, one a line, and exit");
    CLI11_PARSE(program, argc, argv);
    if (isListing) {
        for (const std::string& route : services::RouteNames()) fmt::print("route {}\n", route);
        for (const std::string& call : services::ClientCallNames()) fmt::print("call {}\n", call);
        for (const std::string& name : services::FunctionNames()) fmt::print("function {}\n", name);
        return 0;
    }
    engine::Log::SetLevel(level);
    if (!now.empty()) {
        const auto date = engine::DateTime::TryParse(now);
        if (!date) {
            fmt::print(stderr, "--now: write a date such as 2027-01-04T12:00:00Z\n");
            return 2;
        }
        engine::Clock::UseVirtual(*date);
    }
    const std::size_t colon = address.rfind(':');
    const int port = engine::ParseInt(address.substr(colon + 1)).value_or(-1);
    if (colon == address.npos || colon == 0 || port < 0 || port > kHighestPort) {
        fmt::print(stderr, "--listen: write an address such as 127.0.0.1:8470\n");
        return 2;
    }
    options.host = address.substr(0, colon);
    if (seed) {
        // Secrets made from a seed can be guessed: only a test on this machine may ask for them.
        if (!options.host.starts_with("127.") && options.host != "localhost" &&
            options.host != "[::1]") {
            fmt::print(stderr, "--seed: only with --listen on this machine, such as 127.0.0.1:0\n");
            return 2;
        }
        engine::Random::RepeatSecrets(*seed, folder);
    }
    options.port = port;
    return Serve(std::move(options), folder, database);
}
