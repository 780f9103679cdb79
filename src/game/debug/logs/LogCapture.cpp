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

LogData LogManager::Written(const Heard& line) {
    return {.info = line.info, .logType = line.logType, .time = line.at.ToString("hh:mm:ss tt")};
}

std::vector<LogData> LogManager::GetLogs() const { return GetLogs(kAllLogTypes, ""); }

std::vector<LogData> LogManager::GetLogs(int typeMask, std::string_view text) const {
    const std::string lowerText = engine::ToLower(text);
    std::vector<LogData> kept;
    const std::scoped_lock lock(guard);
    for (const Heard& heard : logData) {
        if ((int(heard.logType) & ~typeMask) != 0) continue;
        LogData line = Written(heard);
        if (!lowerText.empty() && !Holds(line, lowerText)) continue;
        kept.push_back(std::move(line));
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
    std::vector<LogData> lines;
    for (auto line = logData.end() - std::ptrdiff_t(count); line != logData.end(); ++line)
        lines.push_back(Written(*line));
    return lines;
}

CapturedLogType LogManager::GetCapturedLogType(engine::Log::Level level) {
    using enum engine::Log::Level;
    if (level == Warning) return CapturedLogType::Warning;
    if (level >= Error) return CapturedLogType::Error;
    return CapturedLogType::Log;
}

void LogManager::Capture(engine::Log::Level level, std::string_view tag, std::string_view message) {
    Heard line{"[" + std::string(tag) + "] " + std::string(message), GetCapturedLogType(level),
               engine::Clock::Now()};
    const std::scoped_lock lock(guard);
    logData.push_back(std::move(line));
    ++captured;
    if (logData.size() > kMaxLines) logData.pop_front();
}

}  // namespace corvane::debug
