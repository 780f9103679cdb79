#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/backend/public/Result.h"

namespace corvane::debug {

/// How an API's field is typed in.
ENUM(FieldDataTypes, Standard = 0, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4);

/// A field of an API's payload that the API test screen offers a row for.
struct CustomFieldInfoP {
    std::string fieldName;
    FieldDataTypes type = FieldDataTypes::Standard;
    FIELDS(fieldName, type)
};

struct ApiTestFields {
    std::string id;  ///< the API's id in the catalogue
    std::vector<CustomFieldInfoP> customFields;
    FIELDS(id, customFields)
};

/// The fields that the API test screen offers for the APIs that take some.
class ApiTestCatalog : public Asset {
    ASSET(ApiTestCatalog, Asset, apis)

public:
    std::vector<CustomFieldInfoP> FieldsOf(std::string_view id) const;

    std::vector<ApiTestFields> apis;
};

/// A key as typed: trimmed, with no space left in it.
std::string CleanKey(std::string_view typed);
/// An API's id as its button shows it: "claim_daily-reward" is "claim daily reward".
std::string ButtonLabel(std::string_view id);
/// The rows' keys and values as a payload: empty keys are left out, and a later row of a key
/// wins.
engine::Json BuildPayload(const std::vector<std::pair<std::string, std::string>>& rows);
/// What the screen shows of an answer, coloured.
std::string DescribeAnswer(bool isSuccess, const backend::ApiAnswer& answer);

}  // namespace corvane::debug
