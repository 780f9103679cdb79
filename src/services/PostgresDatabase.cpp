#include <fmt/core.h>
#include <libpq-fe.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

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
    CALL(PQenterPipelineMode)  \
    CALL(PQerrorMessage)       \
    CALL(PQexitPipelineMode)   \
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
    CALL(PQpipelineSync)       \
    CALL(PQresultErrorField)   \
    CALL(PQresultErrorMessage) \
    CALL(PQresultStatus)       \
    CALL(PQsendPrepare)        \
    CALL(PQsendQuery)          \
    CALL(PQsendQueryParams)    \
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

bool IsAnswered(const Result& result) {
    const auto status = result ? Pq().PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

/// A PostgreSQL server's database, shared with whatever other services use it. Transactions are
/// serialisable, so that requests write side by side as if they came one after another, sharing
/// the writers' lock (a lock of the table `writers_turn` in the schema) from their start. One that
/// read what another changed meanwhile is run again, and then, as a request that found another
/// writer ahead of it on SQLite's file, it holds the writers' lock alone from before its first
/// read: no other transaction runs beside it, so it cannot be turned away again. A table's lock,
/// unlike an advisory one, is taken before the transaction's first read fixes what it sees, so that
/// one which waited for another's turn alone sees all that the other wrote.
///
/// Most of a request's time is its trips to the server, so a statement takes one: the transaction's
/// start, the shared lock before its first write and its own preparing go in the same trip, ahead
/// of it, and a statement run at the commit goes with the commit.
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
    std::vector<Json> RowsCommitted(const char* sql, Database::Values values) override;
    void RunAtCommit(const char* sql, Database::Values values) override;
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
        /// The statement that goes with the commit, and its values.
        std::optional<std::pair<std::string, std::vector<Json>>> atCommit;
    };
    /// Puts one statement on the way to the server; false if it cannot be.
    using Sending = std::function<int(PGconn*)>;
    /// A statement's answer, and the commit's if it went with one.
    struct Sent {
        Result answer;
        Result commit;
    };

    Link& ThisLink() {
        const std::lock_guard hold(linksLock);
        return links[std::this_thread::get_id()];
    }
    void Connect(Link& link);
    void CreateTables(Link& link);
    /// Throws, forgetting a connection that is lost.
    [[noreturn]] void Throw(Link& link, const PGresult* result);
    /// The next result of what was sent, once it is in; null after each statement's last. A server
    /// that does not answer by `deadline` is given up, and the connection dropped.
    Result Next(Link& link, std::chrono::steady_clock::time_point deadline);
    /// The answer to what was just sent, if it was: the first failure, else the last result.
    Result Await(Link& link, bool isSent);
    /// Sends all of them at once, each without waiting for the one before, and reads every
    /// statement's answer, in their order: those after a failure are skipped, and so not answered.
    std::vector<Result> Batch(Link& link, const std::vector<Sending>& sends);
    enum class Way {
        InTransaction,
        WithCommit,
        /// A read alone, before the transaction, in one of the server's own.
        Alone,
    };
    /// Sends `sql`, and in the same trip, ahead of it, what the transaction needs first; then the
    /// commit, if so. Throws the first failure of them all.
    Sent Send(Link& link, const char* sql, const std::vector<Json>& values, Way way);
    std::vector<Json> Read(const char* sql, Database::Values values, int& changes, bool isAlone);
    /// Sends the first statement of a transaction.
    Result Start(Link& link, const char* sql, const std::vector<Json>& values);
    /// Sends `sql` and the commit together: the commit's answer.
    Result CommitWith(Link& link, const std::string& sql, const std::vector<Json>& values);
    Result Execute(Link& link, const char* sql);
    /// As `Execute`, for what needs no answer: a failure is only logged.
    void ExecuteQuietly(Link& link, const char* sql);
    void TakeWriterLock(Link& link);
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
    link.atCommit.reset();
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
    // Another writer changed what this transaction read, or they waited on each other. Or the
    // server ran out of the shared room in which it tracks who read what (53200, "not enough
    // elements in RWConflictPool"): it aborted the transaction whole, and a run from the start,
    // which takes the writers' turn first, needs none of that room.
    if (code == "40001" || code == "40P01" || code == "55P03" || code == "53200")
        throw DatabaseBusy(message);
    if (code == "23505") throw DatabaseConflict(message);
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

Result ServerStore::Next(Link& link, std::chrono::steady_clock::time_point deadline) {
    PGconn* connection = link.connection;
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
    return Result(Pq().PQgetResult(connection));
}

Result ServerStore::Await(Link& link, bool isSent) {
    if (!isSent) Throw(link, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
    Result kept;
    bool isFailed = false;
    while (Result result = Next(link, deadline)) {
        if (isFailed) continue;
        isFailed = !IsAnswered(result);
        kept = std::move(result);
    }
    if (!kept || isFailed) Throw(link, kept.get());
    return kept;
}

std::vector<Result> ServerStore::Batch(Link& link, const std::vector<Sending>& sends) {
    PGconn* connection = link.connection;
    bool isSent = Pq().PQenterPipelineMode(connection) == 1;
    for (const Sending& send : sends) isSent = isSent && send(connection) == 1;
    isSent = isSent && Pq().PQpipelineSync(connection) == 1;
    if (!isSent) {
        const std::string message = OneLine(Pq().PQerrorMessage(connection));
        Drop(link);
        throw DatabaseError("The database cannot be reached: " + message);
    }
    const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
    std::vector<Result> answers;
    try {
        for (std::size_t i = 0; i < sends.size(); ++i) {
            Result answer = Next(link, deadline);
            while (Result more = Next(link, deadline)) answer = std::move(more);
            answers.push_back(std::move(answer));
        }
        const Result synced = Next(link, deadline);
        const bool isInTurn = synced && Pq().PQresultStatus(synced.get()) == PGRES_PIPELINE_SYNC;
        if (!isInTurn || (!Pq().PQexitPipelineMode(connection) &&
                          (Next(link, deadline) || !Pq().PQexitPipelineMode(connection)))) {
            throw DatabaseError("The database answered out of turn");
        }
    } catch (const DatabaseError&) {
        // A connection left halfway through its answers could not be used again.
        if (link.connection) Drop(link);
        throw;
    }
    return answers;
}

ServerStore::Sent ServerStore::Send(Link& link, const char* sql, const std::vector<Json>& values,
                                    Way way) {
    const auto found = link.prepared.find(sql);
    const bool prepares = found == link.prepared.end();
    std::pair<std::string, PostgresDialect::Statement> made;
    if (prepares) {
        try {
            made.second = dialect.Translate(sql);
        } catch (const std::exception& error) {
            throw DatabaseError(std::string("A statement cannot be spoken to the server: ") +
                                error.what());
        }
        made.first = fmt::format("s{}", link.prepared.size());
    }
    const auto& [name, statement] = prepares ? made : found->second;
    const bool isAlone = way == Way::Alone && !link.isInTransaction && !statement.writes;
    const bool begins = !link.isInTransaction && !isAlone;
    const bool commits = way == Way::WithCommit;

    std::vector<std::string> texts;
    std::vector<const char*> pointers;
    texts.reserve(values.size());
    for (const Json& value : values) texts.push_back(value.IsNull() ? "" : TextOf(value));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        pointers.push_back(values[i].IsNull() ? nullptr : texts[i].c_str());
    }
    const auto plain = [](const std::string& text) {
        return [text](PGconn* connection) {
            return Pq().PQsendQueryParams(connection, text.c_str(), 0, nullptr, nullptr, nullptr,
                                          nullptr, 0);
        };
    };
    std::vector<Sending> sends;
    // Transactions share the writers' lock from their start, and so go side by side, but none
    // while one holds it alone: that one has the database to itself, from its first read to its
    // commit. It cannot meet another's writes, and needs no tracking of what it read: the server's
    // tracking, once crowded out by a transaction held open long, anywhere on it, takes reads of
    // rows written long before for conflicts, and would turn it away each time it ran again.
    if (begins) {
        sends.push_back(plain(link.holdsWriterLock ? "BEGIN ISOLATION LEVEL REPEATABLE READ"
                                                   : "BEGIN ISOLATION LEVEL SERIALIZABLE"));
        sends.push_back(plain(link.holdsWriterLock ? "LOCK TABLE writers_turn IN EXCLUSIVE MODE"
                                                   : "LOCK TABLE writers_turn IN ROW SHARE MODE"));
    }
    if (prepares) {
        sends.push_back([&](PGconn* connection) {
            return Pq().PQsendPrepare(connection, name.c_str(), statement.text.c_str(), 0, nullptr);
        });
    }
    sends.push_back([&](PGconn* connection) {
        return Pq().PQsendQueryPrepared(connection, name.c_str(), static_cast<int>(pointers.size()),
                                        pointers.data(), nullptr, nullptr, 0);
    });
    if (commits) sends.push_back(plain("COMMIT"));

    link.isInTransaction = link.isInTransaction || !isAlone;
    std::vector<Result> answers = Batch(link, sends);
    const std::size_t asked = 2 * std::size_t(begins) + std::size_t(prepares);
    if (prepares && IsAnswered(answers[asked - 1])) link.prepared[sql] = std::move(made);
    link.hasWritten = link.hasWritten || statement.writes;
    for (const Result& answer : answers) {
        if (!IsAnswered(answer)) Throw(link, answer.get());
    }
    Sent sent{std::move(answers[asked]), nullptr};
    if (commits) sent.commit = std::move(answers[asked + 1]);
    return sent;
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

// Once per process, under an advisory lock of the database and schema, so that services starting
// together do not race.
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
        // Locked by every transaction of the requests: it holds no rows.
        Execute(link, "CREATE TABLE IF NOT EXISTS writers_turn ()");
        for (const char* schema : Schemas()) {
            for (const std::string& statement : dialect.TranslateScript(schema)) {
                Execute(link, statement.c_str());
            }
        }
    });
    areTablesMade = true;
}

void ServerStore::TakeWriterLock(Link& link) {
    if (writer != std::this_thread::get_id()) {
        writerTurn.lock();
        writer = std::this_thread::get_id();
    }
    link.holdsWriterLock = true;
}

Result ServerStore::Start(Link& link, const char* sql, const std::vector<Json>& values) {
    // Taken before the transaction's first read, so that it reads what the last writer wrote.
    if (Database::IsWriterFromTheStart()) TakeWriterLock(link);
    return Send(link, sql, values, Way::InTransaction).answer;
}

std::vector<Json> ServerStore::Rows(const char* sql, Database::Values values, int& changes) {
    return Read(sql, values, changes, false);
}

std::vector<Json> ServerStore::RowsCommitted(const char* sql, Database::Values values) {
    int changes = 0;
    return Read(sql, values, changes, true);
}

std::vector<Json> ServerStore::Read(const char* sql, Database::Values values, int& changes,
                                    bool isAlone) {
    Link& link = ThisLink();
    if (!link.connection || Pq().PQstatus(link.connection) != CONNECTION_OK) {
        if (link.isInTransaction) {
            Drop(link);
            throw DatabaseError("The database was lost during the transaction");
        }
        Connect(link);
    }
    const std::vector<Json> given(values);
    Result result;
    const auto start = [&] {
        return isAlone ? Send(link, sql, given, Way::Alone).answer : Start(link, sql, given);
    };
    if (link.isInTransaction) {
        result = Send(link, sql, given, Way::InTransaction).answer;
    } else {
        try {
            result = start();
        } catch (const Unanswered&) {
            throw;
        } catch (const DatabaseError&) {
            // A connection that the server dropped while it was idle, as at a restart, is made
            // anew once: nothing of the transaction can have been kept.
            if (link.connection) throw;
            Connect(link);
            result = start();
        }
    }
    const PostgresDialect::Statement& statement = link.prepared.at(sql).second;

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
    link.holdsWriterLock = false;
    if (writer == std::this_thread::get_id()) {
        writer = std::thread::id();
        writerTurn.unlock();
    }
}

bool ServerStore::HasWritten() { return ThisLink().hasWritten; }

Result ServerStore::CommitWith(Link& link, const std::string& sql,
                               const std::vector<Json>& values) {
    // A failure skips the commit, and leaves the transaction to be undone.
    try {
        return Send(link, sql.c_str(), values, Way::WithCommit).commit;
    } catch (const DatabaseConflict& conflict) {
        if (link.connection) ExecuteQuietly(link, "ROLLBACK");
        throw DatabaseBusy(conflict.what());
    } catch (const DatabaseError&) {
        if (link.connection) ExecuteQuietly(link, "ROLLBACK");
        throw;
    }
}

void ServerStore::RunAtCommit(const char* sql, Database::Values values) {
    Link& link = ThisLink();
    if (!link.isInTransaction || link.atCommit) {
        Database::Store::RunAtCommit(sql, values);
        return;
    }
    link.atCommit.emplace(sql, std::vector<Json>(values));
}

bool ServerStore::Commit() {
    Link& link = ThisLink();
    const bool hasWritten = link.hasWritten;
    const auto last = std::exchange(link.atCommit, std::nullopt);
    if (link.connection && link.isInTransaction) {
        try {
            const Result result =
                last ? CommitWith(link, last->first, last->second) : Execute(link, "COMMIT");
            // A transaction that failed is rolled back by its COMMIT.
            if (std::string_view(Pq().PQcmdStatus(result.get())) != "COMMIT") {
                throw DatabaseError("The transaction failed, and was undone");
            }
        } catch (...) {
            EndTransaction(link);
            throw;
        }
    } else if (last) {
        EndTransaction(link);
        throw DatabaseError("The database was lost during the transaction");
    }
    EndTransaction(link);
    Database::RunAfterCommits();
    return hasWritten;
}

void ServerStore::RollBack() {
    Link& link = ThisLink();
    link.atCommit.reset();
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
