/*
 * Lets a spawned popup settle for three seconds, then expects two more to allocate nothing.
 */
#include "support/Allocations.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

TEST(IdleFrame, AScreenAtRestAllocatesNothing) {
    Spawn("<SamplePopup/>");
    RunFor(3);
    const long before = AllocationCount();
    RunFor(2);
    EXPECT_EQ(AllocationCount(), before);
}

}  // namespace
}  // namespace corvane::test
