#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Frame.h"
#include "platform/http/Http.h"
#include "platform/http/Network.h"
#include "support/Scene.h"

namespace corvane::platform {
namespace {

// A request to the services in this process is never out on the network; one to services far
// away is, until it is answered, whatever the answer.
TEST(HttpTest, OnlyARequestSentAwayIsUnderWayAway) {
    Http::UseLocalServices([](const HttpRequest&) { return HttpResponse::WithStatus(200); });
    const WebRequest local = Http::Get("/config");
    EXPECT_FALSE(Http::IsAwayUnderWay());
    test::Step();
    EXPECT_TRUE(local.IsDone());

    // Offline, so that it fails on the next frame without reaching for the network.
    Http::UseRemoteServices("http://127.0.0.1:9");
    Network::SetOnline(false);
    const WebRequest away = Http::Get("/config");
    EXPECT_TRUE(Http::IsAwayUnderWay());
    test::Step(2);
    EXPECT_TRUE(away.IsDone());
    EXPECT_FALSE(Http::IsAwayUnderWay());
    Network::SetOnline(true);
    Http::UseLocalServices({});
}

/// Services in this process that answer with the path asked, once they are let go.
struct HeldServices {
    HeldServices() {
        Http::AnswerLocallyInBackground(true);
        Http::UseLocalServices([this](const HttpRequest& request) {
            std::unique_lock hold(lock);
            letGo.wait(hold, [this] { return isLetGo; });
            served.push_back(request.url);
            isOnTheFrameThread = isOnTheFrameThread || std::this_thread::get_id() == frameThread;
            return HttpResponse::WithStatus(200, request.url);
        });
    }
    ~HeldServices() {
        LetGo();
        Http::UseLocalServices({});
        Http::AnswerLocallyInBackground(false);
    }
    HeldServices(const HeldServices&) = delete;
    HeldServices& operator=(const HeldServices&) = delete;

    void LetGo() {
        {
            const std::lock_guard hold(lock);
            isLetGo = true;
        }
        letGo.notify_all();
    }
    /// Sends the paths; their answers' bodies go to `answered` as they come.
    void Send(std::initializer_list<const char*> paths) {
        for (const char* path : paths) {
            Http::Get(path, 0,
                      [this](const HttpResponse& answer) { answered.push_back(answer.body); });
        }
    }

    const std::thread::id frameThread = std::this_thread::get_id();
    std::mutex lock;
    std::condition_variable letGo;
    bool isLetGo = false;
    std::vector<std::string> served;
    bool isOnTheFrameThread = false;
    std::vector<std::string> answered;
};

const std::vector<std::string> kPaths = {"/first", "/second", "/third"};

// The frames go on while the services work, and their answers come back on a later frame, in the
// order the requests left, as a server's over the network would.
TEST(HttpTest, TheLocalServicesAnswerOnAThreadOfTheirOwnInOrderOnALaterFrame) {
    HeldServices services;
    services.Send({"/first", "/second", "/third"});
    test::Step(5);
    EXPECT_TRUE(services.answered.empty());
    services.LetGo();
    Http::FinishLocalAnswers();
    EXPECT_TRUE(services.answered.empty()) << "an answer is only taken in by a frame";
    test::Step();
    EXPECT_EQ(services.answered, kPaths);
    EXPECT_EQ(services.served, kPaths);
    EXPECT_FALSE(services.isOnTheFrameThread);
}

// In lockstep the services answer only between frames, while the driver waits for them, so that
// a script plays the same every time; and as the game quits they finish what they were asked.
TEST(HttpTest, InLockstepTheLocalServicesAnswerOnlyBetweenFramesAndFinishAsTheGameQuits) {
    Http::SetLockstep(true);
    HeldServices services;
    services.LetGo();
    services.Send({"/first"});
    test::Step(3);
    EXPECT_TRUE(services.served.empty());
    Http::FinishLocalAnswers();
    test::Step();
    EXPECT_EQ(services.answered, std::vector<std::string>{"/first"});

    services.Send({"/second", "/third"});
    test::Step();
    Frame::NotifyQuit();
    EXPECT_EQ(services.served, kPaths);
    Http::SetLockstep(false);
}

}  // namespace
}  // namespace corvane::platform
