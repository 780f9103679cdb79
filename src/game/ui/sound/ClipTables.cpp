/*
 * Registers the clip tables, which share their lookup and content check.
 */
#include "game/ui/sound/ClipTables.h"

namespace corvane::ui {

REGISTER(BackgroundSoundClipSO);
REGISTER(SFXClipsSO);
REGISTER(UISoundSO);
REGISTER(AppliancesClipsSO);

}  // namespace corvane::ui
