// The floors to compare the game with: bare SDL2 programs that show a whole window 60 times a
// second, with no graphics card, in the cheapest honest ways.
//
//   floor surface [WIDTH HEIGHT]            copies a backdrop into the window's own memory and
//                                           sends all of it, as the game's software drawing does;
//                                           a click or a key shows the backdrop darkened from the
//                                           frame that reads it, and the next takes it back
//   floor renderer [WIDTH HEIGHT [SPRITES]] draws the backdrop, and as many moving, blended
//                                           sprites as asked (none by default), with SDL's
//                                           software renderer
//
// Framebuffer acceleration is off in both: left to itself, SDL may put the window's memory in an
// OpenGL texture, which on emulated OpenGL costs far more than the drawing.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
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
            const float distance = std::hypot(x + 0.5f - middle, y + 0.5f - middle) / middle;
            const float alpha = std::clamp((1 - distance) * 8, 0.f, 1.f);
            const bool isRim = distance > 0.85f;
            const Uint32 red = isRim ? 0x4a : 0xf0 - static_cast<Uint32>(y);
            const Uint32 green = isRim ? 0x24 : 0x90;
            const Uint32 blue = isRim ? 0x18 : 0x30 + static_cast<Uint32>(x);
            pixels[y * kSpriteSize + x] =
                static_cast<Uint32>(alpha * 255) << 24 | red << 16 | green << 8 | blue;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(surface);
    return texture;
}

SDL_Surface* MakeBackdrop(int width, int height) {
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
    return surface;
}

struct Sprite {
    float x, y, dx, dy;
};

/// Sleeps to the next sixtieth of a second; `next` is when it falls.
void Pace(Uint64& next) {
    next += SDL_GetPerformanceFrequency() / kRate;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (next > now) {
        SDL_Delay(static_cast<Uint32>((next - now) * 1000 / SDL_GetPerformanceFrequency()));
    } else {
        next = now;
    }
}

/// Clicks and keys pressed so far.
int presses = 0;

bool IsRunning() {
    bool isRunning = true;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        isRunning &= event.type != SDL_QUIT;
        presses += event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_KEYDOWN;
    }
    return isRunning;
}

SDL_Surface* Darkened(const SDL_Surface* backdrop) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, backdrop->w, backdrop->h, 32, SDL_PIXELFORMAT_ARGB8888);
    const auto* from = static_cast<const Uint32*>(backdrop->pixels);
    auto* to = static_cast<Uint32*>(surface->pixels);
    for (int p = 0; p < backdrop->w * backdrop->h; ++p)
        to[p] = 0xff000000 | (from[p] >> 1 & 0x7f7f7f);
    return surface;
}

int ThroughSurface(SDL_Window* window, SDL_Surface* shown) {
    SDL_Surface* answer = Darkened(shown);
    Uint64 next = SDL_GetPerformanceCounter();
    while (IsRunning()) {
        SDL_Surface* backdrop = presses % 2 ? answer : shown;
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface) return 1;
        // The whole picture, as a frame drawn anew would be.
        if (surface->format->format == backdrop->format->format &&
            surface->pitch == backdrop->pitch && surface->h == backdrop->h) {
            std::memcpy(surface->pixels, backdrop->pixels,
                        static_cast<size_t>(surface->pitch) * surface->h);
        } else {
            SDL_BlitSurface(backdrop, nullptr, surface, nullptr);
        }
        SDL_UpdateWindowSurface(window);
        Pace(next);
    }
    SDL_FreeSurface(answer);
    return 0;
}

int ThroughRenderer(SDL_Window* window, SDL_Surface* backdropPixels, int count) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    SDL_Texture* backdrop = SDL_CreateTextureFromSurface(renderer, backdropPixels);
    SDL_Texture* sprite = MakeSprite(renderer);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    std::vector<Sprite> sprites;
    std::srand(7);
    for (int i = 0; i < count; ++i) {
        auto random = [](float most) { return most * static_cast<float>(std::rand()) / RAND_MAX; };
        sprites.push_back({random(width - kSpriteSize), random(height - kSpriteSize), random(6) - 3,
                           random(6) - 3});
    }
    Uint64 next = SDL_GetPerformanceCounter();
    while (IsRunning()) {
        for (Sprite& s : sprites) {
            s.x += s.dx;
            s.y += s.dy;
            if (s.x < 0 || s.x > width - kSpriteSize) s.dx = -s.dx;
            if (s.y < 0 || s.y > height - kSpriteSize) s.dy = -s.dy;
        }
        SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
        for (const Sprite& s : sprites) {
            const SDL_Rect place{static_cast<int>(s.x), static_cast<int>(s.y), kSpriteSize,
                                 kSpriteSize};
            SDL_RenderCopy(renderer, sprite, nullptr, &place);
        }
        SDL_RenderPresent(renderer);
        Pace(next);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode != "surface" && mode != "renderer") {
        SDL_Log("Usage: floor surface|renderer [WIDTH HEIGHT [SPRITES]]");
        return 2;
    }
    const int width = argc > 3 ? std::atoi(argv[2]) : 1280;
    const int height = argc > 3 ? std::atoi(argv[3]) : 720;
    const int count = argc > 4 ? std::atoi(argv[4]) : 0;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    if (!window) return 1;
    SDL_Surface* backdrop = MakeBackdrop(width, height);
    const int status = mode == "surface" ? ThroughSurface(window, backdrop)
                                         : ThroughRenderer(window, backdrop, count);
    SDL_FreeSurface(backdrop);
    SDL_Quit();
    return status;
}
