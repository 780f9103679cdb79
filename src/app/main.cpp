#include <cstdlib>
#include <optional>

#include "app/CommandLine.h"
#include "app/Play.h"

int main(int argc, char** argv) {
    CLI::App program("Zivoduv: cook, serve and grow your restaurants.", "zivoduv");
    corvane::app::LaunchOptions options;
    bool isFullscreen = false;
    corvane::app::AddLaunchOptions(program, options);
    program.add_flag("--fullscreen", isFullscreen, "Fill the display (F11 or Alt+Enter switches)");
    CLI11_PARSE(program, argc, argv);
    // Everything is saved by now, and the scene is not taken down piece by piece.
    std::quick_exit(corvane::app::Play(
        options, program.count("--fullscreen") ? std::optional(isFullscreen) : std::nullopt));
}
