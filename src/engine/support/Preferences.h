#pragma once

#include <string>
#include <string_view>

namespace corvane::engine {

/// Small flags, kept in one file of the data folder, with a copy in case it is damaged. Every
/// change is on disk when it returns. A value of another kind than the one asked for counts as
/// missing.
class Preferences {
public:
    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});

    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Whether the file was found damaged with its copy, so that its values started afresh; it
    /// stays so, across launches, until `ForgetLoss`.
    static bool WasLost();
    static void ForgetLoss();
    /// Whether the file, or its copy, was there in any form when it was first read: the game had
    /// played in the folder before.
    static bool WereThere();
};

}  // namespace corvane::engine
