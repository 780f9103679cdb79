#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Bitmap.h"

namespace corvane::engine {

/// Where the baker put one sprite, and all that is known of it without loading its page.
struct SpriteEntry {
    std::string name;  ///< "ui/art/icons/music"
    std::string page;  ///< A PNG file beside the index.
    int pageWidth = 0;
    int pageHeight = 0;
    PixelRect area;
    float width = 0;  ///< In design pixels.
    float height = 0;
    std::array<float, 4> slice{};  ///< Left, top, right, bottom.
    bool hasPivot = false;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
};

/// The file through which the baker tells the game of its sprites: one line each.
namespace SpriteIndex {

inline constexpr std::string_view Folder = "art";
inline constexpr std::string_view FileName = "sprites.index";

std::string Write(const std::vector<SpriteEntry>& entries);
std::vector<SpriteEntry> Read(const std::string& text);

}  // namespace SpriteIndex

}  // namespace corvane::engine
