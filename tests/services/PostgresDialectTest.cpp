/*
 * Hands SQL written for SQLite to a single PostgresDialect and compares the PostgreSQL text that
 * comes back, word for word. The table definitions must go first, through TranslateScript: the
 * same object then rewrites single statements, and REPLACE can be rewritten only with the keys and
 * columns learned from those definitions. The last checks read the flags that come with a
 * translation and the refusal of a table that was never defined.
 */
#include <gmock/gmock.h>

#include "services/PostgresDialect.h"

namespace corvane::services {
namespace {

using testing::ElementsAre;

struct Spoken {
    const char* sqlite;
    const char* postgres;
};

TEST(PostgresDialect, SpeaksEachDifferenceOfTheTwo) {
    PostgresDialect dialect;
    // PostgreSQL has no rowid of its own, so userData, pairs and users gain one as a BIGSERIAL
    // column; tickets does not, since its self-counting key takes that part. Names with capitals
    // are quoted because PostgreSQL folds unquoted ones to lower case.
    EXPECT_THAT(
        dialect.TranslateScript(R"(
        CREATE TABLE IF NOT EXISTS userData (player TEXT, kind INTEGER, isPublic INTEGER,
            PRIMARY KEY (player, kind));
        CREATE TABLE IF NOT EXISTS tickets (id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT);
        CREATE TABLE IF NOT EXISTS pairs (a TEXT, b TEXT, PRIMARY KEY (a, b));
        CREATE TABLE IF NOT EXISTS users (id TEXT PRIMARY KEY, name TEXT UNIQUE COLLATE NOCASE);)"),
        ElementsAre("CREATE TABLE IF NOT EXISTS \"userData\" (player TEXT, kind BIGINT, "
                    "\"isPublic\" BIGINT, PRIMARY KEY (player, kind), rowid BIGSERIAL)",
                    "CREATE TABLE IF NOT EXISTS tickets (id BIGSERIAL PRIMARY KEY, body TEXT)",
                    "CREATE TABLE IF NOT EXISTS pairs (a TEXT, b TEXT, PRIMARY KEY (a, b), "
                    "rowid BIGSERIAL)",
                    "CREATE TABLE IF NOT EXISTS users (id TEXT PRIMARY KEY, name TEXT "
                    "UNIQUE COLLATE NOCASE, rowid BIGSERIAL)"));

    // SQLite's REPLACE gives the row a new rowid, hence rowid = DEFAULT in the update. In pairs
    // both columns are in the key, so that is all the update sets; in tickets the key is the count
    // itself, so only body changes. Text inside quotes stays as it is, even ?1.
    const Spoken table[] = {
        {"SELECT * FROM userData WHERE player = ?1 AND (isPublic != 0 OR ?12)",
         "SELECT * FROM \"userData\" WHERE player = $1 AND (\"isPublic\" != 0 OR $12)"},
        {"SELECT 'it''s ?1 isPublic' AS Said, \"Kept\" FROM x",
         "SELECT 'it''s ?1 isPublic' AS \"Said\", \"Kept\" FROM x"},
        {"REPLACE INTO userData VALUES (?1, ?2, ?3)",
         "INSERT INTO \"userData\" VALUES ($1, $2, $3) ON CONFLICT (player, kind) DO UPDATE SET "
         "\"isPublic\" = EXCLUDED.\"isPublic\", rowid = DEFAULT"},
        {"REPLACE INTO tickets VALUES (?1, ?2)",
         "INSERT INTO tickets VALUES ($1, $2) ON CONFLICT (id) DO UPDATE SET body = EXCLUDED.body"},
        {"REPLACE INTO pairs VALUES (?1, ?2)",
         "INSERT INTO pairs VALUES ($1, $2) ON CONFLICT (a, b) DO UPDATE SET rowid = DEFAULT"},
        {"INSERT OR IGNORE INTO pairs VALUES (?1, ?2)",
         "INSERT INTO pairs VALUES ($1, $2) ON CONFLICT DO NOTHING"},
        {"DELETE FROM pairs WHERE rowid IN (SELECT rowid FROM pairs LIMIT -1 OFFSET ?1)",
         "DELETE FROM pairs WHERE rowid IN (SELECT rowid FROM pairs LIMIT ALL OFFSET $1)"},
        {"SELECT last_insert_rowid()", "SELECT lastval()"},
        {"SELECT value FROM json_each(?2)",
         "SELECT value FROM json_array_elements_text(CAST($2 AS json))"},
        {"SELECT count(*) FROM sqlite_master", "SELECT count(*) FROM pg_catalog.pg_tables"},
        {"SELECT user FROM tokens", "SELECT \"user\" FROM tokens"},
    };
    for (const Spoken& spoken : table) {
        EXPECT_EQ(dialect.Translate(spoken.sqlite).text, spoken.postgres) << spoken.sqlite;
    }
    EXPECT_TRUE(dialect.Translate("REPLACE INTO pairs VALUES (?1, ?2)").writes);
    EXPECT_FALSE(dialect.Translate("SELECT * FROM pairs").writes);
    EXPECT_TRUE(dialect.Translate("SELECT rowid FROM pairs").namesRowid);
    // ON CONFLICT has to name the key columns, and for a table without a definition there are none
    // to name.
    EXPECT_THROW(dialect.Translate("REPLACE INTO unknown VALUES (?1)"), std::invalid_argument);
}

}  // namespace
}  // namespace corvane::services
