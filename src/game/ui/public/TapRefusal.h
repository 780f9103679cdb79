#pragma once

#include "game/core/Core.h"

namespace corvane::ui {

/// A tap that can do nothing answers all the same: the refusal sound and, unless what was tapped
/// shakes its own way, a shake of it. A tap on a control or a kitchen object that starts no sound
/// of its own is refused like this by itself, so every tap is heard.
void RefuseTap(AnyObject tapped, bool shake = true);

}  // namespace corvane::ui
