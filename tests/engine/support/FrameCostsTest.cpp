/*
 * Times nested scopes with busy waits and checks how FrameCosts divides own time from total time.
 * The costs are read while counting is still on, because switching it off leaves none to read.
 */
#include <chrono>
#include <string>

#include "engine/support/FrameCosts.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using engine::CostScope;
using engine::FrameCosts;

// Spins on a clock that never goes back, so at least the given time is spent inside the open
// scope.
void Spend(double milliseconds) {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
    }
}

TEST(FrameCosts, AScopeCountsItsOwnTimeApartFromTheScopesWithinIt) {
    FrameCosts::SwitchOn(true);
    {
        const CostScope screen("screen");
        Spend(0.2);
        for (int i = 0; i < 2; ++i) {
            const CostScope text("text");
            Spend(0.3);
            const CostScope again("text");  // within one of its own name: counted once in total
            Spend(0.1);
        }
    }
    const auto costs = FrameCosts::Largest(5);
    FrameCosts::SwitchOn(false);
    ASSERT_EQ(costs.size(), 2u);
    // The order depends on measured times, so either one may come first.
    const bool isTextFirst = costs[0].what == "text";
    const FrameCosts::Cost& text = costs[isTextFirst ? 0 : 1];
    const FrameCosts::Cost& screen = costs[isTextFirst ? 1 : 0];
    EXPECT_EQ(text.what, "text");
    // Two rounds open two text scopes each.
    EXPECT_EQ(text.times, 4);
    // The inner text scope is time of the same name, so it adds to own time and not a second time
    // to the total: about 0.8 ms for both.
    EXPECT_NEAR(text.ownMilliseconds, text.milliseconds, 1e-9);
    EXPECT_EQ(screen.what, "screen");
    EXPECT_EQ(screen.times, 1);
    // The total of screen is its own wait and all that text spent inside it.
    EXPECT_NEAR(screen.milliseconds, screen.ownMilliseconds + text.milliseconds, 1e-9);
    EXPECT_GT(screen.ownMilliseconds, 0);

    // Switched off, nothing is counted, and a name is not even made.
    bool isNamed = false;
    {
        const CostScope idle([&] {
            isNamed = true;
            return std::string("idle");
        });
    }
    EXPECT_FALSE(isNamed);
    EXPECT_TRUE(FrameCosts::Largest(5).empty());
}

}  // namespace
}  // namespace corvane::test
