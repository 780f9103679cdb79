#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/scene/Callback.h"
#include "platform/http/HttpMessage.h"

namespace corvane::platform {

class Transfer;

/// A request under way. A routine can `co_await` it; dropping the handle does not end it.
class WebRequest {
public:
    WebRequest() = default;
    explicit WebRequest(std::shared_ptr<Transfer> transfer) : transfer(std::move(transfer)) {}

    bool IsDone() const;
    /// From 0 to 1.
    float Progress() const;
    const HttpResponse& Response() const;
    /// Ends it as a connection error; its callback still runs.
    void Abort();

private:
    std::shared_ptr<Transfer> transfer;
};

/// Sends every request of the game. Each is answered exactly once, on a later frame.
class Http {
public:
    using Done = engine::Action<const HttpResponse&>;
    using Server = std::function<HttpResponse(const HttpRequest&)>;

    static WebRequest Send(HttpRequest request, Done done = {});
    static WebRequest Get(std::string url, double timeoutSeconds = 0, Done done = {});

    /// Paths are answered by this function, in the game's own process, on a thread of its own:
    /// one request at a time, in the order they leave, as a server takes them, while the frames
    /// go on. The answer comes back on a later frame, as one from the network does...
    static void UseLocalServices(Server server);
    /// ...or by the services at this address.
    static void UseRemoteServices(std::string baseUrl);
    /// On in the game. Off (for services set after it), the services in this process answer on
    /// the frame thread as the request leaves: the unit tests count the frames to an answer.
    static void AnswerLocallyInBackground(bool isInBackground);
    /// Lets no frame pass while the network is busy, and the services in this process answer
    /// only while `FinishLocalAnswers` waits, so that a run on a virtual clock repeats.
    static void SetLockstep(bool isLockstep);
    /// Returns once the services in this process have answered every request that has left:
    /// between frames in lockstep, and as the game quits, so that no request is cut off halfway.
    static void FinishLocalAnswers();
    /// Whether a request is out on the network, unanswered: the services in this process answer
    /// within a frame or a few, the network may take seconds.
    static bool IsAwayUnderWay();
    /// While the services in this process work on a request, sleeps until the next frame has
    /// something of theirs to take a step with (an answer to take in, a request to hand over), or
    /// for so many seconds. With none of their answers awaited, it returns at once.
    static void AwaitLocalAnswer(double seconds);
    /// Asked as each request is sent, one that only reads excepted (a GET, `isRead`): the request
    /// leaves only once the answer says it may, asked again each frame. The game's saves so far
    /// must be on the disk first, so that no request tells the services of a step that a kill
    /// could still undo; the frames go on meanwhile.
    static void BeforeEachSend(std::function<std::function<bool()>()> mayLeave);
};

}  // namespace corvane::platform
