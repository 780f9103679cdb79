/*
 * Reads and writes the alpha and colour of an object through its Drawable or DrawGroup, adding a
 * group only when a value needs one.
 */
#include "engine/animation/Looks.h"

#include <algorithm>

#include "engine/reflect/Serialize.h"
#include "engine/render/DrawGroup.h"
#include "engine/render/Drawable.h"

namespace corvane::engine::Looks {

float AlphaOf(GameObject& object) {
    const auto group = object.GetComponent<DrawGroup>();
    return group ? group->alpha : 1;
}

void SetAlpha(GameObject& object, float alpha) {
    // An object without a group counts as alpha 1, so setting 1 on it adds no component.
    if (alpha == AlphaOf(object)) return;
    object.GetOrAddComponent<DrawGroup>()->alpha = std::clamp(alpha, 0.f, 1.f);
}

Color ColorOf(GameObject& object) {
    if (const auto drawable = object.GetComponent<Drawable>()) return drawable->color;
    const auto group = object.GetComponent<DrawGroup>();
    return group ? group->tint : Color{1, 1, 1, 1};
}

void SetColor(GameObject& object, Color color) {
    // A Drawable takes precedence over the group's tint, as in ColorOf.
    if (const auto drawable = object.GetComponent<Drawable>()) return drawable->SetColor(color);
    object.GetOrAddComponent<DrawGroup>()->tint = color;
}

}  // namespace corvane::engine::Looks
