#include "drive/Script.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <optional>

#include "engine/audio/Audio.h"
#include "engine/host/Window.h"
#include "engine/render/Screen.h"
#include "engine/support/Files.h"
#include "game/core/drive/Driver.h"
#include "platform/device/Device.h"
#include "platform/http/Http.h"
#include "platform/http/Network.h"

namespace corvane::drive {

namespace {

/// Reads no further than the line's end: the next process takes up where this one stopped.
std::optional<std::string> ReadLine(int script) {
    std::string line;
    for (char c = 0; read(script, &c, 1) == 1; line += c) {
        if (c == '\n') return line;
    }
    return line.empty() ? std::nullopt : std::optional(line);
}

/// A comment begins a line, or follows a command as " # ".
std::string WithoutComment(const std::string& line) {
    const std::string command = Trim(line.substr(0, line.find(" # ")));
    return command.starts_with('#') ? "" : command;
}

void LaunchGame(const ScriptOptions& options, const Progress& progress) {
    Clock::UseVirtual(progress.now);
    Random::Seed(options.seed + progress.restarts);
    Random::RepeatSecrets(options.seed, options.launch.dataFolder);
    // The player's game waits for the disk, and so do the kills and restores that test it.
    SetDurableWrites(!options.isDiskUnflushed);
    Screen::SetSize(options.launch.width, options.launch.height);
    platform::Device::UseReferenceDevice();
    if (!options.language.empty()) platform::Device::UseLanguage(options.language);
    platform::Http::SetLockstep(!options.isFreeRunning);
    platform::Network::SetOnline(progress.isOnline);
    app::Launch(options.launch);
}

/// The game asked to quit, as a change it reads only at launch does: it takes its leave as it
/// does in a window, and the player launches it again.
void QuitAndRelaunch(const ScriptOptions& options, Driver& driver) {
    fmt::print(stderr, "{}:{}: the game quit, and is launched again\n", options.path,
               driver.progress.line);
    Frame::NotifyQuit();
    driver.progress.isRelaunchedAfterQuit = true;
    driver.Restart();
}

int PlayOneLaunch(const ScriptOptions& options, int script, Progress& progress) {
    std::string command = "launch";
    try {
        Driver driver(progress, ~options.seed + progress.restarts);
        driver.isFreeRunning = options.isFreeRunning;
        std::optional<Window> window;
        if (options.isInWindow) {
            window.emplace(WindowOptions{"Zivoduv", options.launch.width, options.launch.height});
            driver.window = &*window;
            // Sounding as the game does, so that a run in a window costs what the game costs.
            Audio::Open();
        }
        LaunchGame(options, progress);
        driver.Step();
        if (progress.resume[0] != '\0') {
            command = progress.resume.data();
            progress.resume = {};
            Command::Run(driver, command);
        }
        while (const auto line = ReadLine(script)) {
            ++progress.line;
            command = WithoutComment(*line);
            if (command.empty()) continue;
            if (std::exchange(progress.isRelaunchedAfterQuit, false) && command == "restart") {
                continue;
            }
            Command::Run(driver, command);
            std::fflush(stdout);
            if (Frame::IsQuitRequested()) QuitAndRelaunch(options, driver);
        }
        Driver::WaitForDisk();
        platform::Http::FinishLocalAnswers();
        return 0;
    } catch (const std::exception& error) {
        std::fflush(stdout);
        fmt::print(stderr, "{}:{}: {}: {}\n", options.path, progress.line, command, error.what());
        return 1;
    }
}

}  // namespace

int RunScript(const ScriptOptions& options) {
    const int script = options.path == "-" ? STDIN_FILENO : open(options.path.c_str(), O_RDONLY);
    const auto now = DateTime::TryParse(options.now);
    if (script < 0 || !now) {
        fmt::print(stderr, "Cannot read {}\n", now ? options.path : "the date " + options.now);
        return 2;
    }
    Progress& progress = *new (mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE,
                                    MAP_SHARED | MAP_ANONYMOUS, -1, 0)) Progress;
    progress.now = *now;
    progress.tallyFile = memfd_create("tallies", 0);
    progress.wallStart = Clock::WallSeconds();
    progress.isInWindow = options.isInWindow;
    progress.isCountingDrawCalls = options.isCountingDrawCalls || options.isInWindow;
    for (int status = 0;;) {
        const pid_t game = fork();
        if (game == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            _exit(PlayOneLaunch(options, script, progress));
        }
        if (game < 0 || waitpid(game, &status, 0) < 0) return 2;
        if (WIFSIGNALED(status)) {
            fmt::print(stderr, "{}:{}: {}\n", options.path, progress.line,
                       strsignal(WTERMSIG(status)));
            return 1;
        }
        if (WEXITSTATUS(status) != Driver::kRestartCode) return WEXITSTATUS(status);
    }
}

}  // namespace corvane::drive
