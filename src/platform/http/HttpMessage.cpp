#include "platform/http/HttpMessage.h"

#include <algorithm>
#include <cctype>

namespace corvane::platform {

std::string FindHeader(const HttpHeaders& headers, std::string_view name) {
    const auto sameLetter = [](unsigned char a, unsigned char b) {
        return std::tolower(a) == std::tolower(b);
    };
    for (const auto& [key, value] : headers) {
        if (std::ranges::equal(key, name, sameLetter)) return value;
    }
    return {};
}

HttpResponse HttpResponse::WithStatus(int status, std::string body) {
    if (status < 400) return {HttpResult::Success, status, std::move(body), {}};
    return {HttpResult::ProtocolError, status, std::move(body), "HTTP " + std::to_string(status)};
}

HttpResponse HttpResponse::NoConnection(std::string error) {
    return {HttpResult::ConnectionError, 0, {}, std::move(error)};
}

}  // namespace corvane::platform
