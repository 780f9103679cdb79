#include "engine/host/Window.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/host/Presenter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Frame.h"
#include "engine/support/Boundary.h"

namespace corvane::engine {

namespace {

using Key = HostEvents::Key;
using Touch = HostEvents::Touch;

constexpr int kSmallestWidth = 480;
constexpr int kSmallestHeight = 270;
constexpr int kMouseFinger = 0;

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
        default: return std::nullopt;
    }
}

/// With no display SDL falls back on a driver that shows nothing, and reports success.
bool HasRealDisplay() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return SDL_getenv("SDL_VIDEODRIVER") || (driver != "offscreen" && driver != "dummy");
}

}  // namespace

struct Window::Data {
    ~Data() {
        presenter.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void ReadSize() {
        int width = 0;
        int height = 0;
        SDL_GetWindowSizeInPixels(window, &width, &height);
        Screen::SetSize(width, height);
    }

    static Vec2 FromFractions(float x, float y) {
        return Screen::FromPixels({x * Screen::Width(), y * Screen::Height()});
    }

    void MoveMouse(int x, int y) {
        int width = 1;
        int height = 1;
        SDL_GetWindowSize(window, &width, &height);
        mouse = FromFractions((x + 0.5f) / width, (y + 0.5f) / height);
    }

    void SendMouse(Touch touch) {
        if (!isMouseDown && touch != Touch::Down) return;
        isMouseDown = touch == Touch::Down || touch == Touch::Move;
        HostEvents::Get().touched(kMouseFinger, touch, mouse);
    }

    void SendFinger(const SDL_TouchFingerEvent& event, Touch touch) {
        auto slot = std::ranges::find(fingers, event.fingerId);
        if (slot == fingers.end() && touch == Touch::Down) {
            slot = std::ranges::find_if(fingers, [](auto& finger) { return !finger; });
        }
        if (slot == fingers.end()) return;
        *slot = touch == Touch::Up ? std::nullopt : std::optional(event.fingerId);
        const int finger = kMouseFinger + 1 + static_cast<int>(slot - fingers.begin());
        HostEvents::Get().touched(finger, touch, FromFractions(event.x, event.y));
    }

    /// Losing focus is what going to the background is on a phone.
    void SetFocus(bool hasFocus) {
        if (hasFocus == Frame::HasFocus()) return;
        if (!hasFocus) SendMouse(Touch::Cancel);
        Frame::NotifyFocus(hasFocus);
        Frame::NotifyPause(!hasFocus);
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: return Frame::RequestQuit();
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ReadSize();
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetFocus(true);
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetFocus(false);
                return;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT) return;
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
                if (const auto key = KeyOf(event.key)) HostEvents::Get().keyPressed(*key);
                return;
        }
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<Presenter> presenter;
    std::array<std::optional<SDL_FingerID>, 5> fingers;
    Vec2 mouse{0, 0};
    bool isMouseDown = false;
};

Window::Window(const WindowOptions& options) : data(std::make_unique<Data>()) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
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
    data->presenter = Presenter::For(data->window);
    data->ReadSize();
}

Window::~Window() = default;

void Window::PumpEvents() {
    for (SDL_Event event; SDL_PollEvent(&event);) Guard("Window", [&] { data->Handle(event); });
}

void Window::Present() { data->presenter->Present(Renderer::LastList(), Renderer::Background()); }

}  // namespace corvane::engine
