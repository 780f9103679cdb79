#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/text/TextStyle.h"

namespace corvane::engine {

/// A text with its tags read: its characters, and how each of them looks.
struct RichText {
    /// Stands in the characters for a picture.
    static constexpr char32_t kPicture = U'\uFFFC';

    struct Look {
        std::string font;
        Ref<TextMaterial> material;
        Color color;
        float size = 0;
        float rise = 0;
        bool isBold = false;
        bool isUnderlined = false;
        std::string link;
        Ref<Sprite> picture;

        bool operator==(const Look&) const = default;
    };

    static RichText Parse(std::string_view text, const TextStyle& style);

    const Look& LookAt(int character) const { return looks[lookIndices[character]]; }

    std::u32string characters;
    std::vector<int> lookIndices;
    std::vector<Look> looks;
};

}  // namespace corvane::engine
