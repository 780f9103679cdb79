/*
 * Registers the tag components that flow files are built from.
 */
#include "game/flow/statemachine/FlowTags.h"

namespace corvane::flow::tags {

REGISTER(Flow);
REGISTER(State);
REGISTER(Machine);
REGISTER(On);
REGISTER(Entry);
REGISTER(Later);

}  // namespace corvane::flow::tags
