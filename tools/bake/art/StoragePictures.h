#pragma once

#include <vector>

#include "Drawing.h"

namespace corvane::bake {

/// Pictures that the services hand out by address rather than the game's pages: each drawing of
/// a `storage.svg` in a feature's art folder becomes storage/FEATURE/NAME.png, at its own size.
void BakeStoragePictures(Bake& bake, const std::vector<Drawing>& drawings);

}  // namespace corvane::bake
