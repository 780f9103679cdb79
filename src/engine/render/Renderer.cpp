#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scenes.h"
#include "engine/support/Boundary.h"
#include "engine/support/Clock.h"
#include "engine/support/Files.h"
#include "engine/text/GlyphAtlas.h"

namespace corvane::engine {

namespace {

constexpr float kInvisibleAlpha = 0.5f / 255;
constexpr std::size_t kLookAhead = 4;

/// Asks for what drawing reads first of a drawable: its colour and its object's transform.
void Prefetch(const Drawable& drawable) {
    __builtin_prefetch(&drawable.color);
    __builtin_prefetch(&drawable.RawObject().RawTransform());
}

unsigned texturesDestroyedBeforeList = 0;
bool isBuiltEachFrame = true;
/// The scene has moved on since the list was made.
bool isListStale = false;

DrawList& TheList() {
    static auto& list = *new DrawList;
    return list;
}

/// What `Build` does to the pages of letters, for a frame that makes no list.
void ReadyPages() {
    for (const DrawOrder::Item& item : DrawOrder::Current()) {
        Drawable& drawable = *item.drawable;
        if ((item.state->tint * drawable.color).a < kInvisibleAlpha) continue;
        Guard(drawable.RawObject().Name(), [&] { drawable.ReadyPages(); });
    }
}

/// Draws again when the letters on show have just moved to clean pages.
const DrawList& BuildWithGlyphsInPlace() {
    const DrawList& list = Renderer::Build();
    return GlyphAtlas::Compact() ? Renderer::Build() : list;
}

const FrameHook hook(Phase::Render, [] {
    Texture::Age(Clock::UnscaledDeltaTime());
    GlyphAtlas::Tidy();
    if (isBuiltEachFrame) {
        BuildWithGlyphsInPlace();
    } else {
        ReadyPages();
        if (GlyphAtlas::Compact()) ReadyPages();
        isListStale = true;
    }
});

}  // namespace

const DrawList& Renderer::Build() {
    DrawList& list = TheList();
    list.Clear(Camera::ViewMatrix());
    const std::span<const DrawOrder::Item> order = DrawOrder::Current();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const DrawOrder::Item& item = order[i];
        // Drawables lie all over memory, and waiting for each in turn costs more than drawing it.
        if (i + kLookAhead < order.size()) Prefetch(*order[i + kLookAhead].drawable);
        Drawable& drawable = *item.drawable;
        DrawState state = *item.state;
        state.tint = state.tint * drawable.color;
        if (state.tint.a < kInvisibleAlpha) continue;
        state.isGrey |= drawable.isGrey;
        state.isAdditive |= drawable.isAdditive;
        list.Begin(state, drawable.RawObject().RawTransform().WorldMatrix());
        Guard(drawable.RawObject().Name(), [&] { drawable.Draw(list); });
    }
    // What a cover hides stays loaded, to show again at once when the cover goes; but not what a
    // loading screen hides, which is leaving with its scene.
    auto markUsed = [&] {
        for (const DrawList::Batch& batch : list.Batches()) batch.texture->MarkUsed();
    };
    const bool isLeaving = Scenes::IsLoading();
    if (!isLeaving) markUsed();
    list.DropHidden();
    if (isLeaving) markUsed();
    list.MergeBatches();
    texturesDestroyedBeforeList = Texture::DestroyedCount();
    isListStale = false;
    return list;
}

void Renderer::SetBuiltEachFrame(bool isBuilt) { isBuiltEachFrame = isBuilt; }

const DrawList& Renderer::LastList() {
    return !isListStale && texturesDestroyedBeforeList == Texture::DestroyedCount()
               ? TheList()
               : BuildWithGlyphsInPlace();
}

int Renderer::DrawCalls() {
    return static_cast<int>((isListStale ? LastList() : TheList()).Batches().size());
}

Color Renderer::Background() {
    const Ref<Camera> camera = Camera::Main();
    return camera ? camera->background : Color{0, 0, 0, 1};
}

Bitmap Renderer::Capture() {
    Bitmap picture(Screen::Width(), Screen::Height());
    Rasterizer().Draw(BuildWithGlyphsInPlace(), Background(), picture);
    return picture;
}

void Renderer::SaveScreenshot(const std::string& file) {
    if (!WriteFile(file, Capture().EncodePng())) throw std::runtime_error("Cannot write " + file);
}

}  // namespace corvane::engine
