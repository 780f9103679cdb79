/*
 * Holds the one flow reference that callers fetch and the flow replaces; it starts out empty.
 */
#include "game/core/states/RunningFlow.h"

namespace corvane::flow {
namespace {

Ref<IRunningFlow>& Served() {
    static Ref<IRunningFlow> served;
    return served;
}

}  // namespace

Ref<IRunningFlow> RunningFlow() { return Served(); }

void ServeRunningFlow(Ref<IRunningFlow> flow) { Served() = flow; }

}  // namespace corvane::flow
