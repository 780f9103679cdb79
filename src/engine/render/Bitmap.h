#pragma once

#include <cstdint>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace corvane::engine {

/// The longest side, in pixels, of a picture that is read or drawn.
inline constexpr int kLongestPictureSide = 8192;

/// A rectangle of whole pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

/// Memory that the system hands out zeroed, and that is not written again to zero it: a big
/// picture that is drawn into only here and there holds only the memory of those places.
/// It may instead lend memory that belongs to someone else, laid out as pixels are: a block of
/// just its size is then that memory, which is never freed here, and a copy holds its own.
template <class T>
struct ZeroedAllocator {
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using is_always_equal = std::false_type;

    ZeroedAllocator() = default;
    ZeroedAllocator(T* lent, std::size_t lentCount) : lent(lent), lentCount(lentCount) {}
    template <class U>
    explicit ZeroedAllocator(const ZeroedAllocator<U>&) {}

    T* allocate(std::size_t count) {
        if (lent && count == lentCount) return lent;
        if (auto* memory = static_cast<T*>(std::calloc(count, sizeof(T)))) return memory;
        throw std::bad_alloc();
    }
    void deallocate(T* memory, std::size_t) {
        if (memory != lent) std::free(memory);
    }
    ZeroedAllocator select_on_container_copy_construction() const { return {}; }
    /// What `calloc` gave is zero already. A vector that grows again after `clear` must be wiped.
    template <class U>
    void construct(U* at) {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Arguments>
    void construct(U* at, Arguments&&... arguments) {
        ::new (static_cast<void*>(at)) U(std::forward<Arguments>(arguments)...);
    }
    bool operator==(const ZeroedAllocator&) const = default;

    T* lent = nullptr;
    std::size_t lentCount = 0;
};

using PixelBuffer = std::vector<uint32_t, ZeroedAllocator<uint32_t>>;

/// Pixels in memory, as 0xAARRGGBB with the colour premultiplied by alpha, so that filtering
/// leaves no dark fringes.
struct Bitmap {
    int width = 0;
    int height = 0;
    PixelBuffer pixels;

    Bitmap() = default;
    Bitmap(int width, int height, uint32_t fill = 0);
    /// Transparent, holding no memory until it is written.
    static Bitmap Blank(int width, int height);
    /// Over memory that belongs to someone else, with rows of `width` pixels one after another,
    /// which must outlive it. Its pixels are what that memory holds.
    static Bitmap Borrowing(uint32_t* memory, int width, int height);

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
    /// One pixel of `MakeGrey`.
    static uint32_t Grey(uint32_t pixel);
    /// One pixel with its colour no longer premultiplied, as a PNG holds it.
    static uint32_t Straight(uint32_t pixel);
    /// One row of `Halved`, from the two rows above it.
    static void HalveRows(const uint32_t* upper, const uint32_t* lower, uint32_t* to,
                          int halfWidth);
};

}  // namespace corvane::engine
