#pragma once

#include <cstdint>
#include <optional>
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
/// Sent with a request under an id that counts the device's requests: every request of that device
/// numbered below this has had its answer, and what the answer brought is on the device's disk,
/// so the services may forget those answers, and refuse any copy of them that still arrives.
inline constexpr const char* kAnswersHeldHeader = "X-Answers-Held";
/// Sent beside it once a new launch numbers its requests: the tag of the launch before it on the
/// same device and the number below which that launch's answers are all held too, as
/// "<tag><number>".
inline constexpr const char* kEarlierHeldHeader = "X-Answers-Held-Earlier";

/// Where a request stands among its device's requests, as its id tells: the device, as a tag of
/// `kDeviceTagDigits` hexadecimal digits that it drew for itself, and the request's number, which
/// the device counts on its disk. An id "t<time>-<32 hexadecimal digits>-<tag><number>".
struct RequestOrder {
    std::string device;
    std::int64_t number = 0;
};
inline constexpr std::size_t kDeviceTagDigits = 8;
/// None for an id of another form.
std::optional<RequestOrder> OrderOfRequest(std::string_view id);
/// The tag and the number that `kEarlierHeldHeader` tells; none for a value of another form.
std::optional<RequestOrder> OrderOfEarlierLaunch(std::string_view told);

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
