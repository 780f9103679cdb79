#pragma once

#include <memory>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/support/Geometry.h"

namespace corvane::engine {

class Texture;

/// A picture, named by the end of its path: "icons/coin". Its size is known without loading it.
class Sprite : public Asset {
    ASSET(Sprite, Asset)

public:
    static Ref<Sprite> LoadByName(std::string_view name);
    /// Reads the index of what was baked, which the first sprite loaded would read: any thread
    /// may, ahead of the first frame.
    static void ReadIndex();
    /// A sprite that shows a whole texture. The caller destroys it.
    static Ref<Sprite> FromTexture(std::shared_ptr<Texture> texture);
    /// The same from the bytes of a PNG or JPEG file; empty if they are not one. A small picture
    /// shares the pages of the letters, and so the draw calls of the texts around it.
    static Ref<Sprite> Decode(std::string_view bytes);
    ~Sprite() override;

    /// In design pixels.
    Vec2 Size() const { return size; }
    /// Its own size, laid round its pivot.
    Rect Bounds() const;
    /// The borders that do not stretch.
    const Insets& Slice() const { return slice; }
    bool IsSliced() const;

    Texture& GetTexture() const { return packed ? PackedTexture() : *texture; }
    /// Where it lies on the texture, in fractions.
    const Rect& Uv() const { return packed ? PackedUv() : uv; }

private:
    Texture& PackedTexture() const;
    const Rect& PackedUv() const;

    std::shared_ptr<Texture> texture;
    Rect uv{0, 0, 1, 1};
    Vec2 size{0, 0};
    Vec2 pivot{0.5f, 0.5f};
    Insets slice{};
    bool hasPivot = false;
    int packed = 0;  ///< its picture on the pages of the letters, if it has one there
};

}  // namespace corvane::engine
