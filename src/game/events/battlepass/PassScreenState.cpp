/*
 * Registers the event's screen state, whose methods are all defined inline in the header.
 */
#include "game/events/battlepass/PassScreenState.h"

namespace corvane::battlepass {

REGISTER(BPScreenStateManager);

}  // namespace corvane::battlepass
