#include "platform/http/Http.h"

#include <algorithm>
#include <optional>

#include "engine/scene/Frame.h"
#include "platform/http/Network.h"
#include "platform/http/Transfer.h"

namespace corvane::platform {
namespace {

constexpr const char* kNoConnection = "Cannot connect to destination host";
constexpr std::size_t kLocalBytesPerFrame = 256 * 1024;

Http::Server localServices;
std::string remoteServices;
bool lockstep = false;
int awayUnderWay = 0;  ///< requests out on the network, not answered yet
std::function<std::function<bool()>()> beforeSend;

/// Asks the services in this process, and hands a long answer over in pieces as a network would.
class LocalTransfer final : public Transfer {
public:
    explicit LocalTransfer(HttpRequest request) : request(std::move(request)) {}

    void Advance(bool untilDone) override {
        if (!answer) {
            answer =
                localServices ? localServices(request) : HttpResponse::NoConnection(kNoConnection);
            expected = answer->body.size();
        }
        received = untilDone ? expected : std::min(expected, received + kLocalBytesPerFrame);
        if (received == expected) response = std::move(*answer);
    }

private:
    HttpRequest request;
    std::optional<HttpResponse> answer;
};

std::shared_ptr<Transfer> MakeTransfer(HttpRequest request) {
    if (request.url.starts_with('/')) {
        if (remoteServices.empty()) return std::make_shared<LocalTransfer>(std::move(request));
        request.url = remoteServices + request.url;
    }
    return MakeCurlTransfer(std::move(request));
}

void Advance(Transfer& transfer, bool untilDone) {
    if (transfer.IsOver()) return;
    if (Network::IsReachable()) {
        transfer.Advance(untilDone);
    } else {
        transfer.response = HttpResponse::NoConnection(kNoConnection);
    }
}

bool IsAway(const Transfer& transfer) {
    return dynamic_cast<const LocalTransfer*>(&transfer) == nullptr;
}

/// Until `mayLeave` says so, the request waits on the device, as though not yet sent.
void AdvanceNextFrame(std::shared_ptr<Transfer> transfer, Http::Done done,
                      std::function<bool()> mayLeave = {}) {
    engine::Frame::Post([transfer, done, mayLeave = std::move(mayLeave)] {
        if (mayLeave && !transfer->IsOver() && !mayLeave()) {
            return AdvanceNextFrame(transfer, done, mayLeave);
        }
        Advance(*transfer, lockstep && IsAway(*transfer));
        if (!transfer->IsOver()) return AdvanceNextFrame(transfer, done);
        transfer->isAnswered = true;
        if (IsAway(*transfer)) --awayUnderWay;
        done(transfer->response);
    });
}

}  // namespace

bool WebRequest::IsDone() const { return !transfer || transfer->isAnswered; }

float WebRequest::Progress() const {
    if (!transfer || transfer->response.IsSuccess()) return 1;
    if (transfer->expected == 0) return 0;
    return static_cast<float>(transfer->received) / static_cast<float>(transfer->expected);
}

const HttpResponse& WebRequest::Response() const {
    static const HttpResponse none = HttpResponse::NoConnection("No request was sent");
    return transfer ? transfer->response : none;
}

void WebRequest::Abort() {
    if (!transfer || transfer->IsOver()) return;
    transfer->response = HttpResponse::NoConnection(std::string(kRequestAborted));
}

WebRequest Http::Send(HttpRequest request, Done done) {
    const bool isReading = request.method == "GET" || request.isRead;
    auto mayLeave = beforeSend && !isReading ? beforeSend() : std::function<bool()>{};
    const auto transfer = MakeTransfer(std::move(request));
    if (IsAway(*transfer)) ++awayUnderWay;
    AdvanceNextFrame(transfer, std::move(done), std::move(mayLeave));
    return WebRequest(transfer);
}

WebRequest Http::Get(std::string url, double timeoutSeconds, Done done) {
    HttpRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = timeoutSeconds;
    return Send(std::move(request), std::move(done));
}

void Http::UseLocalServices(Server server) {
    localServices = std::move(server);
    remoteServices.clear();
}

void Http::UseRemoteServices(std::string baseUrl) {
    while (baseUrl.ends_with('/')) baseUrl.pop_back();
    remoteServices = std::move(baseUrl);
}

void Http::SetLockstep(bool isLockstep) { lockstep = isLockstep; }

void Http::BeforeEachSend(std::function<std::function<bool()>()> mayLeave) {
    beforeSend = std::move(mayLeave);
}

bool Http::IsAwayUnderWay() { return awayUnderWay > 0; }

}  // namespace corvane::platform
