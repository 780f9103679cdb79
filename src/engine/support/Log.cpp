/*
 * Formats a message with its level and tag to standard error when it reaches a shared threshold,
 * then hands it to the listeners whether or not it was shown.
 */
#include "engine/support/Log.h"

#include <fmt/core.h>

#include <vector>

#include "engine/support/Strings.h"

namespace corvane::engine {

namespace {

// Indexed by the number of a `Level`, so the two must keep the same order.
constexpr std::string_view kLevelNames[] = {"debug", "info", "warning", "error", "none"};
Log::Level lowestShown = Log::Level::Warning;

std::vector<Log::Listener>& Listeners() {
    // Never destroyed, so that destructors of statics can still log at exit.
    static auto& listeners = *new std::vector<Log::Listener>;
    return listeners;
}

}  // namespace

void Log::Write(Level level, std::string_view tag, std::string_view message) {
    if (level >= lowestShown) {
        const auto line = fmt::format("{}: [{}] {}\n", kLevelNames[int(level)], tag, message);
        std::fputs(line.c_str(), stderr);
    }
    for (const Listener listener : Listeners()) listener(level, tag, message);
}

const char* Log::NameOf(Level level) { return kLevelNames[int(level)].data(); }

void Log::SetLevel(Level level) { lowestShown = level; }

void Log::SetLevel(std::string_view name) {
    // A name that matches none leaves the level as it was.
    for (int level = 0; level <= int(Level::None); ++level) {
        if (EqualsIgnoreCase(name, kLevelNames[level])) SetLevel(Level(level));
    }
}

void Log::AddListener(Listener listener) { Listeners().push_back(listener); }

}  // namespace corvane::engine
