#pragma once

#include <string>

namespace corvane::engine {

/// The folders that the game reads and writes, with no closing slash.
class Paths {
public:
    /// The authored content.
    static const std::string& Content();
    /// What the baker made of it.
    static const std::string& Baked();
    /// Everything the player's device keeps; by default in the XDG data folder.
    static const std::string& Data();
    /// The second copy of what the game cannot lose, apart from the first: `<data>/spare`.
    static std::string Spares();
    /// Where settings.json is read; by default in the XDG config folder.
    static const std::string& Config();
    /// The log, crash reports and the window's last size; by default in the XDG state folder.
    static const std::string& State();
    /// The game's own modules, loaded when first needed: lib/zivoduv beside the folder of programs.
    static std::string Modules();

    static void SetContent(std::string folder);
    static void SetBaked(std::string folder);
    /// A data folder that is chosen holds the settings and the state as well.
    static void SetData(std::string folder);
    static void SetConfig(std::string folder);
    /// Where the game kept its data before any of them was set.
    static std::string DefaultData();
};

}  // namespace corvane::engine
