#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "engine/support/Workers.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

// Rounds follow each other closely, as frames do, so that a late worker may wake into the next.
TEST(Workers, EachRoundDoesEveryPieceOnceWhoeverJoins) {
    constexpr int kPieces = 64;
    for (int round = 0; round < 2000; ++round) {
        std::vector<std::atomic<int>> done(kPieces);
        std::atomic<int> next = 0;
        Workers::RunEverywhere([&] {
            for (int i; (i = next++) < kPieces;) ++done[i];
        });
        for (int i = 0; i < kPieces; ++i) ASSERT_EQ(done[i].load(), 1) << round << " " << i;
    }
}

// The game's thread begins a frame's drawing, sleeps, and finishes it as the next frame begins;
// other work may come in between and must not mix with it.
TEST(Workers, BegunWorkIsWholeWhenFinishedWhateverCameBetween) {
    constexpr int kPieces = 64;
    for (int round = 0; round < 500; ++round) {
        std::vector<std::atomic<int>> done(kPieces), other(kPieces);
        std::atomic<int> next = 0, otherNext = 0;
        const std::function<void()> work = [&] {
            for (int i; (i = next++) < kPieces;) ++done[i];
        };
        Workers::Begin(work);
        if (round % 3 == 1) std::this_thread::sleep_for(std::chrono::microseconds(50));
        if (round % 3 == 2) {
            Workers::RunEverywhere([&] {
                for (int i; (i = otherNext++) < kPieces;) ++other[i];
            });
            for (int i = 0; i < kPieces; ++i) ASSERT_EQ(other[i].load(), 1) << round << " " << i;
        }
        Workers::Finish();
        for (int i = 0; i < kPieces; ++i) ASSERT_EQ(done[i].load(), 1) << round << " " << i;
    }
    Workers::Finish();  // with nothing begun
}

}  // namespace
}  // namespace corvane::test
