#pragma once

#include "engine/ui/Toggle.h"
#include "game/core/Core.h"

namespace corvane::ui {

/// Sets a switch as its setting stands, and has `store` hear each change.
void BindSwitch(Toggle& toggle, bool isOn, const Action<bool>& store);

/// The switches that the settings and the pause menu share. Each saves and takes effect at once.
void BindMusicSwitch(Toggle& toggle);
void BindSoundSwitch(Toggle& toggle);
void BindHapticsSwitch(Toggle& toggle);

}  // namespace corvane::ui
