#pragma once

#include "engine/assets/Template.h"
#include "engine/render/Sprite.h"

namespace corvane::engine {

/// Reads ahead, on a thread of their own, the pictures that a screen about to open shows, so that
/// the frame that first draws it finds them read. No frame waits for them: what is not read by
/// then is read in the frame, as if nothing had been asked.
namespace PicturesAhead {

/// Those of the images of a template, that an instance shows as it opens: those that are active.
void Read(const AnyTemplate& screen);
/// Those of the images below `root` that are active, or that will be: a screen still closed, or a
/// part of one that opens later, is read ahead as if it were open.
void Read(const GameObject& root);
/// A picture that code puts on such a screen.
void Read(const Sprite& picture);

}  // namespace PicturesAhead

}  // namespace corvane::engine
