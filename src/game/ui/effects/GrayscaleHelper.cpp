/*
 * Greys the picture at each enable if `applyOnEnable` is set.
 */
#include "game/ui/effects/GrayscaleHelper.h"

namespace corvane::ui {

REGISTER(GrayscaleHelper);

void GrayscaleHelper::OnEnable() {
    if (applyOnEnable) EnableGrayscale();
}

}  // namespace corvane::ui
