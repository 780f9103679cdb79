#include <gtest/gtest.h>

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

}  // namespace
}  // namespace corvane::platform
