/*
 * Carries one HTTP request over curl, whose functions are looked up in the library at run time and
 * called through a table. MakeCurlTransfer opens the table and builds a transfer on it, or one
 * that answers with the reason it could not. The constructor sets up the request, each Advance
 * moves it on, Receive gathers the body while curl works, and Outcome turns curl's result into the
 * response.
 */
#include <curl/curl.h>

#include <optional>

#include "engine/support/LateLibrary.h"
#include "platform/http/Transfer.h"

namespace corvane::platform {
namespace {

// The calls this transfer makes, each of the type that curl's header gives it.
// clang-format off
#define CURL_CALLS(CALL)           \
    CALL(curl_easy_init)           \
    CALL(curl_easy_setopt)         \
    CALL(curl_easy_getinfo)        \
    CALL(curl_easy_cleanup)        \
    CALL(curl_easy_strerror)       \
    CALL(curl_multi_init)          \
    CALL(curl_multi_add_handle)    \
    CALL(curl_multi_remove_handle) \
    CALL(curl_multi_perform)       \
    CALL(curl_multi_poll)          \
    CALL(curl_multi_info_read)     \
    CALL(curl_multi_cleanup)       \
    CALL(curl_slist_append)        \
    CALL(curl_slist_free_all)
// clang-format on

/// curl and the many libraries it draws in are opened by the first transfer over the network,
/// which no first picture waits for, rather than at launch.
LATE_LIBRARY_CALLS(Curl, CURL_CALLS);

/// Null, with the reason in `error`, when curl cannot be opened; the reason is kept for every
/// transfer after.
const Curl* OpenCurl(std::string& error) {
    static std::string reason;
    // Runs once, on the first call, and a failure is kept as well: the library is not looked for
    // again while the program runs. `reason` is declared first because this writes to it.
    static const std::optional<Curl> curl = []() -> std::optional<Curl> {
        engine::LateLibrary library("libcurl.so.4");
        Curl calls;
        if (calls.FindIn(library)) return calls;
        reason = "The network cannot be reached: " + library.Error();
        return std::nullopt;
    }();
    error = reason;
    return curl ? &*curl : nullptr;
}

#undef CURL_CALLS

constexpr std::size_t kLargestBody = 256 * 1024 * 1024;
constexpr long kConnectSeconds = 10;
constexpr long kStalledSeconds = 20;
constexpr int kPollMilliseconds = 100;

class CurlTransfer final : public Transfer {
public:
    CurlTransfer(const Curl& curl, HttpRequest toSend) : curl(curl), request(std::move(toSend)) {
        for (const auto& [name, value] : request.headers) {
            headers = curl.curl_slist_append(headers, (name + ": ").append(value).c_str());
        }
        // curl copies this text, but not the header list or the body given below, so `headers` and
        // `request` must live, unchanged, as long as the handle.
        curl.curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl.curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Servers on this machine are reached directly, even when the environment names a proxy.
        curl.curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl.curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl.curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl.curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                              static_cast<long>(request.timeoutSeconds * 1e3));
        curl.curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
        // Together with the next option, ends a transfer that averages less than 1 byte a second
        // for 20 seconds, well before a long overall timeout would.
        curl.curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl.curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
        curl.curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::Receive);
        curl.curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        if (request.method != "GET") {
            // POSTFIELDS alone would make this a POST; the custom name keeps a PUT or DELETE what
            // it is. The size is given because the body may hold zero bytes.
            curl.curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
            curl.curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
            curl.curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE,
                                  static_cast<long>(request.body.size()));
        }
        curl.curl_multi_add_handle(multi, easy);
    }

    ~CurlTransfer() override {
        // The easy handle leaves the multi handle before either is cleaned up, and the header list
        // goes last because the easy handle points to it.
        curl.curl_multi_remove_handle(multi, easy);
        curl.curl_easy_cleanup(easy);
        curl.curl_multi_cleanup(multi);
        curl.curl_slist_free_all(headers);
    }

    void Advance(bool untilDone) override {
        int running = 0;
        // Without `untilDone` this performs one step and does not wait. With it, the poll sleeps
        // until a socket is ready, for at most 100 ms, and the loop goes on until nothing is
        // running.
        while (curl.curl_multi_perform(multi, &running) == CURLM_OK && running && untilDone) {
            curl.curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
        }
        curl_off_t length = 0;
        curl.curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // curl gives -1 for a length the server did not state, so 0 here means unknown as well as
        // empty.
        expected = length > 0 ? static_cast<std::size_t>(length) : 0;
        // No response is set yet; a later Advance carries on from here.
        if (running && !untilDone) return;

        int queued = 0;
        // curl hands out the finish message once, so Advance is not to be called again after it
        // has set `response`.
        const CURLMsg* message = curl.curl_multi_info_read(multi, &queued);
        response = Outcome(message ? message->data.result : CURLE_FAILED_INIT);
    }

private:
    static std::size_t Receive(char* data, std::size_t, std::size_t size, void* self) {
        auto& transfer = *static_cast<CurlTransfer*>(self);
        // Taking fewer bytes than offered makes curl stop with a write error, so a body that would
        // pass 256 MiB ends as a failed transfer, not a shortened one.
        if (transfer.body.size() + size > kLargestBody) return 0;
        transfer.received = transfer.body.append(data, size).size();
        return size;
    }

    HttpResponse Outcome(CURLcode code) {
        // The overall limit and the stall limit both end here, and share one error text.
        if (code == CURLE_OPERATION_TIMEDOUT) {
            return HttpResponse::NoConnection(std::string(kRequestTimeout));
        }
        if (code != CURLE_OK) return HttpResponse::NoConnection(curl.curl_easy_strerror(code));
        long status = 0;
        curl.curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        const char* contentType = nullptr;
        curl.curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &contentType);
        // Any status the server sends is an answer, a 404 or 500 included; NoConnection is for
        // transfers that curl itself could not finish.
        HttpResponse answer = HttpResponse::WithStatus(static_cast<int>(status), std::move(body));
        if (contentType) answer.contentType = contentType;
        return answer;
    }

    const Curl& curl;
    HttpRequest request;
    std::string body;
    // Initialised in the order of declaration, so `curl` has to stay above the two handles made
    // through it.
    CURL* easy = curl.curl_easy_init();
    CURLM* multi = curl.curl_multi_init();
    curl_slist* headers = nullptr;
};

/// What goes out when curl cannot be opened.
class Unreachable final : public Transfer {
public:
    void Advance(bool) override { response = HttpResponse::NoConnection(error); }
    std::string error;
};

}  // namespace

std::shared_ptr<Transfer> MakeCurlTransfer(HttpRequest request) {
    std::string error;
    const Curl* curl = OpenCurl(error);
    // The transfer keeps a reference to the table, which is static in OpenCurl and so outlives the
    // call.
    if (curl) return std::make_shared<CurlTransfer>(*curl, std::move(request));
    // Answered as a network that cannot be reached, at the next frame as any other answer.
    auto unreachable = std::make_shared<Unreachable>();
    unreachable->error = error;
    return unreachable;
}

}  // namespace corvane::platform
