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

TEST(Workers, AsksOnlyAsManyAsOtherProgramsLeaveCoresFree) {
    struct Case {
        int count;
        double othersBusy;
        int joining;
    };
    for (const Case& c : {Case{4, 0.0, 4}, Case{4, 0.3, 4}, Case{4, 1.0, 3}, Case{4, 2.4, 2},
                          Case{4, 3.0, 1}, Case{4, 6.5, 1}, Case{1, 0.0, 1}, Case{8, 3.2, 5}}) {
        EXPECT_EQ(Workers::JoiningFor(c.count, c.othersBusy), c.joining)
            << c.count << " " << c.othersBusy;
    }
}

}  // namespace
}  // namespace corvane::test
