#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/support/DateTime.h"
#include "engine/support/Log.h"

namespace corvane::debug {

/// The level of a captured line, as a bit, so that a filter can take several at once.
enum class CapturedLogType : std::uint8_t { Log = 1, Warning = 2, Error = 4 };
constexpr int kAllLogTypes = 7;

/// One line of the game's log, as the testers' tools keep it.
struct LogData {
    std::string info;         ///< "[Tag] message"
    std::string stackstrace;  ///< the calls that led to the line, innermost first
    CapturedLogType logType = CapturedLogType::Log;
    std::string time;  ///< local time of day, "hh:mm:ss tt"
};

/// Keeps the newest lines of the game's log in memory for the log viewer, its export and the
/// on-screen console. It hears the log from its first use to the end of the process, on any
/// thread, and keeps at most `kMaxLines`, dropping the oldest.
class LogManager {
public:
    static constexpr std::size_t kMaxLines = 2000;

    static LogManager& Instance();

    /// Every kept line, oldest first.
    std::vector<LogData> GetLogs() const;
    /// The lines of these levels (a mask of `CapturedLogType`) whose text or stack holds `text`,
    /// case aside; oldest first.
    std::vector<LogData> GetLogs(int typeMask, std::string_view text) const;
    void ClearLogs();

    /// How many lines were ever captured: a reader keeps it to ask for what came after.
    std::uint64_t CapturedCount() const;
    /// The kept lines captured after the first `seen`.
    std::vector<LogData> CapturedSince(std::uint64_t seen) const;

    static CapturedLogType GetCapturedLogType(engine::Log::Level level);
    void Capture(engine::Log::Level level, std::string_view tag, std::string_view message);

private:
    static constexpr std::size_t kMostFrames = 24;

    /// A line as heard; its time and its stack are written out only when someone reads it, and
    /// the stack only once.
    struct Heard {
        std::string info;
        CapturedLogType logType;
        engine::DateTime at;
        std::array<void*, kMostFrames> frames{};
        int frameCount = 0;
        mutable std::string stack{};
        mutable bool isStackWritten = false;
    };

    LogManager() = default;
    static LogData Written(const Heard& line);

    mutable std::mutex guard;
    std::deque<Heard> logData;
    std::uint64_t captured = 0;
};

}  // namespace corvane::debug
