#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/support/Json.h"

namespace corvane::persistence {

enum class SearchOption {
    Equal,
    NotEqual,
    StartWith,
    EndWith,
    Contains,
    NotContains,
    NotStartWith,
    NotEndWith,
    Greater,
    Less,
    GreaterOrEqual,
    LessOrEqual,
};

/// Reads delimited text: a record a line, no quoting, and lines that start with # left out.
class TextDataReader {
public:
    using Table = std::vector<std::vector<std::string>>;

    static std::vector<std::string> GetRecordsFromText(std::string_view text,
                                                       char recordDelimiter = '\n');
    static Table GetDataFromText(std::string_view text, char recordDelimiter = '\n',
                                 char fieldDelimiter = ',');
    /// Starts and ends are compared in any case; the order options compare numbers.
    static Table SearchRecordFromData(const Table& data, const std::string& searchValue,
                                      std::size_t fieldNo = 0,
                                      SearchOption criteria = SearchOption::Equal);
};

/// One object of texts per line, named by the first line. Throws on a short line or a repeated
/// name.
engine::Json CsvToJson(std::string_view text);

}  // namespace corvane::persistence
