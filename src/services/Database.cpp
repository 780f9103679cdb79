#include "services/Database.h"

#include <sqlite3.h>

#include <memory>
#include <utility>

namespace corvane::services {
namespace {

constexpr int kBusyMilliseconds = 2000;

std::vector<const char*>& Schemas() {
    static std::vector<const char*> schemas;
    return schemas;
}

int Bind(sqlite3_stmt* statement, int index, const Json& value) {
    if (value.IsNull()) return sqlite3_bind_null(statement, index);
    if (value.IsBool()) return sqlite3_bind_int(statement, index, value.AsBool());
    if (value.IsInteger()) return sqlite3_bind_int64(statement, index, value.AsInt64());
    if (value.IsNumber()) return sqlite3_bind_double(statement, index, value.AsDouble());
    const std::string text = value.IsString() ? value.AsString() : value.Dump();
    return sqlite3_bind_text(statement, index, text.data(), text.size(), SQLITE_TRANSIENT);
}

Json Column(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
        case SQLITE_NULL: return nullptr;
        case SQLITE_INTEGER: return sqlite3_column_int64(statement, index);
        case SQLITE_FLOAT: return sqlite3_column_double(statement, index);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    return std::string(text, sqlite3_column_bytes(statement, index));
}

}  // namespace

Schema::Schema(const char* sql) { Schemas().push_back(sql); }

Database::~Database() { sqlite3_close(connection); }

std::vector<Json> Database::Rows(const char* sql, Values values) {
    if (!connection) Open();
    if (sqlite3_get_autocommit(connection)) Execute("BEGIN");

    sqlite3_stmt* statement = nullptr;
    int status = sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, &sqlite3_finalize);
    int index = 0;
    for (const Json& value : values) {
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
    if (status != SQLITE_DONE) throw DatabaseError(sqlite3_errmsg(connection));
    return rows;
}

Json Database::Row(const char* sql, Values values) {
    const auto rows = Rows(sql, values);
    return rows.empty() ? Json() : rows.front();
}

Json Database::Value(const char* sql, Values values) {
    const Json row = Row(sql, values);
    return row.IsNull() ? row : row.Members().front().second;
}

int Database::Run(const char* sql, Values values) {
    Rows(sql, values);
    return sqlite3_changes(connection);
}

void Database::Commit() {
    if (connection && !sqlite3_get_autocommit(connection)) Execute("COMMIT");
}

void Database::RollBack() {
    if (connection) sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::Open() {
    try {
        if (sqlite3_open(path.c_str(), &connection) != SQLITE_OK) {
            throw DatabaseError(sqlite3_errmsg(connection));
        }
        sqlite3_busy_timeout(connection, kBusyMilliseconds);
        Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; BEGIN");
        for (const char* schema : Schemas()) Execute(schema);
        Execute("COMMIT");
    } catch (...) {
        sqlite3_close(std::exchange(connection, nullptr));
        throw;
    }
}

void Database::Execute(const char* script) {
    if (sqlite3_exec(connection, script, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw DatabaseError(sqlite3_errmsg(connection));
    }
}

}  // namespace corvane::services
