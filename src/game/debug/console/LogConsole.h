#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/debug/logs/LogCapture.h"

namespace corvane::debug {

/// The lines of the on-screen console: a bounded queue of what the log said, and what is on
/// display of it, which follows the queue unless paused or showing a search.
class LogConsole {
public:
    /// Adds a captured line to the queue.
    void HandleLog(const LogData& line);
    void Pause() { paused = true; }
    void UnPause() { paused = false; }
    /// Shows the queued lines that hold the text, case aside, and freezes the display. An empty
    /// text does nothing.
    void Search();
    /// Back to the whole queue, live.
    void Reset();
    /// Writes the lines of every save of this run so far, then those on display, to `path`.
    bool SaveLogsToFile(const std::string& path);

    std::size_t queueSize = 200;  ///< 0 keeps every line
    std::string search;
    std::vector<std::string> logs;
    std::deque<std::string> logQueue;
    std::vector<std::string> saveMessages;
    bool searching = false;
    bool paused = false;
};

}  // namespace corvane::debug
