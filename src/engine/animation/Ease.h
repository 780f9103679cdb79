#pragma once

#include "engine/reflect/Enum.h"

namespace corvane::engine {

/// How a change speeds up and slows down. `Step` holds the old value until the very end.
ENUM(Ease, Linear, Step, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
     InOutCubic, InQuart, OutQuart, InOutQuart, InExpo, OutExpo, InOutExpo, InCirc, OutCirc,
     InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce,
     OutBounce, InOutBounce);

/// Maps progress from 0 to 1 onto the curve: exactly 0 and 1 at the ends, maybe beyond between.
float Eased(Ease ease, float progress);

}  // namespace corvane::engine
