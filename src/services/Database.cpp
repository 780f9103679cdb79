/*
 * Runs the services' SQL against an SQLite file, with one connection and one set of prepared
 * statements per thread. The first statement on a thread opens its connection and begins a
 * transaction, and `Commit` or `RollBack` has to end it. A writing thread takes a mutex shared by
 * the whole store and keeps it until its transaction ends, queueing behind other writers instead
 * of polling the file's lock. Actions left by `AfterCommit` wait in a thread-local list, which a
 * commit runs and a rollback empties. The file checks and the backup use connections of their own.
 */
#include "services/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

#include "engine/support/Files.h"

namespace corvane::services {
namespace {

constexpr int kBusyMilliseconds = 2000;
// `Open` turns SQLite's automatic checkpoints off, so this count decides when a commit moves the
// log into the file.
constexpr int kCommitsPerCheckpoint = 100;
constexpr std::size_t kStatementsKept = 256;

// A static inside a function is built on first use, so a `Schema` in another source file can
// register itself whatever the order of static initialisation.
std::vector<const char*>& EverySchema() {
    static std::vector<const char*> schemas;
    return schemas;
}

int Bind(sqlite3_stmt* statement, int index, const Json& value) {
    if (value.IsNull()) return sqlite3_bind_null(statement, index);
    if (value.IsBool()) return sqlite3_bind_int(statement, index, value.AsBool());
    // Integers are tried before numbers in general, because a large 64-bit value would lose digits
    // as a double.
    if (value.IsInteger()) return sqlite3_bind_int64(statement, index, value.AsInt64());
    if (value.IsNumber()) return sqlite3_bind_double(statement, index, value.AsDouble());
    const std::string text = value.IsString() ? value.AsString() : value.Dump();
    // `SQLITE_TRANSIENT` makes SQLite copy the text, which is a local and gone before the
    // statement is stepped.
    return sqlite3_bind_text(statement, index, text.data(), text.size(), SQLITE_TRANSIENT);
}

Json Column(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
        case SQLITE_NULL: return nullptr;
        case SQLITE_INTEGER: return sqlite3_column_int64(statement, index);
        case SQLITE_FLOAT: return sqlite3_column_double(statement, index);
    }
    // The text is asked for before its length, since that call may convert the value and so change
    // the byte count. Building the string from both keeps any zero bytes inside it.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    return std::string(text, sqlite3_column_bytes(statement, index));
}

std::vector<std::function<void()>>& AfterCommits() {
    thread_local std::vector<std::function<void()>> actions;
    return actions;
}

bool& IsWriter() {
    thread_local bool isWriter = false;
    return isWriter;
}

void Throw(sqlite3* connection, int status) {
    // The low byte holds the primary code, so extended ones match too: SQLITE_BUSY_SNAPSHOT is
    // 517, and 517 & 0xff is 5, SQLITE_BUSY. That one comes when a transaction that has read tries
    // to write after another connection has committed.
    if ((status & 0xff) == SQLITE_BUSY || (status & 0xff) == SQLITE_LOCKED) {
        throw DatabaseBusy(sqlite3_errmsg(connection));
    }
    const int why = sqlite3_extended_errcode(connection);
    if (why == SQLITE_CONSTRAINT_PRIMARYKEY || why == SQLITE_CONSTRAINT_UNIQUE) {
        throw DatabaseConflict(sqlite3_errmsg(connection));
    }
    throw DatabaseError(sqlite3_errmsg(connection));
}

void Execute(sqlite3* connection, const char* script) {
    const int status = sqlite3_exec(connection, script, nullptr, nullptr, nullptr);
    if (status != SQLITE_OK) Throw(connection, status);
}

struct Closer {
    void operator()(sqlite3* connection) const { sqlite3_close(connection); }
};
using FileLink = std::unique_ptr<sqlite3, Closer>;

FileLink OpenFile(const std::string& path, int flags) {
    sqlite3* connection = nullptr;
    const int status = sqlite3_open_v2(path.c_str(), &connection, flags, nullptr);
    // Owned before the status is looked at: SQLite usually hands out a connection even when
    // opening fails, and it has to be closed as well.
    FileLink owner(connection);
    if (status != SQLITE_OK) return nullptr;
    sqlite3_busy_timeout(connection, kBusyMilliseconds);
    return owner;
}

bool IsWholeAt(sqlite3* connection) {
    bool isWhole = false;
    // Called once per row. A whole file gives the single row "ok"; a damaged one gives
    // descriptions of what is wrong, which leave the answer false.
    const auto check = [](void* answer, int, char** values, char**) {
        *static_cast<bool*>(answer) = values[0] && std::string_view(values[0]) == "ok";
        return 0;
    };
    return sqlite3_exec(connection, "PRAGMA quick_check", check, &isWhole, nullptr) == SQLITE_OK &&
           isWhole;
}

/// The services' SQLite file.
class FileStore : public Database::Store {
public:
    explicit FileStore(std::string path) : path(std::move(path)) {}
    FileStore(const FileStore&) = delete;
    ~FileStore() override;

    std::vector<Json> Rows(const char* sql, Database::Values values, int& changes) override;
    bool Commit() override;
    void RollBack() override;
    bool HasWritten() override { return writer == std::this_thread::get_id(); }
    void Checkpoint() override;
    void GiveBackRoom(int pages) override;

private:
    /// A thread's connection, and the statements it has prepared, by their text.
    struct Link {
        sqlite3* connection = nullptr;
        std::unordered_map<std::string, sqlite3_stmt*> statements;
    };

    /// This thread's connection; null until it is opened.
    sqlite3*& Connection();
    /// Prepared once per connection, reset after each use.
    sqlite3_stmt* Prepare(sqlite3* connection, const char* sql, int& status);
    sqlite3* Open();
    /// Writers take turns here rather than poll for the file's lock.
    void HoldWriterTurn();
    void EndWriterTurn();
    void FlushLog();

    std::string path;
    // Guards the map, not what a `Link` holds: a thread uses its own entry alone, and an
    // unordered_map keeps its elements in place when others are added, so a reference outlives the
    // lock.
    std::mutex connectionsLock;
    std::unordered_map<std::thread::id, Link> connections;
    std::mutex writerTurn;
    // Read without the mutex. That is enough because a thread compares it with its own id, which
    // no other thread ever stores here.
    std::atomic<std::thread::id> writer;
    std::atomic<int> commits = 0;
};

}  // namespace

Schema::Schema(const char* sql) { EverySchema().push_back(sql); }

const std::vector<const char*>& Schemas() { return EverySchema(); }

std::unique_ptr<Database::Store> SqliteStore(std::string path) {
    return std::make_unique<FileStore>(std::move(path));
}

bool Database::IsServerAddress(std::string_view address) {
    return address.starts_with("postgresql://") || address.starts_with("postgres://");
}

Database::Database(std::string address)
    : store(IsServerAddress(address) ? PostgresStore(address) : SqliteStore(address)),
      isShared(IsServerAddress(address)) {}

Database::~Database() = default;

std::vector<Json> Database::Rows(const char* sql, Values values) {
    int changes = 0;
    return store->Rows(sql, values, changes);
}

Json Database::Row(const char* sql, Values values) {
    const auto rows = Rows(sql, values);
    return rows.empty() ? Json() : rows.front();
}

Json Database::Value(const char* sql, Values values) {
    const Json row = Row(sql, values);
    return row.IsNull() ? row : row.Members().front().second;
}

Json Database::RowCommitted(const char* sql, Values values) {
    const auto rows = store->RowsCommitted(sql, values);
    return rows.empty() ? Json() : rows.front();
}

int Database::Run(const char* sql, Values values) {
    int changes = 0;
    store->Rows(sql, values, changes);
    return changes;
}

namespace {

/// Stands for a database that must not be opened.
class HeldStore : public Database::Store {
public:
    explicit HeldStore(std::string why) : why(std::move(why)) {}
    std::vector<Json> Rows(const char*, Database::Values, int&) override {
        throw DatabaseError(why);
    }
    // Actions still run, as for any transaction that wrote nothing, and false keeps the commit
    // from being counted.
    bool Commit() override {
        Database::RunAfterCommits();
        return false;
    }
    void RollBack() override {}
    bool HasWritten() override { return false; }

private:
    const std::string why;
};

}  // namespace

// The earlier store is destroyed here, so no thread may be using the database at this point.
void Database::Hold(const std::string& why) {
    store = std::make_unique<HeldStore>(why);
    isHeld = true;
}

bool Database::Commit() {
    if (!store->Commit()) return false;
    ++commits;
    return true;
}

void Database::RollBack() {
    // Forgotten here, or they would run with this thread's next commit, for work that was undone.
    AfterCommits().clear();
    store->RollBack();
}

void Database::Checkpoint() { store->Checkpoint(); }

void Database::WriteFromTheStart(bool isWriter) { IsWriter() = isWriter; }

bool Database::IsWriterFromTheStart() { return IsWriter(); }

void Database::AfterCommit(std::function<void()> action) {
    AfterCommits().push_back(std::move(action));
}

void Database::RunAfterCommits() {
    // The list is emptied before the first action runs, so an action that calls `AfterCommit` adds
    // to a fresh list, kept for the next commit, and does not disturb this loop.
    for (const auto& action : std::exchange(AfterCommits(), {})) action();
}

FileStore::~FileStore() {
    for (const auto& [thread, link] : connections) {
        // Statements go first: `sqlite3_close` refuses to close a connection that still has any.
        for (const auto& [sql, statement] : link.statements) sqlite3_finalize(statement);
        sqlite3_close(link.connection);
    }
}

sqlite3_stmt* FileStore::Prepare(sqlite3* connection, const char* sql, int& status) {
    std::unordered_map<std::string, sqlite3_stmt*>* statements = nullptr;
    {
        const std::lock_guard lock(connectionsLock);
        statements = &connections[std::this_thread::get_id()].statements;
    }
    if (const auto found = statements->find(sql); found != statements->end()) {
        status = SQLITE_OK;
        return found->second;
    }
    sqlite3_stmt* statement = nullptr;
    status = sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
    if (status != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    // Texts made at run time could fill it without end.
    if (statements->size() >= kStatementsKept) {
        // With 256 kept, the next new text drops them all and is then the only one. None is in use
        // at this moment, as `Rows` resets its statement before it returns.
        for (const auto& [text, kept] : *statements) sqlite3_finalize(kept);
        statements->clear();
    }
    return (*statements)[sql] = statement;
}

std::vector<Json> FileStore::Rows(const char* sql, Database::Values values, int& changes) {
    sqlite3* connection = Connection() ? Connection() : Open();
    // Autocommit is on exactly while no transaction is open, so this is the transaction's first
    // statement. The turn is taken before BEGIN IMMEDIATE, so that threads of this process wait on
    // the mutex and the busy timeout is left for other connections' locks.
    if (sqlite3_get_autocommit(connection)) {
        if (IsWriter()) HoldWriterTurn();
        Execute(connection, IsWriter() ? "BEGIN IMMEDIATE" : "BEGIN");
    }

    int status = SQLITE_OK;
    sqlite3_stmt* const statement = Prepare(connection, sql, status);
    const auto reset = [](sqlite3_stmt* used) {
        sqlite3_reset(used);
        return sqlite3_clear_bindings(used);
    };
    // Resets the statement on every way out, also when `Throw` leaves below, so that the kept
    // statement is ready for its next use. A failed `Prepare` gives null, for which the deleter is
    // not called.
    const std::unique_ptr<sqlite3_stmt, decltype(reset)> owner(statement, reset);
    int index = 0;
    // A transaction begun as a reader takes the turn at its first writing statement, before it is
    // stepped, and keeps it for the statements that follow.
    if (status == SQLITE_OK && !sqlite3_stmt_readonly(statement)) HoldWriterTurn();
    for (const Json& value : values) {
        // After a failure the remaining values are passed over and nothing is stepped, so the
        // first error is the one thrown.
        if (status == SQLITE_OK) status = Bind(statement, ++index, value);
    }
    std::vector<Json> rows;
    if (status == SQLITE_OK) status = sqlite3_step(statement);
    for (; status == SQLITE_ROW; status = sqlite3_step(statement)) {
        Json& row = rows.emplace_back(Json::Object());
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            row[sqlite3_column_name(statement, column)] = Column(statement, column);
        }
    }
    if (status != SQLITE_DONE) Throw(connection, status);
    changes = sqlite3_changes(connection);
    return rows;
}

// The log is flushed to the disk after the writer's turn has passed, so that the next writer need
// not wait for the disk, and writers that commit together share one flush. The answer still leaves
// only once its transaction is on the disk.
bool FileStore::Commit() {
    sqlite3* connection = Connection();
    // Asked before `EndWriterTurn` forgets it. Holding the turn is what counts as having written.
    const bool hasWritten = writer == std::this_thread::get_id();
    try {
        if (connection && !sqlite3_get_autocommit(connection)) Execute(connection, "COMMIT");
    } catch (...) {
        // The turn is passed on even if COMMIT fails; otherwise the next writer would wait on the
        // mutex without end.
        EndWriterTurn();
        throw;
    }
    EndWriterTurn();
    // The turn is over by now, so a slow action holds up no other writer.
    Database::RunAfterCommits();
    if (!hasWritten) return false;
    FlushLog();
    // Moving the log into the file takes a while, so it too is done outside the turn, and
    // passively: writers go on meanwhile.
    if (++commits % kCommitsPerCheckpoint == 0) {
        sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    return true;
}

void FileStore::FlushLog() {
    // Where writes need only outlive the process (the driver's runs), nothing waits for the disk.
    if (!engine::AreWritesDurable()) return;
    // Syncing through a descriptor of its own works because `fdatasync` applies to the file,
    // whoever wrote to it.
    const int log = ::open((path + "-wal").c_str(), O_RDONLY | O_CLOEXEC);
    if (log < 0 || fdatasync(log) != 0) {
        if (log >= 0) ::close(log);
        throw DatabaseError("the database's log cannot be flushed to the disk");
    }
    ::close(log);
}

void FileStore::RollBack() {
    if (sqlite3* connection = Connection()) {
        // The result is ignored: SQLite may already have rolled back after an error, and then
        // ROLLBACK itself fails with nothing left to undo.
        sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    EndWriterTurn();
}

void FileStore::HoldWriterTurn() {
    // The mutex is not recursive, so a second write in the same transaction must not lock it
    // again.
    if (writer == std::this_thread::get_id()) return;
    writerTurn.lock();
    writer = std::this_thread::get_id();
}

void FileStore::EndWriterTurn() {
    if (writer != std::this_thread::get_id()) return;
    // Cleared before the unlock; afterwards it could wipe out the id of the next writer. A thread
    // without the turn has already returned, which lets `Commit` and `RollBack` call this for
    // readers too.
    writer = std::thread::id();
    writerTurn.unlock();
}

void FileStore::Checkpoint() {
    if (sqlite3* connection = Connection()) {
        // TRUNCATE also cuts the log to nothing, where a passive checkpoint would leave old rows
        // in it. A thread that has no connection yet does nothing.
        sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                  nullptr);
    }
}

void FileStore::GiveBackRoom(int pages) {
    // Only a file made with incremental vacuuming shrinks; in any other, new rows take the room.
    const std::string sql = "PRAGMA incremental_vacuum(" + std::to_string(pages) + ")";
    int changes = 0;
    Rows(sql.c_str(), {}, changes);
}

sqlite3*& FileStore::Connection() {
    const std::lock_guard lock(connectionsLock);
    // The first call on a thread adds an entry whose connection is null, which tells `Rows` to
    // call `Open`.
    return connections[std::this_thread::get_id()].connection;
}

sqlite3* FileStore::Open() {
    sqlite3* connection = nullptr;
    try {
        if (sqlite3_open(path.c_str(), &connection) != SQLITE_OK) {
            throw DatabaseError(sqlite3_errmsg(connection));
        }
        sqlite3_busy_timeout(connection, kBusyMilliseconds);
        // In WAL mode, NORMAL does not sync the log at each commit; `FlushLog` does that.
        Execute(connection, engine::AreWritesDurable() ? "PRAGMA synchronous = NORMAL"
                                                       : "PRAGMA synchronous = OFF");
        // Set before the first table, it lets pruning hand pages back to the disk.
        Execute(connection, "PRAGMA auto_vacuum = INCREMENTAL");
        Execute(connection,
                "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                "PRAGMA secure_delete = ON; BEGIN IMMEDIATE");
        // All schemas run in one write transaction, so threads that open together take turns and
        // no one sees half of the tables.
        for (const char* schema : EverySchema()) Execute(connection, schema);
        Execute(connection, "COMMIT");
    } catch (...) {
        sqlite3_close(connection);
        throw;
    }
    // Stored only after everything has worked, so a failed opening is tried afresh by the thread's
    // next statement.
    return Connection() = connection;
}

bool Database::IsReadable(const std::string& path) {
    if (!engine::IsThere(path)) return true;
    // SQLite takes an empty file for a new database, but that is one whose rows were lost.
    std::error_code error;
    // A size that cannot be read sets `error` and counts as unreadable too.
    if (std::filesystem::file_size(path, error) == 0 || error) return false;
    sqlite3* connection = nullptr;
    bool isReadable =
        sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    // Opening alone reads nothing from the file; this query makes SQLite read its header and table
    // list.
    isReadable = isReadable && sqlite3_exec(connection, "SELECT count(*) FROM sqlite_master",
                                            nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(connection);
    return isReadable;
}

bool Database::IsWhole(const std::string& path) {
    // SQLite cannot keep a log where a folder stands in its place.
    for (const char* log : {"-wal", "-shm"}) {
        if (engine::IsThere(path + log) && !engine::IsPlainFile(path + log)) return false;
    }
    if (!engine::IsPlainFile(path) || !IsReadable(path)) return false;
    const FileLink connection = OpenFile(path, SQLITE_OPEN_READWRITE);
    return connection && IsWholeAt(connection.get());
}

// Through SQLite's backup, which reads one committed state of the file and its log together, into
// a file beside the copy that only a finished copy replaces.
bool Database::CopyWhole(const std::string& from, const std::string& to) {
    if (!engine::IsPlainFile(from) || !IsReadable(from)) return false;
    const std::string temporary = to + ".new";
    std::error_code error;
    // Left by a copy that was cut short; SQLite would otherwise open it as an existing database.
    std::filesystem::remove(temporary, error);
    // Both connections close as the lambda returns, before the finished copy is renamed.
    const bool isCopied = [&] {
        const FileLink source = OpenFile(from, SQLITE_OPEN_READWRITE);
        const FileLink copy = OpenFile(temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!source || !copy || !IsWholeAt(source.get())) return false;
        const char* pace =
            engine::AreWritesDurable() ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF";
        sqlite3_exec(copy.get(), pace, nullptr, nullptr, nullptr);
        sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", source.get(), "main");
        if (!backup) return false;
        // -1 copies all pages in one step. `sqlite3_backup_finish` has to follow even a failed
        // step, as it frees the backup, so it is called before `isDone` is looked at.
        const bool isDone = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        return sqlite3_backup_finish(backup) == SQLITE_OK && isDone;
    }();
    // Something other than a plain file, such as a folder, could not be replaced by a rename. It
    // is moved aside only once a good copy is ready.
    if (isCopied && engine::IsThere(to) && !engine::IsPlainFile(to)) {
        engine::SetAsideFile(to, std::filesystem::path(to).parent_path() / "damaged");
    }
    // Flushed, renamed, and its folder flushed: a power cut leaves the old spare or the new.
    const bool isInPlace = isCopied && engine::MoveIntoPlace(temporary, to);
    if (!isInPlace) std::filesystem::remove(temporary, error);
    return isInPlace;
}

}  // namespace corvane::services
