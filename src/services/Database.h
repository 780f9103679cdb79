#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/support/Json.h"

namespace corvane::services {

using engine::Json;

struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Another connection wrote first: the request is to be run again from its start.
struct DatabaseBusy : DatabaseError {
    using DatabaseError::DatabaseError;
};

/// A row with the same key is already there.
struct DatabaseConflict : DatabaseError {
    using DatabaseError::DatabaseError;
};

/// As a static, adds a handler's own tables: `CREATE TABLE IF NOT EXISTS …;`.
struct Schema {
    explicit Schema(const char* sql);
};

/// The services' database: an SQLite file, opened on first use by each thread, so that readers
/// never wait for one another, or a PostgreSQL server that several services may share, through a
/// connection of each thread's own. Statements are literals in SQLite's words, and values are
/// always bound, as `?1`, `?2`, …; an array or object is bound as its JSON text.
class Database {
public:
    using Values = std::initializer_list<Json>;

    /// What each kind of database does for the calls below.
    class Store {
    public:
        virtual ~Store() = default;
        /// `changes` is how many rows the statement changed.
        virtual std::vector<Json> Rows(const char* sql, Values values, int& changes) = 0;
        /// As `Rows`, for a read that may be made apart from the transaction, before it begins.
        virtual std::vector<Json> RowsCommitted(const char* sql, Values values) {
            int changes = 0;
            return Rows(sql, values, changes);
        }
        /// Runs `sql` now, or sends it with the commit where that spares a trip to the server.
        virtual void RunAtCommit(const char* sql, Values values) {
            int changes = 0;
            try {
                Rows(sql, values, changes);
            } catch (const DatabaseConflict& conflict) {
                throw DatabaseBusy(conflict.what());
            }
        }
        /// True if the transaction wrote.
        virtual bool Commit() = 0;
        virtual void RollBack() = 0;
        /// Whether this thread's open transaction has written so far.
        virtual bool HasWritten() = 0;
        virtual void Checkpoint() {}
        /// Hands back up to `pages` of the room of deleted rows, in the transaction at hand, where
        /// the kind does not by itself.
        virtual void GiveBackRoom(int /*pages*/) {}
    };

    /// A path to an SQLite file, or a server's address: `postgresql://…` or `postgres://…`.
    explicit Database(std::string address);
    static bool IsServerAddress(std::string_view address);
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
    /// The first row of a read that needs none of the transaction's guarantees: what is committed
    /// at the time of asking is enough. Before the transaction begins, a server answers it apart,
    /// in a trip of its own, and takes none of the locks by which a serialisable transaction
    /// would later be made to run again for writes that never touched what it needs.
    Json RowCommitted(const char* sql, Values values = {});
    /// Runs `sql`, an insert that a row with the same key makes fail, as the transaction's last
    /// statement: on a server, in one trip with the commit. That row makes the request run again
    /// from its start (`DatabaseBusy`), and nothing of this transaction is kept.
    void RunAtCommit(const char* sql, Values values) { store->RunAtCommit(sql, values); }

    /// Keeps the database from being opened at all, before any request: every statement is
    /// refused with `why`, as the services are while their file awaits its operator.
    void Hold(const std::string& why);
    bool IsHeld() const { return isHeld; }

    /// The first statement begins a transaction, which one of these ends. True if it wrote.
    bool Commit();
    void RollBack();
    /// Whether this thread's open transaction has written so far.
    bool HasWritten() const { return store->HasWritten(); }
    /// This thread's next transaction takes the write lock from its start, waiting for it if need
    /// be: for a request that found another writer ahead of it.
    static void WriteFromTheStart(bool isWriter);
    static bool IsWriterFromTheStart();
    /// Runs once this thread's transaction is committed; forgotten if it is rolled back.
    static void AfterCommit(std::function<void()> action);
    static void RunAfterCommits();
    /// Moves what has been committed into the file itself, so that no earlier copy of a row stays.
    void Checkpoint();
    /// Gives the file back up to `pages` of the room that deleted rows took, in the transaction at
    /// hand, which the writers' lock is then held for.
    void GiveBackRoom(int pages) { store->GiveBackRoom(pages); }
    /// Of transactions that wrote, since it was opened.
    int Commits() const { return commits; }
    /// Whether it is a server's, which other services may write to as well.
    bool IsShared() const { return isShared; }

private:
    std::unique_ptr<Store> store;
    bool isShared = false;
    bool isHeld = false;
    std::atomic<int> commits = 0;
};

/// The statements of every `Schema`, in the order they were made.
const std::vector<const char*>& Schemas();
std::unique_ptr<Database::Store> SqliteStore(std::string path);
std::unique_ptr<Database::Store> PostgresStore(std::string address);

}  // namespace corvane::services
