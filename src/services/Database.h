#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/support/Json.h"

struct sqlite3;

namespace corvane::services {

using engine::Json;

struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// As a static, adds a handler's own tables: `CREATE TABLE IF NOT EXISTS …;`.
struct Schema {
    explicit Schema(const char* sql);
};

/// The services' SQLite file, opened on first use. Statements are literals, and values are always
/// bound, as `?1`, `?2`, …; an array or object is bound as its JSON text.
class Database {
public:
    using Values = std::initializer_list<Json>;

    explicit Database(std::string path) : path(std::move(path)) {}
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

private:
    void Open();
    void Execute(const char* script);

    std::string path;
    sqlite3* connection = nullptr;
};

}  // namespace corvane::services
