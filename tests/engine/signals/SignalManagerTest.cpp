/*
 * Fires Ping signals and checks who hears them, in what order, when subscriptions change during a
 * pass or a handler throws. Listener subscribes on construction and adds its letter to a string
 * shared by the test; Counter subscribes when enabled and sums the values.
 */
#include "support/Scene.h"

namespace corvane::test {
namespace {

struct Ping {
    int value = 0;
};

struct Listener : Tracked {
    Listener(std::string& heard, char name) : heard(heard), name(name) {
        SignalManager::Subscribe(this, &Listener::OnPing);
    }
    void OnPing(const Ping&) {
        // Written before then runs, so a handler that throws or leaves is still recorded.
        heard += name;
        then();
    }

    std::string& heard;
    char name;
    Action<> then;
};

struct Counter : Component {
    void OnEnable() override { Subscribe(&Counter::OnPing); }
    void OnPing(const Ping& ping) { total += ping.value; }
    int total = 0;
};

TEST(SignalBus, CallsEachLiveHandlerOnceInOrder) {
    std::string heard;
    Listener a(heard, 'a');
    auto gone = std::make_unique<Listener>(heard, 'x');
    Listener b(heard, 'b');
    // Subscribing the same handler again must not make it heard twice.
    SignalManager::Subscribe(&a, &Listener::OnPing);
    gone.reset();
    Fire<Ping>();
    EXPECT_EQ(heard, "ab");
}

TEST(SignalBus, APassSeesNewcomersAndSkipsNobodyWhenOneLeaves) {
    std::string heard;
    Listener a(heard, 'a');
    Listener b(heard, 'b');
    std::optional<Listener> late;
    // The first pass calls a, then b, then the newcomer c; the second calls b and c: "abc" and
    // "bc".
    a.then = [&] {
        SignalManager::Unsubscribe(&a, &Listener::OnPing);
        late.emplace(heard, 'c');
    };
    Fire<Ping>();
    Fire<Ping>();
    EXPECT_EQ(heard, "abcbc");
}

TEST(SignalBus, AnExceptionEndsOnlyThatPass) {
    ExpectCaughtExceptions();
    std::string heard;
    Listener a(heard, 'a');
    Listener b(heard, 'b');
    a.then = [] { throw std::runtime_error("burnt"); };
    Fire<Ping>();
    // An empty Action can be called and does nothing. The first pass ended at a, the second
    // reaches both: "a" and "ab".
    a.then = {};
    Fire<Ping>();
    EXPECT_EQ(heard, "aab");
}

TEST(SignalBus, AComponentHearsOnlyWhileItIsEnabled) {
    const auto counter = Spawn<Counter>();
    Fire(Ping{1});
    counter->SetActive(false);
    Fire(Ping{10});
    // Fired while inactive but delivered a second later, when the counter is active again: 1 +
    // 100, without the 10.
    DelayedFire(Ping{100}, 1);
    counter->SetActive(true);
    EXPECT_EQ(counter->total, 1);
    RunFor(1.1);
    EXPECT_EQ(counter->total, 101);
}

}  // namespace
}  // namespace corvane::test
