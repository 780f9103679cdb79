#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Frame.h"
#include "engine/support/Clock.h"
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

// While the first scene waits on the services, the game's loop sleeps until their answer comes,
// not making empty frames meanwhile; with nothing of theirs to wait for, it does not sleep.
TEST(HttpTest, TheWaitForALocalAnswerEndsAsItComesAndAtOnceWithNoneAwaited) {
    HeldServices services;
    const auto waited = [](double seconds) {
        const double start = Clock::WallSeconds();
        Http::AwaitLocalAnswer(seconds);
        return Clock::WallSeconds() - start;
    };
    EXPECT_LT(waited(5), 1) << "with no request";
    services.Send({"/first"});
    EXPECT_LT(waited(5), 1) << "with a request still to hand over";
    test::Step();
    EXPECT_GE(waited(0.1), 0.09) << "with its answer held, to the end of the time given";
    std::thread answers([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        services.LetGo();
    });
    const double untilAnswered = waited(30);
    answers.join();
    EXPECT_GE(untilAnswered, 0.15);
    EXPECT_LT(untilAnswered, 20);
    EXPECT_LT(waited(5), 1) << "with its answer to take in";
    test::Step();
    EXPECT_EQ(services.answered, std::vector<std::string>{"/first"});
    EXPECT_LT(waited(5), 1) << "with it taken in";
}

}  // namespace
}  // namespace corvane::platform
