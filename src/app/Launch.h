#pragma once

#include <string>

namespace corvane::app {

/// The sides of a window, in pixels, that --window accepts.
inline constexpr int kSmallestWindow = 160;
inline constexpr int kLargestWindow = 8192;

/// What the game and its driver both take from the command line.
struct LaunchOptions {
    std::string dataFolder;   ///< empty for the XDG data folder
    std::string servicesUrl;  ///< empty for the services in this process
    std::string onlyTemplate;
    std::string link;  ///< by which the game was opened
    int width = 1280;
    int height = 720;
    bool isSizeChosen = false;  ///< by --window, over the size that the game remembers
};

/// Points the engine at the folders of data, settings and state.
void ChooseFolders(const LaunchOptions& options);
/// Chooses the folders, and makes the data folder. Settings
/// that an older game kept in the data folder move to the config folder. Throws, with a sentence
/// for the player, if the data folder cannot be made.
void OpenFolders(const LaunchOptions& options);

/// Points the engine at the data folder, connects the services and loads the first scene.
/// Throws, with a sentence for the player, if the game cannot start.
void Launch(const LaunchOptions& options);
/// The same, but leaves the services to `ConnectServices`, which must follow before the second
/// frame: the first one asks them nothing that is answered in it, so the window can show the
/// loading screen before their database is read.
void LaunchBeforeServices(const LaunchOptions& options);
void ConnectServices(const LaunchOptions& options);

}  // namespace corvane::app
