// The floor to compare the game with: a bare SDL2 program that draws a full-window backdrop and
// 200 moving, blended sprites (or as many as asked, none for a plain blit of the whole window) at
// 60 frames a second, with SDL's own renderer.
//
//   sprites [WIDTH HEIGHT [SPRITES]]

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kSprites = 200;
constexpr int kSpriteSize = 96;
constexpr int kRate = 60;

/// A soft disc with a rim, premultiplied into SDL's ordinary blending.
SDL_Texture* MakeSprite(SDL_Renderer* renderer) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kSpriteSize, kSpriteSize, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const float middle = kSpriteSize / 2.f;
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            // Measured from pixel centres: about 0 in the middle, 1 at the disc's edge and up to
            // 1.4 in the corners, which end up clear.
            const float distance = std::hypot(x + 0.5f - middle, y + 0.5f - middle) / middle;
            // Solid up to 0.875, then fading to nothing at 1; a distance of 0.95 gives 0.4. The
            // rim starts at 0.85, so the whole fade has the rim's colour.
            const float alpha = std::clamp((1 - distance) * 8, 0.f, 1.f);
            const bool isRim = distance > 0.85f;
            // Falls from 240 to 145 down the sprite, while blue climbs from 48 to 143 across it.
            // Both stay within a byte, so they cannot spill into the channel beside them.
            const Uint32 red = isRim ? 0x4a : 0xf0 - static_cast<Uint32>(y);
            const Uint32 green = isRim ? 0x24 : 0x90;
            const Uint32 blue = isRim ? 0x18 : 0x30 + static_cast<Uint32>(x);
            // Indexing by width relies on rows without padding, which 32-bit pixels give. Alpha
            // only fills the top byte; the blend mode set below weighs the colour by it when
            // drawing.
            pixels[y * kSpriteSize + x] =
                static_cast<Uint32>(alpha * 255) << 24 | red << 16 | green << 8 | blue;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(surface);
    return texture;
}

// Opaque squares of 80 pixels in two shades, over a green that fades downwards: at a height of
// 720, row 360 has 200 - 48 = 152. The surface is only a step on the way and is freed once the
// texture has its pixels.
SDL_Texture* MakeBackdrop(SDL_Renderer* renderer, int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Uint32 shade = (x / 80 + y / 80) % 2 ? 0x10 : 0;
            pixels[y * width + x] = 0xff000000 | (0xe0 - shade) << 16 |
                                    (0xc8 - y * 0x60 / height) << 8 | (0x90 + shade);
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

// The top left corner, and the pixels it moves each frame.
struct Sprite {
    float x, y, dx, dy;
};

}  // namespace

int main(int argc, char** argv) {
    // A width without a height is ignored, and both defaults are used.
    const int width = argc > 2 ? std::atoi(argv[1]) : 1280;
    const int height = argc > 2 ? std::atoi(argv[2]) : 720;
    const int count = argc > 3 ? std::atoi(argv[3]) : kSprites;
    // With no graphics card, as the game is measured; SDL_RENDER_DRIVER can say otherwise.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("sprites", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, 0);
    // A failed window leaves this null too, so one check covers both.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) return 1;
    SDL_Texture* backdrop = MakeBackdrop(renderer, width, height);
    SDL_Texture* sprite = MakeSprite(renderer);

    std::vector<Sprite> sprites;
    // A fixed seed gives the same sprites on each run with the same C library. The braces below
    // evaluate from left to right, so the order of the draws is fixed as well.
    std::srand(7);
    for (int i = 0; i < count; ++i) {
        auto random = [](float most) { return most * static_cast<float>(std::rand()) / RAND_MAX; };
        sprites.push_back({random(width - kSpriteSize), random(height - kSpriteSize), random(6) - 3,
                           random(6) - 3});
    }
    // Taken after the setup, so the time that took does not count as a late frame.
    Uint64 next = SDL_GetPerformanceCounter();
    const Uint64 period = SDL_GetPerformanceFrequency() / kRate;
    for (bool isRunning = true; isRunning;) {
        for (SDL_Event event; SDL_PollEvent(&event);) isRunning &= event.type != SDL_QUIT;
        for (Sprite& s : sprites) {
            s.x += s.dx;
            s.y += s.dy;
            // The step comes first, so a sprite can stick out for a frame: at -2 with a speed of
            // -3 it turns to +3 and is at 1 next time.
            if (s.x < 0 || s.x > width - kSpriteSize) s.dx = -s.dx;
            if (s.y < 0 || s.y > height - kSpriteSize) s.dy = -s.dy;
        }
        // Covers the whole window, so no clear is needed before it.
        SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
        for (const Sprite& s : sprites) {
            const SDL_Rect place{static_cast<int>(s.x), static_cast<int>(s.y), kSpriteSize,
                                 kSpriteSize};
            SDL_RenderCopy(renderer, sprite, nullptr, &place);
        }
        SDL_RenderPresent(renderer);
        // Counts from the last deadline, not from now, so the milliseconds rounded off the delay
        // do not add up.
        next += period;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (next > now) {
            SDL_Delay(static_cast<Uint32>((next - now) * 1000 / SDL_GetPerformanceFrequency()));
        } else {
            // After a late frame the schedule starts again from now; otherwise the next frames
            // would run without a pause to catch up.
            next = now;
        }
    }
    SDL_Quit();
    return 0;
}
