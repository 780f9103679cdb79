#include <chrono>
#include <string>

#include "engine/support/FrameCosts.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using engine::CostScope;
using engine::FrameCosts;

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
        Spend(4);
        for (int i = 0; i < 2; ++i) {
            const CostScope text("text");
            Spend(3);
            const CostScope again("text");  // within one of its own name: counted once in total
            Spend(1);
        }
    }
    const auto costs = FrameCosts::Largest(5);
    FrameCosts::SwitchOn(false);
    ASSERT_EQ(costs.size(), 2u);
    EXPECT_EQ(costs[0].what, "text");
    EXPECT_EQ(costs[0].times, 4);
    EXPECT_NEAR(costs[0].ownMilliseconds, 8, 1);
    EXPECT_NEAR(costs[0].milliseconds, 8, 1);
    EXPECT_EQ(costs[1].what, "screen");
    EXPECT_NEAR(costs[1].ownMilliseconds, 4, 1);
    EXPECT_NEAR(costs[1].milliseconds, 12, 1.5);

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
