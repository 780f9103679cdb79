#pragma once

#include <string>
#include <string_view>

namespace corvane::engine {

/// The game's log, on standard error. Only warnings and errors show unless the level is lowered
/// (the setting `LogLevel`: debug, info, warning, error or none).
class Log {
public:
    enum class Level { Debug, Info, Warning, Error, None };
    using Listener = void (*)(Level, std::string_view tag, std::string_view message);

    static void Debug(std::string_view tag, std::string_view text) {
        Write(Level::Debug, tag, text);
    }
    static void Info(std::string_view tag, std::string_view text) { Write(Level::Info, tag, text); }
    static void Warning(std::string_view tag, std::string_view text) {
        Write(Level::Warning, tag, text);
    }
    static void Error(std::string_view tag, std::string_view text) {
        Write(Level::Error, tag, text);
    }
    static void Write(Level level, std::string_view tag, std::string_view message);

    static const char* NameOf(Level level);
    static void SetLevel(Level level);
    static void SetLevel(std::string_view name);
    /// Hears every line, whatever the level.
    static void AddListener(Listener listener);
};

}  // namespace corvane::engine
