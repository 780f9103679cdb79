#pragma once

#include "../Bake.h"

namespace corvane::bake {

/// The content folder in which an art folder or file lies.
Path ContentFolderOf(const Path& art);

/// Draws every sprite of an art folder or file side by side, with its name and size.
void WriteContactSheet(Bake& bake, const Path& art, const Path& output);

}  // namespace corvane::bake
