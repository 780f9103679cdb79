/*
 * Checks that one lock at a time holds a folder and that a later launch can pass its link to the
 * holder. The locks here live in one process, and their lifetimes play the launches and the exit.
 */
#include "platform/device/InstanceLock.h"

#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "support/Scene.h"

namespace corvane::platform {
namespace {

TEST(InstanceLock, ALaterLaunchHandsItsLinkToTheGameThatHoldsTheFolder) {
    const std::string folder = Paths::Data() + "/game";
    ASSERT_TRUE(MakeFolder(folder));
    // Kept by pointer so that reset() can end this game before the test does.
    auto first = std::make_unique<InstanceLock>(folder);
    ASSERT_TRUE(first->IsHeld());
    EXPECT_TRUE(first->TakeHandedOver().empty());

    const InstanceLock second(folder);
    EXPECT_FALSE(second.IsHeld());
    EXPECT_TRUE(second.HandOver("zivoduv://link/Community"));
    EXPECT_TRUE(second.HandOver(""));
    // Links arrive in the order sent, and the empty one counts as well.
    EXPECT_EQ(first->TakeHandedOver(), (std::vector<std::string>{"zivoduv://link/Community", ""}));

    // Another folder is another game's.
    ASSERT_TRUE(MakeFolder(folder + "-other"));
    EXPECT_TRUE(InstanceLock(folder + "-other").IsHeld());

    // Once the game has gone, the next launch holds the folder.
    first.reset();
    EXPECT_TRUE(InstanceLock(folder).IsHeld());
}

}  // namespace
}  // namespace corvane::platform
