#pragma once

#include "engine/scene/GameObject.h"
#include "engine/support/Geometry.h"

namespace corvane::engine {

/// How tweens and clips reach an object's looks, whichever component draws it.
namespace Looks {

/// Of the object and all below it.
float AlphaOf(GameObject& object);
void SetAlpha(GameObject& object, float alpha);

/// Of what is drawn on the object itself; if nothing is, the tint of all below it.
Color ColorOf(GameObject& object);
void SetColor(GameObject& object, Color color);

}  // namespace Looks

}  // namespace corvane::engine
