/*
 * Rewrites SQLite statements as PostgreSQL by cutting the text into tokens, changing some and
 * joining them again, with no real parse. Translate picks the path by the leading words: a table's
 * creation is rebuilt column by column, a replacing or ignoring insert gets a conflict clause, and
 * the rest goes through Render alone. Creating a table also records its columns and key in a map
 * guarded by a mutex, and a later replace reads them there, so the creation has to be translated
 * first by the same object.
 */
#include "services/PostgresDialect.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace corvane::services {
namespace {

// Other is always a single character, be it a space, a bracket, a comma or an operator sign, so
// `<=` makes two tokens and each space one of its own.
enum class Kind { Word, Text, Name, Parameter, Other };

struct Token {
    Kind kind;
    std::string text;
};

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

/// Quoted texts and names are kept whole, with their quotes.
std::vector<Token> Tokens(std::string_view sql) {
    // No character is dropped: the token texts joined in order give back the input exactly, which
    // TranslateScript relies on when it gathers statements.
    std::vector<Token> tokens;
    for (std::size_t at = 0; at < sql.size();) {
        const char c = sql[at];
        std::size_t end = at + 1;
        Kind kind = Kind::Other;
        if (c == '\'' || c == '"') {
            kind = c == '\'' ? Kind::Text : Kind::Name;
            for (; end < sql.size(); ++end) {
                if (sql[end] != c) continue;
                // With `'it''s'` the scan steps over both middle quotes and stops at the last one,
                // so the whole text is one token.
                if (end + 1 < sql.size() && sql[end + 1] == c) {
                    ++end;  // a doubled quote stands for itself
                    continue;
                }
                break;
            }
            // Takes in the closing quote; where none was found, the end would lie past the input
            // and is held to its size.
            end = std::min(end + 1, sql.size());
        } else if (c == '?') {
            kind = Kind::Parameter;
            while (end < sql.size() && std::isdigit(static_cast<unsigned char>(sql[end]))) ++end;
        } else if (IsWordCharacter(c)) {
            kind = Kind::Word;
            while (end < sql.size() && IsWordCharacter(sql[end])) ++end;
        }
        tokens.push_back({kind, std::string(sql.substr(at, end - at))});
        at = end;
    }
    return tokens;
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool IsSpace(const Token& token) {
    return token.kind == Kind::Other && std::isspace(static_cast<unsigned char>(token.text[0]));
}

/// The words and marks of a statement, without the spaces between them.
std::vector<Token> Significant(const std::vector<Token>& tokens) {
    std::vector<Token> kept;
    std::ranges::copy_if(tokens, std::back_inserter(kept),
                         [](const Token& t) { return !IsSpace(t); });
    return kept;
}

/// PostgreSQL folds unquoted names to lower case, and reserves some that SQLite does not.
std::string Name(const std::string& word) {
    // Keywords pass through here too: `SELECT` and `select` have one case and stay bare, while
    // `failedAttempts` is quoted, as `Select` would be. Statements therefore have to write their
    // keywords in a single case.
    const bool hasLower = std::ranges::any_of(word, [](char c) { return std::islower(c); });
    const bool hasUpper = std::ranges::any_of(word, [](char c) { return std::isupper(c); });
    if ((hasLower && hasUpper) || word == "user") return '"' + word + '"';
    return word;
}

std::string Render(const std::vector<Token>& tokens) {
    std::string out;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        // Looks ahead in the raw tokens, spaces included, and gives null past the end, so the
        // patterns below depend on exact spacing: `json_each(?1)` has none inside, and `LIMIT -1`
        // has one token between the word and the minus.
        const auto next = [&](std::size_t ahead) -> const Token* {
            return i + ahead < tokens.size() ? &tokens[i + ahead] : nullptr;
        };
        switch (token.kind) {
            case Kind::Parameter: out += '$' + token.text.substr(1); break;
            case Kind::Word:
                if (token.text == "last_insert_rowid") {
                    out += "lastval";
                } else if (token.text == "sqlite_master") {
                    out += "pg_catalog.pg_tables";
                } else if (token.text == "json_each" && next(1) && next(1)->text == "(" &&
                           next(2) && next(2)->kind == Kind::Parameter && next(3) &&
                           next(3)->text == ")") {
                    out +=
                        "json_array_elements_text(CAST($" + next(2)->text.substr(1) + " AS json))";
                    // The three tokens after this one are already written out; the loop's own step
                    // then moves past the last of them.
                    i += 3;
                } else if (Upper(token.text) == "LIMIT" && next(2) && next(2)->text == "-" &&
                           next(3) && next(3)->text == "1") {
                    out += "LIMIT ALL";
                    i += 3;
                } else {
                    out += Name(token.text);
                }
                break;
            // Quoted texts and names come out untouched, so a `?1` or `sqlite_master` inside
            // quotes is never rewritten.
            default: out += token.text;
        }
    }
    return out;
}

/// The parts of a list in brackets, split at its own commas.
std::vector<std::vector<Token>> ListParts(const std::vector<Token>& tokens, std::size_t open,
                                          std::size_t& close) {
    // Starts with one part, so an empty list gives one empty part rather than none.
    std::vector<std::vector<Token>> parts(1);
    int depth = 0;
    for (std::size_t i = open + 1; i < tokens.size(); ++i) {
        const std::string& text = tokens[i].text;
        if (tokens[i].kind == Kind::Other && text == "(") ++depth;
        // The depth is compared before it is lowered: a nested bracket closes at depth 1 and is
        // kept in its part, and only the list's own closes at 0. In `(a, CHECK (b, c))` this
        // yields two parts, as the comma between b and c lies at depth 1.
        if (tokens[i].kind == Kind::Other && text == ")" && depth-- == 0) {
            close = i;
            return parts;
        }
        if (depth == 0 && tokens[i].kind == Kind::Other && text == ",") {
            parts.emplace_back();
        } else {
            parts.back().push_back(tokens[i]);
        }
    }
    throw std::invalid_argument("A list in brackets is not closed");
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\n");
    return first == std::string::npos
               ? ""
               : text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

}  // namespace

PostgresDialect::Statement PostgresDialect::Translate(std::string_view sqlite) {
    const std::vector<Token> tokens = Tokens(sqlite);
    const std::vector<Token> words = Significant(tokens);
    Statement statement;
    // Matches only the bare lower-case word; `last_insert_rowid` is a single longer word and does
    // not count.
    statement.namesRowid = std::ranges::any_of(
        tokens, [](const Token& t) { return t.kind == Kind::Word && t.text == "rowid"; });
    // Gives an empty string past the end, so short statements need no length checks.
    const auto word = [&](std::size_t i) { return i < words.size() ? Upper(words[i].text) : ""; };
    const std::string first = word(0);
    statement.writes = first == "INSERT" || first == "UPDATE" || first == "DELETE" ||
                       first == "REPLACE" || first == "CREATE";
    if (first == "CREATE" && word(1) == "TABLE") {
        statement.text = CreateTable(sqlite);
    } else if (first == "REPLACE" || (first == "INSERT" && word(1) == "OR")) {
        statement.text = Upsert(sqlite, first == "REPLACE" || word(2) == "REPLACE");
    } else {
        statement.text = Render(tokens);
    }
    return statement;
}

std::vector<std::string> PostgresDialect::TranslateScript(std::string_view sqlite) {
    std::vector<std::string> statements;
    std::string current;
    for (const Token& token : Tokens(sqlite)) {
        // Only a semicolon outside quotes ends a statement, since one within a quoted text is part
        // of that text's token.
        if (token.kind != Kind::Other || token.text != ";") {
            current += token.text;
            continue;
        }
        if (!Trimmed(current).empty()) statements.push_back(Translate(Trimmed(current)).text);
        current.clear();
    }
    // The last statement may lack its semicolon; blank remains are skipped.
    if (!Trimmed(current).empty()) statements.push_back(Translate(Trimmed(current)).text);
    return statements;
}

std::string PostgresDialect::CreateTable(std::string_view sqlite) {
    const std::vector<Token> tokens = Tokens(sqlite);
    const auto open = std::ranges::find_if(tokens, [](const Token& t) { return t.text == "("; });
    const std::vector<Token> head = Significant({tokens.begin(), open});
    if (open == tokens.end() || head.empty())
        throw std::invalid_argument("A table without columns");
    // The last word before the bracket is the name, whether or not `IF NOT EXISTS` stands before
    // it. It is recorded as spelled, and Upsert has to find it under the same spelling.
    const std::string name = head.back().text;
    std::size_t close = 0;
    Table table;
    std::vector<std::string> definitions;
    for (std::vector<Token> part : ListParts(tokens, open - tokens.begin(), close)) {
        const std::vector<Token> words = Significant(part);
        if (words.empty()) continue;
        std::vector<std::string> upper;
        for (const Token& t : words) upper.push_back(Upper(t.text));
        const bool isKey = std::ranges::find(upper, "PRIMARY") != upper.end();
        if (upper[0] == "PRIMARY") {
            std::size_t end = 0;
            const auto list =
                std::ranges::find_if(words, [](const Token& t) { return t.text == "("; });
            // A key clause without brackets makes ListParts throw, as the search then starts past
            // the end. The words hold no spaces, so each part begins with the column's name.
            for (const auto& column : ListParts(words, list - words.begin(), end)) {
                table.primaryKey.push_back(column.at(0).text);
            }
        } else {
            const std::string& column = words[0].text;
            table.columns.push_back(column);
            const bool isInteger = upper.size() > 1 && upper[1] == "INTEGER";
            if (isKey) table.primaryKey = {column};
            if (isKey && isInteger) {
                // SQLite's own row number, which PostgreSQL counts with a sequence.
                table.hasRowid = false;
                // Replaces the whole definition, so `id INTEGER PRIMARY KEY AUTOINCREMENT` becomes
                // `id BIGSERIAL PRIMARY KEY`, and whatever else followed the name is dropped.
                part = {words[0], {Kind::Other, " "}, {Kind::Word, "BIGSERIAL PRIMARY KEY"}};
            } else if (isInteger) {
                for (Token& t : part) {
                    if (t.kind == Kind::Word && Upper(t.text) == "INTEGER") {
                        t.text = "BIGINT";
                        break;
                    }
                }
            }
        }
        definitions.push_back(Trimmed(Render(part)));
    }
    // It has to come last: an insert that gives values without naming columns fills them by
    // position, and PostgreSQL gives the columns left over their defaults, here the next number.
    if (table.hasRowid) definitions.emplace_back("rowid BIGSERIAL");
    std::string text = "CREATE TABLE IF NOT EXISTS " + Name(name) + " (";
    for (std::size_t i = 0; i < definitions.size(); ++i) text += (i ? ", " : "") + definitions[i];
    const std::lock_guard hold(lock);
    tables[name] = std::move(table);
    return text + ")";
}

std::string PostgresDialect::Upsert(std::string_view sqlite, bool isReplace) {
    std::vector<Token> tokens = Tokens(sqlite);
    const auto into = std::ranges::find_if(
        tokens, [](const Token& t) { return t.kind == Kind::Word && Upper(t.text) == "INTO"; });
    if (into == tokens.end()) throw std::invalid_argument("An insert without INTO");
    const std::vector<Token> rest(into + 1, tokens.end());
    const std::vector<Token> words = Significant(rest);
    // Everything before the table's name is written anew, which drops `OR IGNORE` or `OR REPLACE`;
    // the rest begins with its own space.
    std::string text = "INSERT INTO" + Render(rest);
    if (!isReplace) return text + " ON CONFLICT DO NOTHING";

    Table table;
    {
        const std::lock_guard hold(lock);
        const auto found = tables.find(words.at(0).text);
        if (found == tables.end()) {
            throw std::invalid_argument("A replace into an unknown table: " + words.at(0).text);
        }
        // Copied, so that the clause is built without holding the lock.
        table = found->second;
    }
    std::string key;
    for (const std::string& column : table.primaryKey)
        key += (key.empty() ? "" : ", ") + Name(column);
    std::string changes;
    // Columns that the insert leaves out are set as well: EXCLUDED holds their defaults, so no old
    // value survives, just as when SQLite deletes and inserts the row. For `id TEXT PRIMARY KEY,
    // value TEXT` the changes are `value = EXCLUDED.value, rowid = DEFAULT`.
    for (const std::string& column : table.columns) {
        if (std::ranges::find(table.primaryKey, column) != table.primaryKey.end()) continue;
        changes += (changes.empty() ? "" : ", ") + Name(column) + " = EXCLUDED." + Name(column);
    }
    // A replaced row comes last in the table's order, as SQLite gives it a new number.
    if (table.hasRowid) changes += std::string(changes.empty() ? "" : ", ") + "rowid = DEFAULT";
    // Reached when every column belongs to the key and no `rowid` was added; an update needs at
    // least one column to set, and here the old row already equals the new one.
    if (changes.empty()) return text + " ON CONFLICT (" + key + ") DO NOTHING";
    return text + " ON CONFLICT (" + key + ") DO UPDATE SET " + changes;
}

}  // namespace corvane::services
