/*
 * Turns an HTTP exchange into one JSON record for the caller. `ExecuteApi` sends the request and
 * passes the response to `Report`, which has `ParseBody` choose a parser by content type and then
 * builds the record. Each parser fills `data` whether it succeeds or not, and its return value
 * tells content from complaint. Success needs both a readable body and a good HTTP result.
 */
#include "game/backend/public/RestApiExecutor.h"

#include <unicode/unistr.h>

#include <array>
#include <map>

#include "engine/Engine.h"
#include "platform/http/Http.h"

namespace corvane::backend {
namespace {

constexpr double kTimeoutSeconds = 30;
constexpr std::string_view kCharset = "charset=";

/// Empty for a character set that is not known.
std::string Decode(const std::string& bytes, const std::string& encoding) {
    // A response that names no charset looks up the empty key, hence UTF-8. Keys must be lower
    // case, as the name is lowered before the lookup.
    static const std::map<std::string, const char*> codePages{
        {"", "UTF-8"},          {"utf-8", "UTF-8"},      {"default", "UTF-8"}, {"utf-7", "UTF-7"},
        {"utf-32", "UTF-32LE"}, {"unicode", "UTF-16LE"}, {"ascii", "US-ASCII"}};
    const auto codePage = codePages.find(ToLower(encoding));
    std::string text;
    if (codePage != codePages.end())
        icu::UnicodeString(bytes.data(), bytes.size(), codePage->second).toUTF8String(text);
    return text;
}

bool ParseApplicationJson(const std::string& body, const std::string& encoding, Json& data) {
    const auto json = Json::TryParse(Decode(body, encoding));
    data = json.value_or(Json());
    return json.has_value();
}

bool ParseText(const std::string& body, const std::string&, Json& data) {
    data = body.empty() ? "Response data is Empty" : body;
    return !body.empty();
}

bool ParseTextJson(const std::string& body, const std::string& encoding, Json& data) {
    // On an empty body the complaint from `ParseText` stays in `data`.
    if (!ParseText(body, encoding, data)) return false;
    const auto json = Json::TryParse(body);
    data = json.value_or("Response data is not JSON");
    return json.has_value();
}

auto& Parsers() {
    static std::map<std::string, RestApiExecutor::DataParser> parsers{
        {"application/json", &ParseApplicationJson},
        {"text/json", &ParseTextJson},
        {"text", &ParseText}};
    return parsers;
}

bool ParseBody(const platform::HttpResponse& response, Json& data) {
    // "application/json; charset=utf-8" is cut to "application/json"; without a semicolon `find`
    // gives npos and the whole string stays.
    const std::string contentType = response.contentType.substr(0, response.contentType.find(';'));
    std::string encoding;
    for (const std::string& piece : Split(response.contentType, ';')) {
        if (piece.starts_with(kCharset)) encoding = piece.substr(kCharset.size());
    }
    const auto parser = Parsers().find(contentType);
    if (parser != Parsers().end()) return parser->second(response.body, encoding, data);
    data = "Reading data of Content-Type: " + contentType + " is not implemented";
    return false;
}

void Report(const platform::HttpResponse& response, const RestApiExecutor::ApiCallback& callback) {
    constexpr std::array kOutcomes{"InProgress", "Success", "ConnectionError", "ProtocolError"};
    Json data;
    // `ParseBody` comes first so that it runs for a failed response too, whose body then still
    // reaches the caller as "resData"; swapped, `&&` would skip it.
    const bool isSuccess = ParseBody(response, data) && response.IsSuccess();
    const int outcome = static_cast<int>(response.result);
    Json record = Json::Object({{"code", response.status}, {"resultCode", outcome}});
    if (!isSuccess) {
        // The number indexes `kOutcomes`, so the order there must match the result enum, and `at`
        // throws past 3. A good response with an unreadable body gives "1 => Success".
        record["resultCode"] = Format("{0} => {1}", outcome, kOutcomes.at(outcome));
        record["error"] = response.error;
    }
    record["resData"] = data;
    callback(isSuccess, record);
}

}  // namespace

void RestApiExecutor::ExecuteApi(const std::string& method, const std::string& url,
                                 const platform::HttpHeaders& headers, const Json& data,
                                 ApiCallback callback) {
    // The lambda keeps its own copy of the callback, since the answer comes after this function
    // returns. `data` is sent only when the method is exactly "POST"; otherwise the body is empty.
    platform::Http::Send(
        {method, url, headers, method == "POST" ? data.Dump() : "", kTimeoutSeconds},
        [callback](const platform::HttpResponse& response) { Report(response, callback); });
}

}  // namespace corvane::backend
