#pragma once

#include <vector>

#include "Drawing.h"

namespace corvane::bake {

/// The drawing that stands for the game on the desktop.
inline constexpr std::string_view kIconDrawing = "startup/art/treats/burger";
/// The sizes, in pixels, of the icon's pictures beside its SVG.
inline constexpr int kIconSizes[] = {48, 64, 128, 256, 512};

/// Writes the desktop icon, icon/zivoduv.svg and icon/SIZE.png, from that drawing. The game's
/// window shows icon/256.png.
void BakeIcon(Bake& bake, const std::vector<Drawing>& drawings);

}  // namespace corvane::bake
