/*
 * Shows draw lists in a window, through SDL's renderer on a graphics card or through our own
 * rasterizer on the processor. The card's presenter uploads what changed in each texture, draws
 * batch by batch and shows the picture within `Present`. The software one only begins a picture in
 * `Present` and finishes it in `Show`, drawing straight into the window's memory where its layout
 * fits and into a frame of its own otherwise. Its flags for exposure and resizing carry over from
 * one call to the next and decide how much is sent.
 */
#include "engine/host/Presenter.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <unistd.h>

#include <cstddef>
#include <string_view>

#include "engine/render/Rasterizer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/support/FrameCosts.h"

namespace corvane::engine {

namespace {

// `Present` hands our vertices to SDL by a cast, so the two layouts must agree.
static_assert(sizeof(DrawList::PixelVertex) == sizeof(SDL_Vertex) &&
              offsetof(DrawList::PixelVertex, u) == offsetof(SDL_Vertex, tex_coord));

/// Leans towards the larger of two reduced pictures, which keeps outlines sharp.
constexpr float kSharpening = -0.7f;

// The source colour is added as it is, since its alpha is already multiplied in. White at half
// alpha is stored as 0.5 and gives 0.5 over black; multiplying by alpha again would give 0.25.
SDL_BlendMode PremultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

template <class Function>
Function* GlFunction(const char* name) {
    // Null if the driver has no such function, which `AddReductions` checks before it binds
    // anything.
    return reinterpret_cast<Function*>(SDL_GL_GetProcAddress(name));
}

/// SDL has no reduced pictures, so OpenGL is asked for them directly.
void AddReductions(SDL_Texture* texture) {
    const auto generate = GlFunction<void(GLenum)>("glGenerateMipmap");
    const auto set = GlFunction<void(GLenum, GLenum, GLfloat)>("glTexParameterf");
    float width = 0;
    if (!generate || !set || SDL_GL_BindTexture(texture, &width, nullptr) != 0) return;
    // SDL reports the width in texture coordinates. It is 1 for an ordinary texture that its
    // picture fills; a rectangle texture reports pixels instead, and cannot have reduced pictures.
    if (width == 1) {
        set(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, Texture::kSmallestLevel);
        generate(GL_TEXTURE_2D);
        set(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        set(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, kSharpening);
    }
    SDL_GL_UnbindTexture(texture);
}

// Owns the card's copy of one texture, and frees it when the texture lets go of it.
struct CardTexture : Texture::DeviceCopy {
    explicit CardTexture(SDL_Texture* handle) : handle(handle) {}
    ~CardTexture() override { SDL_DestroyTexture(handle); }

    SDL_Texture* handle;
};

class CardPresenter : public Presenter {
public:
    explicit CardPresenter(SDL_Renderer* renderer) : renderer(renderer) {
        SDL_RendererInfo info{};
        isOpenGl =
            SDL_GetRendererInfo(renderer, &info) == 0 && info.name == std::string_view("opengl");
    }
    ~CardPresenter() override {
        // Goes first: destroying the renderer frees its textures too, and the copies would then
        // hold dead handles.
        Texture::DropDeviceCopies();
        SDL_DestroyRenderer(renderer);
    }

    void Present(const DrawList& list, Color background) override {
        auto byte = [](float value) { return static_cast<Uint8>(value * 255); };
        SDL_SetRenderDrawColor(renderer, byte(background.r), byte(background.g), byte(background.b),
                               255);
        SDL_RenderClear(renderer);
        for (const DrawList::Batch& batch : list.Batches()) {
            // SDL checks every vertex that it is given, so each batch gets only its own.
            const auto indices = list.Indices().subspan(batch.firstIndex, batch.indexCount);
            ownIndices.clear();
            // Counts from the batch's first index, which must be its lowest, while its last must
            // be its highest. Indices 40, 41, 42, 40, 42, 43 become 0, 1, 2, 0, 2, 3, and the last
            // plus one gives 4 vertices. A batch must have at least one index.
            for (int index : indices) ownIndices.push_back(index - indices.front());
            SDL_RenderGeometry(
                renderer, Upload(*batch.texture),
                reinterpret_cast<const SDL_Vertex*>(&list.Vertices()[indices.front()]),
                ownIndices.back() + 1, ownIndices.data(), batch.indexCount);
        }
        SDL_RenderPresent(renderer);
    }

    bool IsAccelerated() const override { return true; }

private:
    SDL_Texture* Upload(Texture& texture) {
        PixelRect changes = texture.TakeChanges();
        if (!texture.deviceCopy) {
            SDL_Texture* handle =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                  texture.Width(), texture.Height());
            SDL_SetTextureBlendMode(handle, PremultipliedBlend());
            SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
            texture.deviceCopy = std::make_unique<CardTexture>(handle);
            // A new copy holds nothing yet, so the whole picture replaces whatever changes were
            // taken above.
            changes = {0, 0, texture.Width(), texture.Height()};
        }
        SDL_Texture* handle = static_cast<CardTexture&>(*texture.deviceCopy).handle;
        if (changes.IsEmpty()) return handle;
        const SDL_Rect area{changes.x, changes.y, changes.width, changes.height};
        SDL_UpdateTexture(handle, &area, texture.Pixels().Row(area.y) + area.x,
                          texture.Width() * 4);
        // Reductions are made from the full picture, so they are made again after each upload.
        if (isOpenGl && texture.IsFile()) AddReductions(handle);
        // Comes after the upload, which reads these pixels.
        texture.DropPixels();
        return handle;
    }

    SDL_Renderer* renderer;
    // Kept between batches so that its memory is used again.
    std::vector<int> ownIndices;
    bool isOpenGl;
};

/// SDL's own software renderer neither filters triangles nor blends premultiplied colour.
class SoftwarePresenter : public Presenter {
public:
    explicit SoftwarePresenter(SDL_Window* window) : window(window) {}
    // Drawing must end before the members go: `frame`, declared after the rasterizer, is destroyed
    // before it.
    ~SoftwarePresenter() override { rasterizer.Finish(); }

    void Present(const DrawList& list, Color background) override {
        Show();  // what it changed reaches the window before the next picture is begun
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        // Taken only after the surface was asked for, so a resize leads to borrowing anew even if
        // the address and size came out the same.
        const bool isRemade = std::exchange(isResized, false);
        if (IsLike(surface)) {
            // The window's own memory is drawn into: no frame of ours, and nothing to convert.
            if (isRemade || !isBorrowing || frame.pixels.data() != surface->pixels ||
                frame.width != surface->w || frame.height != surface->h) {
                frame = Bitmap::Borrowing(static_cast<uint32_t*>(surface->pixels), surface->w,
                                          surface->h);
                rasterizer.ForgetTarget();
                // Makes the next `Show` send the whole window rather than only the changes.
                isExposed = true;
            }
            isBorrowing = true;
        } else if (isBorrowing || frame.width != Screen::Width() ||
                   frame.height != Screen::Height()) {
            // Also the way taken when there is no surface: the picture is drawn all the same, and
            // `Show` gives up on sending it.
            frame = Bitmap(Screen::Width(), Screen::Height());
            rasterizer.ForgetTarget();
            isBorrowing = false;
        }
        const CostScope cost("drawing");
        rasterizer.Begin(list, background, frame);
        isDrawing = true;
    }

    void Show() override {
        // Does nothing unless a picture was begun, so `Present` can call it whether or not the
        // host already has.
        if (!std::exchange(isDrawing, false)) return;
        const std::vector<PixelRect>& changes = [&]() -> const std::vector<PixelRect>& {
            const CostScope cost("drawing");
            return rasterizer.Finish();
        }();
        // Asking for the window's memory after a resize makes it anew, and the picture drawn
        // into the old goes with it: the next one is drawn whole.
        if (isBorrowing && isResized) return;
        const CostScope cost("sending the picture");
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface) return;
        if (isBorrowing && (surface->pixels != frame.pixels.data() || surface->w != frame.width ||
                            surface->h != frame.height)) {
            // The window now has other memory than was drawn into. The picture is given up, and
            // the flag makes the next `Present` borrow again.
            isResized = true;
            return;
        }
        // Only what changed is copied out, unless the window's pixels are new.
        const bool isWhole = std::exchange(isExposed, false) || surface != lastSurface ||
                             surface->w != lastSurfaceWidth || surface->h != lastSurfaceHeight;
        lastSurface = surface;
        lastSurfaceWidth = surface->w;
        lastSurfaceHeight = surface->h;
        rects.clear();
        if (isWhole) {
            rects.push_back({0, 0, frame.width, frame.height});
        } else {
            for (const PixelRect& change : changes) {
                rects.push_back({change.x, change.y, change.width, change.height});
            }
        }
        for (SDL_Rect& rect : rects) {
            // Cuts the rectangle to the surface, which may be smaller than the frame. On a surface
            // 640 wide, one at 600 with width 100 keeps 40; one at 650 comes out at -10 and is
            // dropped below.
            rect.w = std::min(rect.x + rect.w, surface->w) - rect.x;
            rect.h = std::min(rect.y + rect.h, surface->h) - rect.y;
            // Borrowed memory already holds the picture, so its rectangles are only cut, not
            // copied.
            if (rect.w <= 0 || rect.h <= 0 || isBorrowing) continue;
            SDL_ConvertPixels(rect.w, rect.h, SDL_PIXELFORMAT_RGB888, frame.Row(rect.y) + rect.x,
                              frame.width * 4, surface->format->format,
                              static_cast<Uint8*>(surface->pixels) + rect.y * surface->pitch +
                                  rect.x * surface->format->BytesPerPixel,
                              surface->pitch);
        }
        std::erase_if(rects, [](const SDL_Rect& rect) { return rect.w <= 0 || rect.h <= 0; });
        SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
    }

    // Only noted here: the pixels are sent again by the next `Show` that has a picture to finish.
    void Expose() override { isExposed = true; }
    void Resize() override { isResized = true; }

    bool IsAccelerated() const override { return false; }

    Bitmap Picture() const override {
        // Read from the window and not from `frame`, so it works alike for borrowed memory and for
        // a copied picture.
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface) return {};
        Bitmap picture(surface->w, surface->h);
        SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                          surface->pitch, SDL_PIXELFORMAT_ARGB8888, picture.pixels.data(),
                          picture.width * 4);
        return picture;
    }

private:
    /// Whether the window's memory holds pixels as the frame does, and the screen's size.
    static bool IsLike(const SDL_Surface* surface) {
        // The frame's rows follow each other without padding, so a surface 640 wide must have a
        // pitch of exactly 2560 bytes to be drawn into directly.
        return surface && surface->format->format == SDL_PIXELFORMAT_RGB888 &&
               surface->pitch == surface->w * 4 && surface->w == Screen::Width() &&
               surface->h == Screen::Height();
    }

    SDL_Window* window;
    Rasterizer rasterizer;
    Bitmap frame;
    std::vector<SDL_Rect> rects;
    // Only compared, never read through, since SDL may have freed it by now.
    const SDL_Surface* lastSurface = nullptr;
    int lastSurfaceWidth = 0;
    int lastSurfaceHeight = 0;
    bool isExposed = false;
    bool isDrawing = false;
    /// Whether `frame` is the window's memory.
    bool isBorrowing = false;
    /// The window changed size since the last picture was begun.
    bool isResized = false;
};

/// Without one, OpenGL is emulated: slower to start than our own drawing, and far larger.
bool HasGraphicsCard() {
    // Asks only whether a device file exists, not whether it can be opened; one is enough.
    return std::ranges::any_of(std::array{"/dev/dri", "/dev/nvidiactl", "/dev/dxg"},
                               [](const char* device) { return access(device, F_OK) == 0; });
}

}  // namespace

std::unique_ptr<Presenter> Presenter::For(SDL_Window* window) {
    // A render driver chosen by hint is tried even without a card.
    if (!HasGraphicsCard() && !SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
        // Set before the first call for the window's surface, since SDL may otherwise back that
        // surface with a renderer of its own.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return std::make_unique<SoftwarePresenter>(window);
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Setting the blend mode doubles as a test: a renderer that cannot blend premultiplied colour
    // refuses it, and the processor draws instead.
    if (renderer && SDL_SetRenderDrawBlendMode(renderer, PremultipliedBlend()) == 0) {
        return std::make_unique<CardPresenter>(renderer);
    }
    // The renderer has to go first, because SDL does not allow a window's surface to be used
    // beside one.
    if (renderer) SDL_DestroyRenderer(renderer);
    return std::make_unique<SoftwarePresenter>(window);
}

}  // namespace corvane::engine
