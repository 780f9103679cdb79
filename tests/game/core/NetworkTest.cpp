/*
 * Checks two watchers of the connection: one that covers the game after a long outage, and one
 * that sends signals about changes. Tests switch the simulated network on and off and let time
 * run, since a change is noticed only by a later check. What listeners hear is written to one
 * string, '+' for online, '-' for offline and '?' for a request to show the cover, so its order
 * can be compared.
 */
#include "game/core/network/InternetChecker.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/signals/PopupSignals.h"
#include "platform/http/Network.h"
#include "support/LocalServices.h"

namespace corvane::core {
namespace {

using namespace test;

struct Checker {
    Checker() {
        // Members are initialized before this body runs, so the checker is already spawned and
        // heard is ready for the listener.
        UseLocalServices();
        checker->OnNetworkStatusChanged.Add(
            [this](bool isOnline) { heard += isOnline ? '+' : '-'; });
    }
    // The network state is shared, so it is put back online for whatever runs next.
    ~Checker() { platform::Network::SetOnline(true); }

    bool IsCovering() const { return cover->IsActiveSelf(); }

    Ref<InternetChecker> checker = Spawn<InternetChecker>(
        R"(<Object with="InternetChecker"><Object name="noInternetPopupParent" active="false"/></Object>)");
    // Must stay below checker, because members are initialized in the order of declaration.
    Ref<GameObject> cover = checker->Object()->Find("noInternetPopupParent");
    std::string heard;
};

TEST(InternetChecker, CoversTheGameOnlyAfterTheBufferAndUncoversItOnReturn) {
    Checker game;
    RunFor(1);
    EXPECT_TRUE(game.checker->HasInternetConnection());
    // Finding the network online at the start is no change, so nobody is told.
    EXPECT_EQ(game.heard, "");

    platform::Network::SetOnline(false);
    RunFor(20);
    EXPECT_EQ(game.heard, "-");
    // The outage has been noticed but the buffer is still running; the cover appears within the
    // next 30 seconds.
    EXPECT_FALSE(game.IsCovering());
    RunFor(30);
    EXPECT_TRUE(game.IsCovering());

    platform::Network::SetOnline(true);
    RunFor(3);
    EXPECT_EQ(game.heard, "-+");
    EXPECT_FALSE(game.IsCovering());
}

TEST(InternetChecker, ChecksAndTheBufferRestWhileTheGameStandsStill) {
    Checker game;
    RunFor(1);
    platform::Network::SetOnline(false);
    Clock::SetTimeScale(0);
    // At time scale 0 these 60 seconds count neither towards the next check nor, further down,
    // towards the buffer. Only the 20 and 30 running seconds do, as in the test above.
    RunFor(60);
    EXPECT_EQ(game.heard, "");
    Clock::SetTimeScale(1);
    RunFor(20);
    EXPECT_EQ(game.heard, "-");
    EXPECT_FALSE(game.IsCovering());
    Clock::SetTimeScale(0);
    RunFor(60);
    EXPECT_FALSE(game.IsCovering());
    Clock::SetTimeScale(1);
    RunFor(30);
    EXPECT_TRUE(game.IsCovering());
}

TEST(InternetChecker, TheKillSwitchStopsTheChecksAndTheCover) {
    // The switch is published before the checker is spawned. With no checks made, it reports no
    // connection but tells no listener and shows no cover.
    PublishRemoteValues(R"({"InternetCheck": {"killSwitch": true}})");
    platform::Network::SetOnline(false);
    Checker game;
    RunFor(60);
    EXPECT_FALSE(game.checker->HasInternetConnection());
    EXPECT_FALSE(game.IsCovering());
    EXPECT_EQ(game.heard, "");
}

TEST(NetworkUtility, TellsOnlyOfChangesAndAsksForTheCoverOnlyWhenOffline) {
    UseLocalServices();
    struct Listener : Tracked {
        void Heard(const NetworkStateChanged& change) {
            heard += change.hasInternetConnectivity ? '+' : '-';
        }
        void Asked(const core::OpenNoInternetPopup&) { heard += '?'; }
        std::string heard;
    } listener;
    // The parameter type of the member function decides which signal it hears.
    SignalManager::Subscribe(&listener, &Listener::Heard);
    SignalManager::Subscribe(&listener, &Listener::Asked);
    Spawn<NetworkUtility>();
    // Online from the start, before any probe has answered: nothing changes when one does.
    EXPECT_TRUE(NetworkUtility::HasInternetConnectivity());

    RunFor(40);
    // While online the request is answered with silence.
    Fire(core::CheckAndShowNoInternetPopup{});
    EXPECT_EQ(listener.heard, "");
    platform::Network::SetOnline(false);
    RunFor(20);
    Fire(core::CheckAndShowNoInternetPopup{});
    // No time runs after this, so no probe sees the return and no '+' follows.
    platform::Network::SetOnline(true);
    EXPECT_EQ(listener.heard, "-?");
}

}  // namespace
}  // namespace corvane::core
