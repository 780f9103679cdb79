#include <fmt/core.h>
#include <libpq-fe.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/support/LateLibrary.h"
#include "engine/support/Log.h"
#include "services/Database.h"
#include "services/PostgresDialect.h"

namespace corvane::services {
namespace {

constexpr const char* kTag = "Database";

// The calls made of libpq, each of the type that its header gives it.
// clang-format off
#define LIBPQ_CALLS(CALL)      \
    CALL(PQclear)              \
    CALL(PQcmdStatus)          \
    CALL(PQcmdTuples)          \
    CALL(PQconnectdbParams)    \
    CALL(PQconsumeInput)       \
    CALL(PQerrorMessage)       \
    CALL(PQfinish)             \
    CALL(PQflush)              \
    CALL(PQfname)              \
    CALL(PQftype)              \
    CALL(PQgetResult)          \
    CALL(PQgetisnull)          \
    CALL(PQgetlength)          \
    CALL(PQgetvalue)           \
    CALL(PQisBusy)             \
    CALL(PQnfields)            \
    CALL(PQntuples)            \
    CALL(PQresultErrorField)   \
    CALL(PQresultErrorMessage) \
    CALL(PQresultStatus)       \
    CALL(PQsendPrepare)        \
    CALL(PQsendQuery)          \
    CALL(PQsendQueryPrepared)  \
    CALL(PQsetNoticeProcessor) \
    CALL(PQsetnonblocking)     \
    CALL(PQsocket)             \
    CALL(PQstatus)
// clang-format on

/// libpq, and the libraries that it draws in, are opened by the first database on a server, not at
/// the launch of every program that holds the services (the game, whose own are on SQLite).
LATE_LIBRARY_CALLS(Libpq, LIBPQ_CALLS);

/// Throws when libpq cannot be opened, and tries again at the next call.
const Libpq& Pq() {
    static const Libpq calls = [] {
        engine::LateLibrary library("libpq.so.5");
        Libpq found;
        if (!found.FindIn(library))
            throw DatabaseError("The database cannot be reached: " + library.Error());
        return found;
    }();
    return calls;
}

#undef LIBPQ_CALLS

// Type numbers of the server's own catalogue, which never change.
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26;
constexpr Oid kFloat4 = 700, kFloat8 = 701, kNumeric = 1700;

/// How long a statement may wait for a lock, another writer's above all, before its request is
/// run again; and how long a connection that another process left in a transaction may hold one.
constexpr const char* kSessionSettings =
    "SET lock_timeout = '5s'; SET idle_in_transaction_session_timeout = '60s'";
/// A server that has not answered a statement by then has stopped, though its connection stands,
/// as one whose processes are frozen: the connection is dropped and the request answered 503. It
/// is longer than any lock wait above, and with a new connection's 3 seconds stays within 10.
constexpr auto kAnswerWait = std::chrono::seconds(6);

/// Names compared without regard to case, as SQLite's NOCASE compares them.
constexpr const char* kCaselessCollation =
    "CREATE COLLATION IF NOT EXISTS nocase (provider = icu, locale = 'und-u-ks-level2', "
    "deterministic = false)";

struct ResultCloser {
    void operator()(PGresult* result) const { Pq().PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultCloser>;

/// libpq's messages, on one line of the log.
std::string OneLine(std::string_view message) {
    std::string line;
    for (const char c : message) {
        const bool isSpace = c == '\n' || c == '\t' || c == ' ';
        if (!isSpace) {
            line += c;
        } else if (!line.empty() && line.back() != ' ') {
            line += ' ';
        }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

std::string TextOf(const Json& value) {
    if (value.IsBool()) return value.AsBool() ? "1" : "0";
    if (value.IsInteger()) return std::to_string(value.AsInt64());
    if (value.IsNumber()) {
        // SQLite keeps a whole number in an INTEGER column as an integer.
        const double number = value.AsDouble();
        if (std::nearbyint(number) == number && std::abs(number) < 9.2e18) {
            return std::to_string(static_cast<std::int64_t>(number));
        }
        return fmt::format("{}", number);
    }
    return value.IsString() ? value.AsString() : value.Dump();
}

Json ColumnOf(const PGresult* result, int row, int column) {
    if (Pq().PQgetisnull(result, row, column)) return nullptr;
    const char* text = Pq().PQgetvalue(result, row, column);
    switch (Pq().PQftype(result, column)) {
        case kBool: return text[0] == 't' ? 1 : 0;
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid: return static_cast<std::int64_t>(std::strtoll(text, nullptr, 10));
        case kFloat4:
        case kFloat8:
        case kNumeric: return std::strtod(text, nullptr);
        default: return std::string(text, Pq().PQgetlength(result, row, column));
    }
}

/// A PostgreSQL server's database, shared with whatever other services use it. Transactions are
/// serialisable, so that requests write side by side as if they came one after another, sharing
/// the writers' lock (an advisory lock of the database and schema) from their first write. One that
/// read what another changed meanwhile is run again, and then, as a request that found another
/// writer ahead of it on SQLite's file, it holds the writers' lock alone from before its first
/// read, so that no other writer can get in its way.
class ServerStore : public Database::Store {
public:
    explicit ServerStore(std::string address) : address(std::move(address)) {}
    ServerStore(const ServerStore&) = delete;
    ~ServerStore() override {
        for (auto& [thread, link] : links) {
            if (link.connection) Pq().PQfinish(link.connection);
        }
    }

    std::vector<Json> Rows(const char* sql, Database::Values values, int& changes) override;
    bool Commit() override;
    void RollBack() override;
    bool HasWritten() override;

private:
    struct Link {
        PGconn* connection = nullptr;
        /// Prepared statements by their text: their names on this connection, and what they are.
        std::unordered_map<std::string, std::pair<std::string, PostgresDialect::Statement>>
            prepared;
        bool isInTransaction = false;
        bool hasWritten = false;
        bool holdsWriterLock = false;
    };

    Link& ThisLink() {
        const std::lock_guard hold(linksLock);
        return links[std::this_thread::get_id()];
    }
    void Connect(Link& link);
    void CreateTables(Link& link);
    /// Throws, forgetting a connection that is lost.
    [[noreturn]] void Throw(Link& link, const PGresult* result);
    /// The answer to what was just sent, if it was: the first failure, else the last result. A
    /// server that does not answer in time is given up, and the connection dropped.
    Result Await(Link& link, bool isSent);
    Result Execute(Link& link, const char* sql);
    /// As `Execute`, for what needs no answer: a failure is only logged.
    void ExecuteQuietly(Link& link, const char* sql);
    const std::pair<std::string, PostgresDialect::Statement>& Prepare(Link& link, const char* sql);
    void TakeWriterLock(Link& link);
    void Begin(Link& link);
    /// Lets go of the transaction's locks, and of the writer's turn.
    void EndTransaction(Link& link);
    void Drop(Link& link);

    const std::string address;
    PostgresDialect dialect;
    std::mutex linksLock;
    std::unordered_map<std::thread::id, Link> links;
    std::mutex writerTurn;
    std::atomic<std::thread::id> writer;
    std::atomic<bool> areTablesMade = false;
    std::mutex tablesLock;
    std::atomic<std::int64_t> writerKey = 0;
};

void ServerStore::Drop(Link& link) {
    if (link.connection) Pq().PQfinish(link.connection);
    link.connection = nullptr;
    link.prepared.clear();
    link.isInTransaction = false;
    link.hasWritten = false;
    link.holdsWriterLock = false;  // the server lets go of a lost session's locks
    if (writer == std::this_thread::get_id()) {
        writer = std::thread::id();
        writerTurn.unlock();
    }
}

void ServerStore::Throw(Link& link, const PGresult* result) {
    const char* state = result ? Pq().PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const std::string code = state ? state : "";
    const std::string message = OneLine(result && Pq().PQresultErrorMessage(result)[0]
                                            ? Pq().PQresultErrorMessage(result)
                                            : Pq().PQerrorMessage(link.connection));
    // Another writer changed what this transaction read, or they waited on each other.
    if (code == "40001" || code == "40P01" || code == "55P03") throw DatabaseBusy(message);
    const bool isLost = Pq().PQstatus(link.connection) != CONNECTION_OK || code.starts_with("08") ||
                        code == "57P01" || code == "57P02" || code == "57P03";
    if (isLost) {
        Drop(link);
        throw DatabaseError("The database cannot be reached: " + message);
    }
    throw DatabaseError(message);
}

/// Thrown when the server stopped answering: its connection is gone, and is not made anew within
/// the same request, which would wait on the same server again.
struct Unanswered : DatabaseError {
    using DatabaseError::DatabaseError;
};

Result ServerStore::Await(Link& link, bool isSent) {
    if (!isSent) Throw(link, nullptr);
    PGconn* connection = link.connection;
    const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
    Result kept;
    bool isFailed = false;
    while (true) {
        // Sent whole, then read until the next result is in, never waiting past the deadline.
        while (true) {
            const int unsent = Pq().PQflush(connection);
            if (unsent < 0 || !Pq().PQconsumeInput(connection)) Throw(link, nullptr);
            if (unsent == 0 && !Pq().PQisBusy(connection)) break;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                Drop(link);
                throw Unanswered("The database cannot be reached: it has not answered for " +
                                 std::to_string(kAnswerWait.count()) + " seconds");
            }
            pollfd ready{Pq().PQsocket(connection), short(POLLIN | (unsent ? POLLOUT : 0)), 0};
            poll(&ready, 1, int(left.count()));
        }
        Result result(Pq().PQgetResult(connection));
        if (!result) break;
        const auto status = Pq().PQresultStatus(result.get());
        if (isFailed) continue;
        isFailed = status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK;
        kept = std::move(result);
    }
    if (!kept || isFailed) Throw(link, kept.get());
    return kept;
}

Result ServerStore::Execute(Link& link, const char* sql) {
    return Await(link, Pq().PQsendQuery(link.connection, sql) == 1);
}

void ServerStore::ExecuteQuietly(Link& link, const char* sql) {
    try {
        Execute(link, sql);
    } catch (const DatabaseError& error) {
        engine::Log::Warning(kTag, error.what());
    }
}

void ServerStore::Connect(Link& link) {
    Drop(link);
    // The address's own settings come last, and so stand over these.
    const char* keys[] = {"connect_timeout",     "tcp_user_timeout", "keepalives_idle",
                          "keepalives_interval", "keepalives_count", "application_name",
                          "client_encoding",     "dbname",           nullptr};
    const char* values[] = {"3",    "10000",         "5",    "2", "3", "zivoduv-services",
                            "UTF8", address.c_str(), nullptr};
    link.connection = Pq().PQconnectdbParams(keys, values, 1);
    if (Pq().PQstatus(link.connection) != CONNECTION_OK) {
        const std::string message = OneLine(Pq().PQerrorMessage(link.connection));
        Drop(link);
        throw DatabaseError("The database cannot be reached: " + message);
    }
    Pq().PQsetNoticeProcessor(
        link.connection, [](void*, const char*) {}, nullptr);
    // What is sent never waits on a server that stopped reading: `Await` sends it.
    Pq().PQsetnonblocking(link.connection, 1);
    Execute(link, kSessionSettings);
    if (writerKey == 0) {
        const Result key = Execute(
            link, "SELECT hashtext(current_database() || '/' || coalesce(current_schema(), ''))");
        writerKey = std::strtoll(Pq().PQgetvalue(key.get(), 0, 0), nullptr, 10) | (1LL << 40);
    }
    if (areTablesMade) return;
    try {
        CreateTables(link);
    } catch (...) {
        // Kept, the connection would be taken for one whose tables are made.
        Drop(link);
        throw;
    }
}

// Once per process, under the writers' lock, so that services starting together do not race.
void ServerStore::CreateTables(Link& link) {
    const std::lock_guard hold(tablesLock);
    if (areTablesMade) return;
    const auto underWritersLock = [&](const auto& make) {
        Execute(link, "BEGIN");
        try {
            Execute(link,
                    fmt::format("SELECT pg_advisory_xact_lock({})", writerKey.load()).c_str());
            make();
            Execute(link, "COMMIT");
        } catch (...) {
            if (link.connection) ExecuteQuietly(link, "ROLLBACK");
            throw;
        }
    };
    // Making a collation locks the server's list of them, every schema's, until its transaction
    // ends: made with the tables, it would keep the services of every other schema on the server
    // from starting until these are all made, past their lock waits when many start at once.
    underWritersLock([&] { Execute(link, kCaselessCollation); });
    underWritersLock([&] {
        for (const char* schema : Schemas()) {
            for (const std::string& statement : dialect.TranslateScript(schema)) {
                Execute(link, statement.c_str());
            }
        }
    });
    areTablesMade = true;
}

const std::pair<std::string, PostgresDialect::Statement>& ServerStore::Prepare(Link& link,
                                                                               const char* sql) {
    if (const auto found = link.prepared.find(sql); found != link.prepared.end()) {
        return found->second;
    }
    PostgresDialect::Statement statement;
    try {
        statement = dialect.Translate(sql);
    } catch (const std::exception& error) {
        throw DatabaseError(std::string("A statement cannot be spoken to the server: ") +
                            error.what());
    }
    const std::string name = fmt::format("s{}", link.prepared.size());
    Await(link, Pq().PQsendPrepare(link.connection, name.c_str(), statement.text.c_str(), 0,
                                   nullptr) == 1);
    return link.prepared[sql] = {name, std::move(statement)};
}

void ServerStore::TakeWriterLock(Link& link) {
    if (writer != std::this_thread::get_id()) {
        writerTurn.lock();
        writer = std::this_thread::get_id();
    }
    Execute(link, fmt::format("SELECT pg_advisory_lock({})", writerKey.load()).c_str());
    link.holdsWriterLock = true;
}

void ServerStore::Begin(Link& link) {
    // Taken before the transaction's first read, so that it reads what the last writer wrote.
    if (Database::IsWriterFromTheStart()) TakeWriterLock(link);
    Execute(link, "BEGIN ISOLATION LEVEL SERIALIZABLE");
    link.isInTransaction = true;
}

std::vector<Json> ServerStore::Rows(const char* sql, Database::Values values, int& changes) {
    Link& link = ThisLink();
    if (!link.connection || Pq().PQstatus(link.connection) != CONNECTION_OK) {
        if (link.isInTransaction) {
            Drop(link);
            throw DatabaseError("The database was lost during the transaction");
        }
        Connect(link);
    }
    if (!link.isInTransaction) {
        try {
            Begin(link);
        } catch (const Unanswered&) {
            throw;
        } catch (const DatabaseError&) {
            // A connection that the server dropped while it was idle, as at a restart, is made
            // anew once: nothing had been asked on it yet.
            if (link.connection) throw;
            Connect(link);
            Begin(link);
        }
    }
    const auto& [name, statement] = Prepare(link, sql);
    if (statement.writes && !link.hasWritten && !link.holdsWriterLock) {
        // Writers share the lock, and so write side by side, but none while one holds it alone.
        Execute(link,
                fmt::format("SELECT pg_advisory_xact_lock_shared({})", writerKey.load()).c_str());
    }
    link.hasWritten = link.hasWritten || statement.writes;
    std::vector<std::string> texts;
    std::vector<bool> isNull;
    for (const Json& value : values) {
        texts.push_back(value.IsNull() ? "" : TextOf(value));
        isNull.push_back(value.IsNull());
    }
    std::vector<const char*> pointers;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        pointers.push_back(isNull[i] ? nullptr : texts[i].c_str());
    }
    const Result result =
        Await(link, Pq().PQsendQueryPrepared(link.connection, name.c_str(),
                                             static_cast<int>(pointers.size()), pointers.data(),
                                             nullptr, nullptr, 0) == 1);

    std::vector<Json> rows;
    const int columns = Pq().PQnfields(result.get());
    for (int row = 0; row < Pq().PQntuples(result.get()); ++row) {
        Json& object = rows.emplace_back(Json::Object());
        for (int column = 0; column < columns; ++column) {
            const std::string_view field = Pq().PQfname(result.get(), column);
            if (field == "rowid" && !statement.namesRowid) continue;
            object[std::string(field)] = ColumnOf(result.get(), row, column);
        }
    }
    changes = std::atoi(Pq().PQcmdTuples(result.get()));
    return rows;
}

void ServerStore::EndTransaction(Link& link) {
    link.isInTransaction = false;
    link.hasWritten = false;
    if (link.holdsWriterLock && link.connection) {
        link.holdsWriterLock = false;
        const std::string sql = fmt::format("SELECT pg_advisory_unlock({})", writerKey.load());
        ExecuteQuietly(link, sql.c_str());
    }
    if (writer == std::this_thread::get_id()) {
        writer = std::thread::id();
        writerTurn.unlock();
    }
}

bool ServerStore::HasWritten() { return ThisLink().hasWritten; }

bool ServerStore::Commit() {
    Link& link = ThisLink();
    const bool hasWritten = link.hasWritten;
    if (link.connection && link.isInTransaction) {
        try {
            const Result result = Execute(link, "COMMIT");
            // A transaction that failed is rolled back by its COMMIT.
            if (std::string_view(Pq().PQcmdStatus(result.get())) != "COMMIT") {
                throw DatabaseError("The transaction failed, and was undone");
            }
        } catch (...) {
            EndTransaction(link);
            throw;
        }
    }
    EndTransaction(link);
    Database::RunAfterCommits();
    return hasWritten;
}

void ServerStore::RollBack() {
    Link& link = ThisLink();
    if (link.connection && link.isInTransaction) {
        ExecuteQuietly(link, "ROLLBACK");
        if (link.connection && Pq().PQstatus(link.connection) != CONNECTION_OK) {
            engine::Log::Warning(kTag, "The connection to the database was lost");
            Drop(link);
        }
    }
    EndTransaction(link);
}

}  // namespace

std::unique_ptr<Database::Store> PostgresStore(std::string address) {
    Pq();
    return std::make_unique<ServerStore>(std::move(address));
}

}  // namespace corvane::services
