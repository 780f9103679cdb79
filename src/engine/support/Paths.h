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

    static void SetContent(std::string folder);
    static void SetBaked(std::string folder);
    static void SetData(std::string folder);
};

}  // namespace corvane::engine
