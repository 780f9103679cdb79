/*
 * Opens the SDL window and turns its events into calls on `HostEvents`, `Screen` and `Frame`.
 * `PumpEvents` hands each SDL event to `Data::Handle`, which sorts it into a size, focus, pointer
 * or key change. `ReadSize` takes the window's measures, on which the conversion of mouse
 * positions rests, so it has to run after each change of size. The mouse and the fingers both
 * leave as numbered touches, in the coordinates of `Screen`. What is drawn goes through the
 * presenter, which must exist before the first `ReadSize`.
 */
#include "engine/host/Window.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/host/Presenter.h"
#include "engine/host/RealSize.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Frame.h"
#include "engine/support/Boundary.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"

namespace corvane::engine {

namespace {

/// The window's icon, from the baked PNG as it stands; none if it cannot be read.
void SetIcon(SDL_Window* window, const std::string& file) {
    const std::string bytes = ReadFile(file).value_or("");
    png_image image{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return;
    // BGRA bytes in memory are, on a little-endian machine, the 32-bit ARGB values that the
    // surface is declared with below. Change both formats together, or red and blue swap.
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> pixels(std::size_t{image.width} * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return;
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    // The surface borrows `pixels` and does not own them, so the vector has to outlive it. The
    // pitch is in bytes: 4 for each pixel, or 1024 for an icon 256 wide. SDL keeps its own copy of
    // the icon, so the surface can go at once.
    if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
            pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

using Key = HostEvents::Key;
using Touch = HostEvents::Touch;

constexpr int kSmallestWidth = 480;
constexpr int kSmallestHeight = 270;
constexpr int kMouseFinger = 0;

// Back and F12 ignore the repeats of a held key, so that holding one acts once; the editing keys
// let repeats through, so that holding Backspace goes on deleting. Keys that the game does not
// tell apart give nothing.
std::optional<Key> KeyOf(const SDL_KeyboardEvent& event) {
    switch (event.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return event.repeat ? std::nullopt : std::optional(Key::Back);
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_F12: return event.repeat ? std::nullopt : std::optional(Key::DeveloperTools);
        default: return std::nullopt;
    }
}

/// With no display SDL falls back on a driver that shows nothing, and reports success.
bool HasRealDisplay() {
    // Call this only after video has started: before that SDL returns null, from which no
    // `string_view` can be made.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // A driver named in the environment is taken as a deliberate choice, so even "dummy" passes
    // then.
    return SDL_getenv("SDL_VIDEODRIVER") || (driver != "offscreen" && driver != "dummy");
}

}  // namespace

struct Window::Data {
    // Also runs when the constructor of `Window` throws, so `window` may still be null. The
    // presenter goes first, as it was made for the window.
    ~Data() {
        presenter.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    /// Lays out for the size that the window really has, which is not always what SDL believes.
    void ReadSize() {
        // Pixels and pointer units can differ: on a display scaled by two, a window of 1280 by 720
        // units has 2560 by 1440 pixels. Where the X server answers, its size stands for both.
        PixelSize size;
        SDL_GetWindowSizeInPixels(window, &size.width, &size.height);
        SDL_GetWindowSize(window, &pointerArea.width, &pointerArea.height);
        if (const auto real = RealWindowSize(window)) size = pointerArea = *real;
        Screen::SetSize(size.width, size.height);
        // A full-screen size is not recorded, so `windowed` keeps the last size from before the
        // switch.
        if (!IsFullscreen()) windowed = pointerArea;
        presenter->Resize();
    }

    bool IsFullscreen() const {
        // This flag contains the bit of plain full screen too, so the test holds for both kinds.
        return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }

    void SetFullscreen(bool isFullscreen) {
        if (isFullscreen == IsFullscreen()) return;
        SDL_SetWindowFullscreen(window, isFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        // Measured at once, so the layout is right without waiting for SDL's size event.
        ReadSize();
    }

    /// F11 and Alt+Enter belong to the window, not to the game.
    bool IsFullscreenKey(const SDL_KeyboardEvent& key) const {
        const SDL_Keycode code = key.keysym.sym;
        return code == SDLK_F11 ||
               ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT));
    }

    // Takes fractions of the window from 0 to 1, the form in which SDL gives fingers. The mouse is
    // brought to it as well, so pointer units never mix with pixels.
    static Vec2 FromFractions(float x, float y) {
        return Screen::FromPixels({x * Screen::Width(), y * Screen::Height()});
    }

    // The half aims at the middle of a pixel: in a window 1280 wide, x = 0 becomes 0.5/1280 and x
    // = 1279 becomes 1279.5/1280. The lower bound of 1 avoids a division by zero.
    void MoveMouse(int x, int y) {
        mouse = FromFractions((x + 0.5f) / std::max(pointerArea.width, 1),
                              (y + 0.5f) / std::max(pointerArea.height, 1));
    }

    // Without a press before it, a move, release or cancel is dropped, so a hovering mouse is no
    // touch. After a cancel, the late release of the button is dropped in the same way.
    void SendMouse(Touch touch) {
        if (!isMouseDown && touch != Touch::Down) return;
        isMouseDown = touch == Touch::Down || touch == Touch::Move;
        HostEvents::Get().touched(kMouseFinger, touch, mouse);
    }

    void SendFinger(const SDL_TouchFingerEvent& event, Touch touch) {
        auto slot = std::ranges::find(fingers, event.fingerId);
        if (slot == fingers.end() && touch == Touch::Down) {
            // A new finger takes the first free slot. A sixth finds none and is ignored, and so
            // are its later moves and release, as no slot holds its id.
            slot = std::ranges::find_if(fingers, [](auto& finger) { return !finger; });
        }
        if (slot == fingers.end()) return;
        *slot = touch == Touch::Up ? std::nullopt : std::optional(event.fingerId);
        // The slot gives a small number that stays the same while the finger is down: slots 0 to 4
        // become fingers 1 to 5, and 0 stays the mouse's.
        const int finger = kMouseFinger + 1 + static_cast<int>(slot - fingers.begin());
        HostEvents::Get().touched(finger, touch, FromFractions(event.x, event.y));
    }

    /// Losing focus is what going to the background is on a phone.
    void SetFocus(bool hasFocus) {
        if (hasFocus == Frame::HasFocus()) return;
        // Clears `isMouseDown` too, so that moves after the focus returns do not carry on the old
        // press.
        if (!hasFocus) SendMouse(Touch::Cancel);
        Frame::NotifyFocus(hasFocus);
        Frame::NotifyPause(!hasFocus);
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: return Frame::RequestQuit();
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ReadSize();
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED) presenter->Expose();
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetFocus(true);
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetFocus(false);
                return;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT) return;
                // The position comes first, because `SendMouse` sends whatever `mouse` holds. The
                // wheel relies on it too, which is why motion is recorded even with no button
                // down.
                MoveMouse(event.button.x, event.button.y);
                return SendMouse(event.button.state == SDL_PRESSED ? Touch::Down : Touch::Up);
            case SDL_MOUSEMOTION:
                MoveMouse(event.motion.x, event.motion.y);
                return SendMouse(Touch::Move);
            case SDL_MOUSEWHEEL: return HostEvents::Get().scrolled(mouse, event.wheel.preciseY);
            case SDL_FINGERDOWN: return SendFinger(event.tfinger, Touch::Down);
            case SDL_FINGERMOTION: return SendFinger(event.tfinger, Touch::Move);
            case SDL_FINGERUP: return SendFinger(event.tfinger, Touch::Up);
            case SDL_TEXTINPUT: return HostEvents::Get().typed(event.text.text);
            case SDL_KEYDOWN:
                if (IsFullscreenKey(event.key)) {
                    // Repeats are swallowed, or a held key would flicker between the modes.
                    // Returning in either case keeps Alt+Enter from reaching the game as Enter.
                    if (!event.key.repeat) SetFullscreen(!IsFullscreen());
                    return;
                }
                if (const auto key = KeyOf(event.key)) HostEvents::Get().keyPressed(*key);
                return;
        }
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<Presenter> presenter;
    std::array<std::optional<SDL_FingerID>, 5> fingers;
    PixelSize pointerArea;  ///< what the mouse's positions are counted in
    PixelSize windowed;     ///< the size of the window when it last was not full screen
    Vec2 mouse{0, 0};
    bool isMouseDown = false;
};

Window::Window(const WindowOptions& options) : data(std::make_unique<Data>()) {
    // Otherwise SDL would also report fingers as a mouse, and one finger would arrive as two
    // touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Lets the click that gives the window focus count as a click in the game as well.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !HasRealDisplay()) {
        throw std::runtime_error(
            "There is no display to show the game on. Start it from a desktop, or set DISPLAY.");
    }
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.isFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    data->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!data->window) {
        throw std::runtime_error(std::string("The window cannot be opened: ") + SDL_GetError());
    }
    SDL_SetWindowMinimumSize(data->window, kSmallestWidth, kSmallestHeight);
    SetIcon(data->window, Paths::Baked() + "/icon/256.png");
    data->presenter = Presenter::For(data->window);
    // Needed when the window opens in full screen: `ReadSize` then leaves `windowed` alone, and
    // `WindowedSize` answers with the size from the options.
    data->windowed = {options.width, options.height};
    data->ReadSize();
}

// Defined here because `Data` has to be complete where the `unique_ptr` deletes it.
Window::~Window() = default;

void Window::PumpEvents() {
    for (SDL_Event event; SDL_PollEvent(&event);) Guard("Window", [&] { data->Handle(event); });
}

void Window::Present() { data->presenter->Present(Renderer::LastList(), Renderer::Background()); }

void Window::Show() { data->presenter->Show(); }

bool Window::IsFullscreen() const { return data->IsFullscreen(); }

void Window::Raise() {
    // Only when minimised, since restoring would also shrink a maximised window.
    if ((SDL_GetWindowFlags(data->window) & SDL_WINDOW_MINIMIZED) != 0) {
        SDL_RestoreWindow(data->window);
    }
    SDL_RaiseWindow(data->window);
}

std::pair<int, int> Window::WindowedSize() const {
    return {data->windowed.width, data->windowed.height};
}

bool Window::IsAccelerated() const { return data->presenter->IsAccelerated(); }

Bitmap Window::Picture() const { return data->presenter->Picture(); }

}  // namespace corvane::engine
