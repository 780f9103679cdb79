#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::engine {

/// A rectangle of whole pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

/// Pixels in memory, as 0xAARRGGBB with the colour premultiplied by alpha, so that filtering
/// leaves no dark fringes.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Bitmap() = default;
    Bitmap(int width, int height, uint32_t fill = 0);

    /// Reads the bytes of a PNG or JPEG file; nothing when they are not one.
    static std::optional<Bitmap> Decode(std::string_view bytes);
    /// What `Decode`, then `MakeGrey` if asked, then `Halved` give, without ever holding the whole
    /// picture: an atlas page that is drawn only small needs a quarter of the memory.
    static std::optional<Bitmap> DecodeHalved(std::string_view bytes, bool isGrey = false);
    std::string EncodePng() const;

    uint32_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
    const uint32_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }

    /// Copies `source` to (x, y), repeating its edge pixels `bleed` times on every side.
    void Paste(const Bitmap& source, int x, int y, int bleed = 0);
    Bitmap Halved() const;
    void MakeGrey();
};

}  // namespace corvane::engine
