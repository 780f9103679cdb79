#include "app/Play.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ContentReport.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/host/Window.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteIndex.h"
#include "engine/render/Texture.h"
#include "engine/support/CrashReport.h"
#include "engine/support/Crypto.h"
#include "engine/support/Files.h"
#include "engine/support/Json.h"
#include "engine/support/Paths.h"
#include "engine/text/Font.h"
#include "game/flow/public/Startup.h"
#include "platform/device/IncomingLinks.h"
#include "platform/device/InstanceLock.h"
#include "platform/http/Http.h"
#include "platform/notifications/LocalNotifications.h"

namespace corvane::app {

namespace {

// Sleeping a little short leaves the exact moment to the display, where it waits for it.
constexpr double kSleepMargin = 0.001;

/// While the first scene waits on the game's own answers, each taken in by the first frame after
/// the services' thread has it, and on frames, the beat would only keep the title back: the loop
/// goes on at once, but while the services work on an answer it sleeps until the answer comes.
/// An answer from the network takes its own time, and they wait for it on the beat.
bool IsHurried() { return flow::IsStartupWaitingOnFrames() && !platform::Http::IsAwayUnderWay(); }

/// Frames start on a steady beat, so that the rate is the one asked for however long each takes.
/// `afterFirstPicture` runs once the first frame's picture is on the window.
void RunFrames(Window& window, platform::InstanceLock& lock,
               const std::function<void()>& afterFirstPicture) {
    double lastFrame = Clock::WallSeconds();
    double nextFrame = lastFrame;
    for (int frame = 0; !Frame::IsQuitRequested(); ++frame) {
        // The last picture is shown on the beat, as the next frame begins: what a thread held up
        // by the system had left of it was finished while the loop slept.
        window.Show();
        if (frame == 1) afterFirstPicture();
        const double now = Clock::WallSeconds();
        window.PumpEvents();
        if (platform::LocalNotifications::TakeOpened()) window.Raise();
        for (const std::string& link : lock.TakeHandedOver()) {
            window.Raise();
            if (!link.empty()) platform::IncomingLinks::Receive(link);
        }
        Frame::Step(now - std::exchange(lastFrame, now));
        window.Present();
        const double period = 1.0 / Frame::TargetRate();
        // A frame that ran long moves the beat on rather than being made up for in a rush, and the
        // beat never runs more than a frame ahead, even if a sleep is cut short.
        nextFrame = std::clamp(nextFrame + period, now, now + period);
        const double margin = window.IsAccelerated() ? kSleepMargin : 0;
        const double spare = nextFrame - margin - Clock::WallSeconds();
        if (spare > 0 && IsHurried()) {
            platform::Http::AwaitLocalAnswer(spare);
        } else if (spare > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(spare));
        }
    }
    window.Show();
}

std::string WindowFile() { return Paths::State() + "/window.json"; }

/// The window as the player left it, unless the command line chooses.
WindowOptions RememberedWindow(const LaunchOptions& options, std::optional<bool> isFullscreen) {
    WindowOptions window{"Zivoduv", options.width, options.height, isFullscreen.value_or(false)};
    const Json last = Json::TryParse(ReadFile(WindowFile()).value_or("")).value_or(Json());
    if (!options.isSizeChosen && last["width"].AsInt() > 0 && last["height"].AsInt() > 0) {
        window.width = std::clamp(last["width"].AsInt(), kSmallestWindow, kLargestWindow);
        window.height = std::clamp(last["height"].AsInt(), kSmallestWindow, kLargestWindow);
    }
    if (!isFullscreen && !options.isSizeChosen) window.isFullscreen = last["fullscreen"].AsBool();
    return window;
}

void RememberWindow(const Window& window) {
    const auto [width, height] = window.WindowedSize();
    WriteFile(
        WindowFile(),
        Json::Object({{"width", width}, {"height", height}, {"fullscreen", window.IsFullscreen()}})
            .Dump(2));
}

/// Another game plays on this data folder: it takes the link and comes to the front.
int HandOver(const platform::InstanceLock& lock, const std::string& link) {
    if (lock.HandOver(link)) {
        fmt::print("Zivoduv is already running on {}: it was brought to the front.\n",
                   Paths::Data());
        std::fflush(stdout);  // the game leaves by quick_exit, which flushes nothing
        return 0;
    }
    fmt::print(stderr, "zivoduv: another game holds {} and does not answer.\n", Paths::Data());
    return 1;
}

}  // namespace

int Play(const LaunchOptions& options, std::optional<bool> isFullscreen) {
    try {
        // A second launch hands over before it opens a window; a first one makes the folder
        // only once it has a window to play in.
        ChooseFolders(options);
        std::optional<platform::InstanceLock> lock;
        if (FolderExists(Paths::Data())) lock.emplace(Paths::Data());
        if (lock && !lock->IsHeld()) return HandOver(*lock, options.link);
        // While the window opens, which waits mostly on the display, other threads read what the
        // loading screen needs before its first picture: the content's assets; what the sounds
        // say of themselves, the fonts and the index of the art; the loading screen's pages,
        // reading which was most of its first frame, and the cipher that it opens the settings
        // with.
        auto readAhead = std::async(
            std::launch::async, [] { return ContentReport::Holding(&AssetCatalog::ReadAhead); });
        auto hearAhead = std::async(std::launch::async, [] {
            AudioClip::ReadAhead();
            Face::ReadFontList();
            Sprite::ReadIndex();
        });
        auto pagesAhead = std::async(std::launch::async, [] {
            Texture::ReadAhead(Paths::Baked() + "/" + std::string(SpriteIndex::Folder));
            ReadyAes();
        });
        Window window(RememberedWindow(options, isFullscreen));
        const std::vector<ContentError> complaints = readAhead.get();
        hearAhead.get();
        OpenFolders(options);
        if (!lock) lock.emplace(Paths::Data());
        if (!lock->IsHeld()) return HandOver(*lock, options.link);
        CrashReport::Arm();
        Audio::Open();
        // The loading screen is on the window before the services' database is read.
        for (const ContentError& complaint : complaints) ContentReport::Complain(complaint);
        pagesAhead.get();
        LaunchBeforeServices(options);
        RunFrames(window, *lock, [&] {
            ConnectServices(options);
            Texture::DropReadAhead();
        });
        RememberWindow(window);
        Frame::NotifyQuit();
        Audio::Close();
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "zivoduv: {}\n", error.what());
        return 1;
    }
}

}  // namespace corvane::app
