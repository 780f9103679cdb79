/*
 * Asks for the areas of texture pages that pictures lie on to be read ahead, for one sprite or for
 * a tree of objects. The walk takes the sprites of enabled Image and SpriteRenderer components and
 * goes down through active children.
 */
#include "engine/ui/PicturesAhead.h"

#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace corvane::engine {

namespace {

void ReadSprite(const Sprite& sprite) {
    Texture& page = sprite.GetTexture();
    const Rect& uv = sprite.Uv();
    // Rounded outwards to take in pixels that are partly covered: on a page 100 wide, 0.125 to
    // 0.375 is 12.5 to 37.5, read as 12 to 38.
    const auto left = static_cast<int>(std::floor(uv.x * page.Width()));
    const auto top = static_cast<int>(std::floor(uv.y * page.Height()));
    const auto right = static_cast<int>(std::ceil((uv.x + uv.width) * page.Width()));
    const auto bottom = static_cast<int>(std::ceil((uv.y + uv.height) * page.Height()));
    page.ReadAreaAhead({left, top, right - left, bottom - top});
}

void ReadBelow(const GameObject& object) {
    for (const Component* component : object.RawComponents()) {
        if (!component->IsEnabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(component); image && image->sprite) {
            ReadSprite(*image->sprite);
        } else if (const auto* drawn = dynamic_cast<const SpriteRenderer*>(component);
                   drawn && drawn->sprite) {
            ReadSprite(*drawn->sprite);
        }
    }
    for (const GameObject* child : object.RawChildren()) {
        // An inactive child is left out with all below it; the object that the walk starts from is
        // not tested.
        if (child->IsActiveSelf()) ReadBelow(*child);
    }
}

}  // namespace

void PicturesAhead::Read(const AnyTemplate& screen) {
    if (screen && screen.Exists()) ReadBelow(*screen.Root());
}

void PicturesAhead::Read(const GameObject& root) { ReadBelow(root); }

void PicturesAhead::Read(const Sprite& picture) { ReadSprite(picture); }

}  // namespace corvane::engine
