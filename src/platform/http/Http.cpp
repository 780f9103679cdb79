#include "platform/http/Http.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/scene/Frame.h"
#include "platform/http/Network.h"
#include "platform/http/Transfer.h"

namespace corvane::platform {
namespace {

constexpr const char* kNoConnection = "Cannot connect to destination host";
constexpr std::size_t kLocalBytesPerFrame = 256 * 1024;

std::string remoteServices;
bool lockstep = false;
bool answersInBackground = true;
int awayUnderWay = 0;  ///< requests out on the network, not answered yet
std::function<std::function<bool()>()> beforeSend;

/// Of the services in this process: what the next frame can take a step with at once (requests
/// sent but not yet handed to them, answers not yet taken in), and the requests handed to them
/// whose answers have not come. `AwaitLocalAnswer` waits on these.
struct ReadyForAFrame {
    std::mutex lock;
    std::condition_variable changed;
    int count = 0;
    int awaited = 0;

    void Add(int change) {
        {
            const std::lock_guard hold(lock);
            count += change;
        }
        if (change > 0) changed.notify_all();
    }
};

ReadyForAFrame& Ready() {
    static ReadyForAFrame& ready = *new ReadyForAFrame;
    return ready;
}

/// The services in this process, on a thread of their own: they take the requests one at a time,
/// in the order they were handed over, as a server would, while the frames go on. Without the
/// thread, a request is answered as it is handed over.
class LocalServer {
public:
    /// Filled by the services' thread; the frame's reads it once it is ready.
    struct Answer {
        std::atomic<bool> isReady = false;
        HttpResponse response;
        /// The request that waits for it has gone: no frame will take it in.
        bool isDropped = false;  ///< under `Ready().lock`
    };

    LocalServer(Http::Server serve, bool isInBackground, bool isHeld)
        : serve(std::move(serve)), isHeld(isHeld) {
        if (isInBackground) thread = std::thread([this] { Run(); });
    }

    /// What was handed over is answered before the thread stops.
    ~LocalServer() {
        {
            const std::lock_guard hold(lock);
            isStopping = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
    }

    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    std::shared_ptr<Answer> Take(HttpRequest request) {
        auto answer = std::make_shared<Answer>();
        if (!thread.joinable()) {
            Serve(request, *answer);
            return answer;
        }
        {
            const std::lock_guard hold(lock);
            handed.push_back({std::move(request), answer});
        }
        wake.notify_one();
        return answer;
    }

    /// Held, the thread answers only while someone waits in `Finish`.
    void Hold(bool held) {
        {
            const std::lock_guard hold(lock);
            isHeld = held;
        }
        wake.notify_one();
    }

    /// Returns once every request handed over is answered.
    void Finish() {
        std::unique_lock hold(lock);
        ++finishing;
        wake.notify_one();
        idle.wait(hold, [this] { return handed.empty() && !isServing; });
        --finishing;
    }

private:
    struct Job {
        HttpRequest request;
        std::shared_ptr<Answer> answer;
    };

    void Serve(const HttpRequest& request, Answer& answer) const {
        answer.response = serve ? serve(request) : HttpResponse::NoConnection(kNoConnection);
        {
            const std::lock_guard hold(Ready().lock);
            answer.isReady.store(true, std::memory_order_release);
            if (!answer.isDropped) {
                --Ready().awaited;
                ++Ready().count;
            }
        }
        Ready().changed.notify_all();
    }

    void Run() {
        std::unique_lock hold(lock);
        while (true) {
            wake.wait(hold, [this] {
                return isStopping || (!handed.empty() && (!isHeld || finishing > 0));
            });
            if (handed.empty()) return;
            Job job = std::move(handed.front());
            handed.pop_front();
            isServing = true;
            hold.unlock();
            Serve(job.request, *job.answer);
            hold.lock();
            isServing = false;
            if (handed.empty()) idle.notify_all();
        }
    }

    const Http::Server serve;
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> handed;
    bool isHeld;
    bool isServing = false;
    bool isStopping = false;
    int finishing = 0;
    std::thread thread;
};

std::unique_ptr<LocalServer> localServer;

/// As the game quits, the services finish what they were asked, so that none is cut off halfway:
/// its answer is kept for the request sent again at the next launch.
void FinishLocalAnswersAsTheGameQuits() { Http::FinishLocalAnswers(); }

/// Asks the services in this process, and hands a long answer over in pieces as a network would.
class LocalTransfer final : public Transfer {
public:
    explicit LocalTransfer(HttpRequest request) : request(std::move(request)) { Ready().Add(1); }

    ~LocalTransfer() override {
        Leave();
        if (!handed) return;
        const std::lock_guard hold(Ready().lock);
        if (handed->isReady.load(std::memory_order_acquire)) {
            --Ready().count;
        } else {
            handed->isDropped = true;
            --Ready().awaited;
        }
    }

    LocalTransfer(const LocalTransfer&) = delete;
    LocalTransfer& operator=(const LocalTransfer&) = delete;

    /// It no longer waits to be handed over: handed, or over without it.
    void Leave() {
        if (std::exchange(isLeaving, false)) Ready().Add(-1);
    }

    void Advance(bool untilDone) override {
        if (!answer) {
            if (!handed) {
                Leave();
                if (!localServer) {
                    response = HttpResponse::NoConnection(kNoConnection);
                    return;
                }
                {
                    const std::lock_guard hold(Ready().lock);
                    ++Ready().awaited;
                }
                handed = localServer->Take(std::move(request));
            }
            if (!handed->isReady.load(std::memory_order_acquire)) return;
            answer = std::move(handed->response);
            handed.reset();
            Ready().Add(-1);
            expected = answer->body.size();
        }
        received = untilDone ? expected : std::min(expected, received + kLocalBytesPerFrame);
        if (received == expected) response = std::move(*answer);
    }

private:
    HttpRequest request;
    std::shared_ptr<LocalServer::Answer> handed;
    std::optional<HttpResponse> answer;
    bool isLeaving = true;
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
        if (IsAway(*transfer)) {
            --awayUnderWay;
        } else {
            // Answered with no word from the services, offline or cut off.
            static_cast<LocalTransfer&>(*transfer).Leave();
        }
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
    static const engine::Action<> finish = &FinishLocalAnswersAsTheGameQuits;
    engine::Frame::Quitting().Add(finish);
    // Those before finish what they were handed first.
    localServer.reset();
    localServer = std::make_unique<LocalServer>(std::move(server), answersInBackground, lockstep);
    remoteServices.clear();
}

void Http::AnswerLocallyInBackground(bool isInBackground) { answersInBackground = isInBackground; }

void Http::FinishLocalAnswers() {
    if (localServer) localServer->Finish();
}

void Http::UseRemoteServices(std::string baseUrl) {
    while (baseUrl.ends_with('/')) baseUrl.pop_back();
    remoteServices = std::move(baseUrl);
}

void Http::SetLockstep(bool isLockstep) {
    lockstep = isLockstep;
    if (localServer) localServer->Hold(isLockstep);
}

void Http::BeforeEachSend(std::function<std::function<bool()>()> mayLeave) {
    beforeSend = std::move(mayLeave);
}

bool Http::IsAwayUnderWay() { return awayUnderWay > 0; }

void Http::AwaitLocalAnswer(double seconds) {
    ReadyForAFrame& ready = Ready();
    std::unique_lock hold(ready.lock);
    ready.changed.wait_for(hold, std::chrono::duration<double>(seconds),
                           [&] { return ready.count > 0 || ready.awaited == 0; });
}

}  // namespace corvane::platform
