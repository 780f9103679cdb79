#pragma once

#include <string>

namespace corvane::engine {

/// What the game leaves behind for whoever looks into a fault, all in the state folder: the log,
/// with the time on every line, in zivoduv.log and up to three older files of bounded size; and,
/// when the game crashes (a fatal signal or an exception that nothing caught), a report with the
/// backtrace and the last lines of the log.
class CrashReport {
public:
    /// Once for each process, before the first frame. A report that the last run left gets a name
    /// of its own, and a warning in the log says where it is.
    static void Arm();
    /// That report's path, the first time it is asked for in this run; otherwise empty.
    static std::string TakeUnseen();
};

}  // namespace corvane::engine
