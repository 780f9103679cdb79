#include "game/kitchen/content/FlyingAnimationData.h"

namespace corvane::kitchen {

REGISTER(FlyingAnimationData);

}  // namespace corvane::kitchen
