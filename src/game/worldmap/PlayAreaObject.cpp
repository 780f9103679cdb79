/*
 * Shows or hides all marked objects at once; `true` includes those now inactive.
 */
#include "game/worldmap/PlayAreaObject.h"

namespace corvane::worldmap {

REGISTER(PlayAreaObject);

void PlayAreaObject::SetAllActive(bool isActive) {
    for (const auto& marker : FindObjectsOfType<PlayAreaObject>(true)) marker->SetActive(isActive);
}

}  // namespace corvane::worldmap
