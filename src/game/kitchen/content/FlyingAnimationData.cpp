/*
 * Registers the type FlyingAnimationData and has no other code of its own.
 */
#include "game/kitchen/public/FlyingAnimationData.h"

namespace corvane::kitchen {

REGISTER(FlyingAnimationData);

}  // namespace corvane::kitchen
