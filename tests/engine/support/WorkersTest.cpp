#include <atomic>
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

}  // namespace
}  // namespace corvane::test
