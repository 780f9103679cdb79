/*
 * Reads request ids and header values, escapes and unescapes paths, and builds finished responses.
 * Both order readers end in one strict parser, which gives none for malformed text instead of a
 * partial result. Nothing here keeps state between calls.
 */
#include "platform/http/HttpMessage.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace corvane::platform {

namespace {

/// "<tag><number>": a tag of `kDeviceTagDigits` hexadecimal digits, then the number in decimal.
std::optional<RequestOrder> TagAndNumber(std::string_view told) {
    // At least one character must follow the tag, so a bare tag gives none.
    if (told.size() <= kDeviceTagDigits) return std::nullopt;
    const std::string_view device = told.substr(0, kDeviceTagDigits);
    const std::string_view digits = told.substr(kDeviceTagDigits);
    const auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The number must use up the rest: "a1b2c3d4120" gives device "a1b2c3d4" and number 120, while
    // trailing letters, an overflow or a negative number give none.
    if (!std::ranges::all_of(device, isHex) || error != std::errc() ||
        end != digits.data() + digits.size() || number < 0)
        return std::nullopt;
    return RequestOrder{std::string(device), number};
}

}  // namespace

std::optional<RequestOrder> OrderOfRequest(std::string_view id) {
    constexpr std::size_t kRandomDigits = 32;
    const std::size_t dash = id.find('-');
    if (!id.starts_with('t') || dash == std::string_view::npos) return std::nullopt;
    const std::string_view rest = id.substr(dash + 1);
    // The length is tested first, so that index 32 is sure to lie inside `rest`.
    if (rest.size() <= kRandomDigits + 1 || rest[kRandomDigits] != '-') return std::nullopt;
    return TagAndNumber(rest.substr(kRandomDigits + 1));
}

std::optional<RequestOrder> OrderOfEarlierLaunch(std::string_view told) {
    return TagAndNumber(told);
}

std::string FindHeader(const HttpHeaders& headers, std::string_view name) {
    const auto sameLetter = [](unsigned char a, unsigned char b) {
        return std::tolower(a) == std::tolower(b);
    };
    for (const auto& [key, value] : headers) {
        // With duplicate headers, the first one wins.
        if (std::ranges::equal(key, name, sameLetter)) return value;
    }
    return {};
}

std::string EscapePath(std::string_view path) {
    std::string escaped;
    for (const unsigned char byte : path) {
        const bool isPlain =
            std::isalnum(byte) || std::string_view("/-._~").find(byte) != path.npos;
        // A percent sign is escaped too, as "%25", so that `UnescapePath` restores it.
        escaped += isPlain ? std::string(1, byte) : fmt::format("%{:02X}", byte);
    }
    return escaped;
}

std::string UnescapePath(std::string_view path) {
    std::string plain;
    for (std::size_t at = 0; at < path.size(); ++at) {
        unsigned char byte = 0;
        const char* digits = path.data() + at + 1;
        // Both digits must lie within the path and be hexadecimal; otherwise the percent sign
        // stays as it is, as in "%4" or "%zz".
        const bool isEscape = path[at] == '%' && at + 2 < path.size() &&
                              std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2;
        plain += isEscape ? static_cast<char>(byte) : path[at];
        // Skips the two digits, so decoded text is not decoded again: "%2541" becomes "%41", not
        // "A".
        if (isEscape) at += 2;
    }
    return plain;
}

HttpResponse HttpResponse::WithStatus(int status, std::string body) {
    // A redirect such as 302 counts as success too; a 404 keeps its body beside the error "HTTP
    // 404".
    if (status < 400) return {HttpResult::Success, status, std::move(body), {}};
    return {HttpResult::ProtocolError, status, std::move(body), "HTTP " + std::to_string(status)};
}

HttpResponse HttpResponse::NoConnection(std::string error) {
    return {HttpResult::ConnectionError, 0, {}, std::move(error)};
}

}  // namespace corvane::platform
