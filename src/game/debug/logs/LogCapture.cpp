#include "game/debug/logs/LogCapture.h"

#include "engine/support/Clock.h"
#include "engine/support/Strings.h"

namespace corvane::debug {
namespace {

void Hear(engine::Log::Level level, std::string_view tag, std::string_view message) {
    LogManager::Instance().Capture(level, tag, message);
}

bool Holds(const LogData& line, const std::string& lowerText) {
    return engine::Contains(engine::ToLower(line.info), lowerText) ||
           engine::Contains(engine::ToLower(line.stackstrace), lowerText);
}

// Capture begins with the process, before anything has logged.
[[maybe_unused]] const LogManager& hooked = LogManager::Instance();

}  // namespace

LogManager& LogManager::Instance() {
    static LogManager& manager = []() -> LogManager& {
        static LogManager made;
        engine::Log::AddListener(Hear);
        return made;
    }();
    return manager;
}

std::vector<LogData> LogManager::GetLogs() const {
    const std::scoped_lock lock(guard);
    return {logData.begin(), logData.end()};
}

std::vector<LogData> LogManager::GetLogs(int typeMask, std::string_view text) const {
    const std::string lowerText = engine::ToLower(text);
    std::vector<LogData> kept;
    const std::scoped_lock lock(guard);
    for (const LogData& line : logData) {
        if ((int(line.logType) & ~typeMask) != 0) continue;
        if (!lowerText.empty() && !Holds(line, lowerText)) continue;
        kept.push_back(line);
    }
    return kept;
}

void LogManager::ClearLogs() {
    const std::scoped_lock lock(guard);
    logData.clear();
}

std::uint64_t LogManager::CapturedCount() const {
    const std::scoped_lock lock(guard);
    return captured;
}

std::vector<LogData> LogManager::CapturedSince(std::uint64_t seen) const {
    const std::scoped_lock lock(guard);
    const std::uint64_t unseen = captured > seen ? captured - seen : 0;
    const std::size_t count = std::min<std::uint64_t>(unseen, logData.size());
    return {logData.end() - std::ptrdiff_t(count), logData.end()};
}

CapturedLogType LogManager::GetCapturedLogType(engine::Log::Level level) {
    using enum engine::Log::Level;
    if (level == Warning) return CapturedLogType::Warning;
    if (level >= Error) return CapturedLogType::Error;
    return CapturedLogType::Log;
}

void LogManager::Capture(engine::Log::Level level, std::string_view tag, std::string_view message) {
    LogData line{.info = "[" + std::string(tag) + "] " + std::string(message),
                 .logType = GetCapturedLogType(level),
                 .time = engine::Clock::Now().ToString("hh:mm:ss tt")};
    const std::scoped_lock lock(guard);
    logData.push_back(std::move(line));
    ++captured;
    if (logData.size() > kMaxLines) logData.pop_front();
}

}  // namespace corvane::debug
