#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/support/Json.h"

struct sqlite3;
struct sqlite3_stmt;

namespace corvane::services {

using engine::Json;

struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Another connection wrote first: the request is to be run again from its start.
struct DatabaseBusy : DatabaseError {
    using DatabaseError::DatabaseError;
};

/// As a static, adds a handler's own tables: `CREATE TABLE IF NOT EXISTS …;`.
struct Schema {
    explicit Schema(const char* sql);
};

/// The services' SQLite file, opened on first use by each thread, so that readers never wait for
/// one another. Statements are literals, and values are always bound, as `?1`, `?2`, …; an array or
/// object is bound as its JSON text.
class Database {
public:
    using Values = std::initializer_list<Json>;

    explicit Database(std::string path) : path(std::move(path)) {}
    /// Whether the file at `path` can be opened as a database: true if there is none yet. Its
    /// header and table list are read, not every row.
    static bool IsReadable(const std::string& path);
    /// Whether the file holds a database with every page whole; an empty file holds none.
    static bool IsWhole(const std::string& path);
    /// Replaces `to` whole with what has been committed to the database at `from`, as of one
    /// moment, never halfway through a write. False, and `to` as it was, if `from` is not whole.
    static bool CopyWhole(const std::string& from, const std::string& to);
    Database(const Database&) = delete;
    ~Database();

    /// An object per row, by column name.
    std::vector<Json> Rows(const char* sql, Values values = {});
    /// The first row, or its first column; null if there is none.
    Json Row(const char* sql, Values values = {});
    Json Value(const char* sql, Values values = {});
    /// Answers how many rows changed.
    int Run(const char* sql, Values values = {});

    /// The first statement begins a transaction, which one of these ends.
    void Commit();
    void RollBack();
    /// This thread's next transaction takes the write lock from its start, waiting for it if need
    /// be: for a request that found another writer ahead of it.
    static void WriteFromTheStart(bool isWriter);
    /// Runs once this thread's transaction is committed; forgotten if it is rolled back.
    static void AfterCommit(std::function<void()> action);
    /// Moves what has been committed into the file itself, so that no earlier copy of a row stays.
    void Checkpoint();
    /// Of transactions that wrote, since it was opened.
    int Commits() const { return commits; }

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
    std::mutex connectionsLock;
    std::unordered_map<std::thread::id, Link> connections;
    std::mutex writerTurn;
    std::atomic<std::thread::id> writer;
    std::atomic<int> commits = 0;
};

}  // namespace corvane::services
