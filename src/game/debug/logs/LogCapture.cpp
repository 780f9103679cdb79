/*
 * Records the log's lines with their raw call stacks and turns them into readable LogData when
 * asked. Instance registers Hear with the log, Hear passes each line to Capture, and GetLogs and
 * CapturedSince read them back through Written. The mutex `guard` covers the lines, the running
 * count and the stack text that Written stores in a line. It is not recursive, so code that runs
 * under it must not call a method that locks it.
 */
#include "game/debug/logs/LogCapture.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

#include "engine/support/Clock.h"
#include "engine/support/Strings.h"

namespace corvane::debug {
namespace {

void Hear(engine::Log::Level level, std::string_view tag, std::string_view message) {
    LogManager::Instance().Capture(level, tag, message);
}

/// The capture itself and the log's call of it, which every stack would begin with.
constexpr int kOwnFrames = 3;

/// "/opt/zivoduv(_ZN7corvane4TickEv+0x1f) [0x4cfc5f]" as "zivoduv(corvane::Tick()+0x1f)
/// [0x4cfc5f]": the file's name without its folders, and the function's as it is written.
std::string Readable(std::string frame) {
    const std::size_t open = frame.find('(');
    // The search for a slash stops at the bracket, so only the path is cut. The erase shifts the
    // text, so the function starts over to find its offsets again.
    if (const std::size_t slash = frame.rfind('/', open); slash != std::string::npos) {
        frame.erase(0, slash + 1);
        return Readable(std::move(frame));
    }
    const std::size_t plus = frame.find('+', open);
    // There may be no name between bracket and plus, as in "zivoduv(+0x1f)"; such a frame stays as
    // it is. In the example above the bracket is at 7 and the plus at 26, which gives 18
    // characters to demangle.
    if (open == std::string::npos || plus == std::string::npos || plus <= open + 1) return frame;
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(frame.substr(open + 1, plus - open - 1).c_str(), nullptr, nullptr,
                            &status),
        &std::free);
    if (status != 0 || !name) return frame;
    return frame.substr(0, open + 1) + name.get() + frame.substr(plus);
}

bool Holds(const LogData& line, const std::string& lowerText) {
    return engine::Contains(engine::ToLower(line.info), lowerText) ||
           engine::Contains(engine::ToLower(line.stackstrace), lowerText);
}

// Capture begins with the process, before anything has logged.
[[maybe_unused]] const LogManager& hooked = LogManager::Instance();

}  // namespace

LogManager& LogManager::Instance() {
    // The initialiser runs once even when threads race, so Hear is added a single time, and only
    // after the manager is built.
    static LogManager& manager = []() -> LogManager& {
        static LogManager made;
        engine::Log::AddListener(Hear);
        return made;
    }();
    return manager;
}

LogData LogManager::Written(const Heard& line) {
    // Changes mutable members of a const line, so callers must hold `guard`. The flag is set
    // before the work, so a failed lookup leaves the stack empty and is not tried again.
    if (!std::exchange(line.isStackWritten, true) && line.frameCount > 0) {
        const std::unique_ptr<char*, decltype(&std::free)> frames(
            backtrace_symbols(line.frames.data(), line.frameCount), &std::free);
        for (int i = 0; frames && i < line.frameCount; ++i) {
            line.stack += Readable(frames.get()[i]) + "\n";
        }
    }
    return {.info = line.info,
            .stackstrace = line.stack,
            .logType = line.logType,
            .time = line.at.ToString("hh:mm:ss tt")};
}

std::vector<LogData> LogManager::GetLogs() const { return GetLogs(kAllLogTypes, ""); }

std::vector<LogData> LogManager::GetLogs(int typeMask, std::string_view text) const {
    const std::string lowerText = engine::ToLower(text);
    std::vector<LogData> kept;
    const std::scoped_lock lock(guard);
    for (const Heard& heard : logData) {
        // Mask 5 takes Log and Error: a Warning, 2, has a bit outside it and is skipped. Testing
        // this before Written spares skipped lines the costly symbol lookup.
        if ((int(heard.logType) & ~typeMask) != 0) continue;
        LogData line = Written(heard);
        if (!lowerText.empty() && !Holds(line, lowerText)) continue;
        kept.push_back(std::move(line));
    }
    return kept;
}

void LogManager::ClearLogs() {
    const std::scoped_lock lock(guard);
    // `captured` is not set back, so a count that a reader holds never runs ahead of it.
    logData.clear();
}

std::uint64_t LogManager::CapturedCount() const {
    const std::scoped_lock lock(guard);
    return captured;
}

std::vector<LogData> LogManager::CapturedSince(std::uint64_t seen) const {
    const std::scoped_lock lock(guard);
    // With 2500 captured and 2490 seen, the last 10 are returned. With 0 seen, the 2500 are cut to
    // the 2000 still kept.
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
    std::array<void*, kMostFrames + kOwnFrames> frames{};
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    // The buffer has 27 places and the first 3 are skipped, so at most 24 are stored, which is
    // what `line.frames` can hold.
    for (int i = kOwnFrames; i < count; ++i) line.frames[line.frameCount++] = frames[i];
    const std::scoped_lock lock(guard);
    logData.push_back(std::move(line));
    ++captured;
    if (logData.size() > kMaxLines) logData.pop_front();
}

}  // namespace corvane::debug
