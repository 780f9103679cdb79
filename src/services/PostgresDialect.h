#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::services {

/// Speaks PostgreSQL for statements written for SQLite, so that every handler keeps one text for
/// both. What it knows of the tables it learns from their `CREATE TABLE` statements, which are to
/// be read before any statement that names them.
///
/// - `?1` becomes `$1`; mixed-case names are quoted, so that they keep their case; `user` too.
/// - `INTEGER` columns are 64 bits, an `INTEGER PRIMARY KEY AUTOINCREMENT` a `BIGSERIAL`, and a
/// table
///   without one gains a last column `rowid`, numbered as rows arrive, as SQLite numbers them.
/// - `REPLACE INTO` updates the row with the same primary key, giving it a new `rowid` as SQLite
///   does, and `INSERT OR IGNORE` does nothing on a conflict.
/// - `LIMIT -1`, `last_insert_rowid()`, `json_each(?N)` and `sqlite_master` have their equivalents.
class PostgresDialect {
public:
    struct Statement {
        std::string text;
        bool writes = false;
        /// Whether a `rowid` column in its answer is one that the statement asked for.
        bool namesRowid = false;
    };

    /// One statement, without its `;`.
    Statement Translate(std::string_view sqlite);
    /// A script of statements, each ended by `;`.
    std::vector<std::string> TranslateScript(std::string_view sqlite);

private:
    struct Table {
        std::vector<std::string> columns;
        std::vector<std::string> primaryKey;
        bool hasRowid = true;
    };

    std::string CreateTable(std::string_view sqlite);
    std::string Upsert(std::string_view sqlite, bool isReplace);

    std::mutex lock;
    std::map<std::string, Table> tables;
};

}  // namespace corvane::services
