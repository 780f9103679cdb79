#include <curl/curl.h>

#include "platform/http/Transfer.h"

namespace corvane::platform {
namespace {

constexpr std::size_t kLargestBody = 256 * 1024 * 1024;
constexpr long kConnectSeconds = 10;
constexpr long kStalledSeconds = 20;
constexpr int kPollMilliseconds = 100;

class CurlTransfer final : public Transfer {
public:
    explicit CurlTransfer(HttpRequest toSend) : request(std::move(toSend)) {
        for (const auto& [name, value] : request.headers) {
            headers = curl_slist_append(headers, (name + ": ").append(value).c_str());
        }
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1e3));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::Receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        if (request.method != "GET") {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
        }
        curl_multi_add_handle(multi, easy);
    }

    ~CurlTransfer() override {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
        curl_slist_free_all(headers);
    }

    void Advance(bool untilDone) override {
        int running = 0;
        while (curl_multi_perform(multi, &running) == CURLM_OK && running && untilDone) {
            curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
        }
        curl_off_t length = 0;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        expected = length > 0 ? static_cast<std::size_t>(length) : 0;
        if (running && !untilDone) return;

        int queued = 0;
        const CURLMsg* message = curl_multi_info_read(multi, &queued);
        response = Outcome(message ? message->data.result : CURLE_FAILED_INIT);
    }

private:
    static std::size_t Receive(char* data, std::size_t, std::size_t size, void* self) {
        auto& transfer = *static_cast<CurlTransfer*>(self);
        if (transfer.body.size() + size > kLargestBody) return 0;
        transfer.received = transfer.body.append(data, size).size();
        return size;
    }

    HttpResponse Outcome(CURLcode code) {
        if (code == CURLE_OPERATION_TIMEDOUT) {
            return HttpResponse::NoConnection(std::string(kRequestTimeout));
        }
        if (code != CURLE_OK) return HttpResponse::NoConnection(curl_easy_strerror(code));
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        const char* contentType = nullptr;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &contentType);
        HttpResponse answer = HttpResponse::WithStatus(static_cast<int>(status), std::move(body));
        if (contentType) answer.contentType = contentType;
        return answer;
    }

    HttpRequest request;
    std::string body;
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    curl_slist* headers = nullptr;
};

}  // namespace

std::shared_ptr<Transfer> MakeCurlTransfer(HttpRequest request) {
    return std::make_shared<CurlTransfer>(std::move(request));
}

}  // namespace corvane::platform
