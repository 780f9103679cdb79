/*
 * Splits delimited text into records and fields, filters such a table by one field, and turns
 * comma-separated text into JSON objects. `GetDataFromText` builds on `GetRecordsFromText`, and
 * its result is what `SearchRecordFromData` takes. `CsvToJson` does its own splitting, and neither
 * skips lines that start with # nor drops trailing line breaks.
 */
#include "game/persistence/text/TextDataReader.h"

#include <stdexcept>

#include "engine/support/Files.h"
#include "engine/support/Strings.h"

namespace corvane::persistence {

using namespace engine;

namespace {

bool Matches(const std::string& field, const std::string& value, SearchOption criteria) {
    const auto number = ParseDouble(field);
    const auto limit = ParseDouble(value);
    // The order options fail unless both texts are numbers. `Equal` compares the texts themselves,
    // so "1.0" does not equal "1", though it passes `GreaterOrEqual`.
    const bool areNumbers = number && limit;
    switch (criteria) {
        case SearchOption::Equal: return field == value;
        case SearchOption::NotEqual: return field != value;
        case SearchOption::StartWith: return ToLower(field).starts_with(ToLower(value));
        case SearchOption::EndWith: return ToLower(field).ends_with(ToLower(value));
        case SearchOption::Contains: return Contains(field, value);
        case SearchOption::NotContains: return !Contains(field, value);
        case SearchOption::NotStartWith: return !Matches(field, value, SearchOption::StartWith);
        case SearchOption::NotEndWith: return !Matches(field, value, SearchOption::EndWith);
        case SearchOption::Greater: return areNumbers && number > limit;
        case SearchOption::Less: return areNumbers && number < limit;
        case SearchOption::GreaterOrEqual: return areNumbers && number >= limit;
        case SearchOption::LessOrEqual: return areNumbers && number <= limit;
    }
    return false;
}

}  // namespace

// Trailing delimiters go first, so they leave no empty records at the end; empty ones in the
// middle stay.
std::vector<std::string> TextDataReader::GetRecordsFromText(std::string_view text,
                                                            char recordDelimiter) {
    while (text.ends_with(recordDelimiter)) text.remove_suffix(1);
    auto records = Split(text, recordDelimiter);
    // Trimmed only for the test, so an indented # counts too, while the records kept retain their
    // spaces.
    std::erase_if(records, [](const std::string& record) { return Trim(record).starts_with('#'); });
    return records;
}

TextDataReader::Table TextDataReader::GetDataFromText(std::string_view text, char recordDelimiter,
                                                      char fieldDelimiter) {
    Table table;
    for (const auto& record : GetRecordsFromText(text, recordDelimiter)) {
        table.push_back(Split(record, fieldDelimiter));
    }
    return table;
}

TextDataReader::Table TextDataReader::SearchRecordFromData(const Table& data,
                                                           const std::string& searchValue,
                                                           std::size_t fieldNo,
                                                           SearchOption criteria) {
    Table found;
    for (const auto& record : data) {
        // A record too short to have the field is left out under every criterion, even `NotEqual`.
        if (fieldNo < record.size() && Matches(record[fieldNo], searchValue, criteria))
            found.push_back(record);
    }
    return found;
}

Json CsvToJson(std::string_view text) {
    // With two or more columns the text must not end in a line break, as the empty last line would
    // lack fields.
    const auto lines = Split(Replace(text, "\r", ""), '\n');
    const auto columns = Split(lines.at(0), ',');
    Json rows = Json::Array();
    for (std::size_t line = 1; line < lines.size(); ++line) {
        const auto fields = Split(lines[line], ',');
        if (fields.size() < columns.size()) throw std::invalid_argument("a line lacks fields");
        Json row = Json::Object();
        for (std::size_t i = 0; i < columns.size(); ++i) row[columns[i]] = fields[i];
        // A repeated name overwrites its earlier field, so columns a,b,a leave 2 entries where 3
        // are due. The test runs per row, so a header without rows passes unchecked.
        if (row.Size() < columns.size()) throw std::invalid_argument("a column name repeats");
        rows.Push(std::move(row));
    }
    return rows;
}

}  // namespace corvane::persistence
