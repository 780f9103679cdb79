#pragma once

#include <string>

namespace corvane::app {

/// What the game and its driver both take from the command line.
struct LaunchOptions {
    std::string dataFolder;   ///< empty for the XDG data folder
    std::string servicesUrl;  ///< empty for the services in this process
    std::string onlyTemplate;
    int width = 1280;
    int height = 720;
};

/// Points the engine at the data folder, connects the services and loads the first scene.
/// Throws, with a sentence for the player, if the game cannot start.
void Launch(const LaunchOptions& options);

}  // namespace corvane::app
