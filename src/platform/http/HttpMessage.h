#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane::platform {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// Names a request that changes something on the services, so that sending it again, after its
/// answer was lost, changes nothing more and brings the first answer.
inline constexpr const char* kRequestIdHeader = "X-Request-Id";
/// How long ago, in whole seconds, the request under that id was first made: one older than the
/// services keep answers for is refused rather than counted again.
inline constexpr const char* kRequestAgeHeader = "X-Request-Age";

/// The value of a header, whatever its letter case; empty when absent.
std::string FindHeader(const HttpHeaders& headers, std::string_view name);

/// Percent-encodes all but letters, digits, slashes and `-._~`; and back.
std::string EscapePath(std::string_view path);
std::string UnescapePath(std::string_view path);

struct HttpRequest {
    std::string method = "GET";
    /// A path ("/storage/...") is asked of the game's own services, wherever they run.
    std::string url;
    HttpHeaders headers;
    std::string body;
    /// Zero: as long as data keeps coming.
    double timeoutSeconds = 0;
    /// The address it came from, as the services' server saw it; empty within the game.
    std::string peer{};
    /// It only reads, as a GET does: it tells the services nothing that the device saved.
    bool isRead = false;
};

enum class HttpResult { InProgress, Success, ConnectionError, ProtocolError };

struct HttpResponse {
    /// An answer that arrived; a status of 400 or more is a protocol error.
    static HttpResponse WithStatus(int status, std::string body = {});
    static HttpResponse NoConnection(std::string error);

    bool IsSuccess() const { return result == HttpResult::Success; }

    HttpResult result = HttpResult::InProgress;
    int status = 0;
    std::string body;
    std::string error;
    std::string contentType{};
};

inline constexpr std::string_view kRequestTimeout = "Request timeout";
inline constexpr std::string_view kRequestAborted = "Request aborted";

}  // namespace corvane::platform
