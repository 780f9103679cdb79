/*
 * Passes captured log lines through a bounded queue into the vector that is put on display.
 * HandleLog fills logQueue and copies it to logs, unless a pause or a search holds the display.
 * Search replaces logs with the matches from that queue, and Reset copies the whole queue back.
 * The queue goes on filling while the display is frozen, so Reset also brings in what arrived
 * meanwhile.
 */
#include "game/debug/console/LogConsole.h"

#include "engine/support/Files.h"
#include "engine/support/Log.h"
#include "engine/support/Strings.h"

namespace corvane::debug {
namespace {

const char* NameOf(CapturedLogType type) {
    switch (type) {
        case CapturedLogType::Warning: return "Warning";
        case CapturedLogType::Error: return "Error";
        default: return "Log";
    }
}

}  // namespace

void LogConsole::HandleLog(const LogData& line) {
    // A stack is an entry of its own, so a queue of 200 holds only 100 captured lines when each
    // has one.
    logQueue.push_back("[" + std::string(NameOf(line.logType)) + "] : " + line.info);
    // The game's log keeps no stack; a line for it comes only when there is one.
    if (!line.stackstrace.empty()) logQueue.push_back(line.stackstrace);
    while (queueSize != 0 && logQueue.size() > queueSize) logQueue.pop_front();
    if (!paused && !searching) logs.assign(logQueue.begin(), logQueue.end());
}

void LogConsole::Search() {
    if (search.empty()) return;
    logs.clear();
    searching = true;
    paused = true;
    const std::string lowerSearch = engine::ToLower(search);
    for (const std::string& line : logQueue) {
        if (engine::Contains(engine::ToLower(line), lowerSearch)) logs.push_back(line);
    }
}

void LogConsole::Reset() {
    search.clear();
    logs.assign(logQueue.begin(), logQueue.end());
    searching = false;
    paused = false;
}

bool LogConsole::SaveLogsToFile(const std::string& path) {
    engine::Log::Info("Console", "Exporting Log File to " + path);
    saveMessages.insert(saveMessages.end(), logs.begin(), logs.end());
    std::string text;
    for (const std::string& line : saveMessages) text += line + "\n";
    return engine::WriteFile(path, text);
}

}  // namespace corvane::debug
