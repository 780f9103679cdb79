#pragma once

#include <string>
#include <vector>

#include "engine/support/DateTime.h"
#include "game/debug/logs/LogCapture.h"

namespace corvane::debug {

/// The captured lines as one text: each with its time, text and stack, then "End of logs.".
std::string ProcessLogs(const std::vector<LogData>& logs);

/// What became of an export: the file's full path, or the text key of why there is none.
struct SavedLogs {
    std::string path;
    std::string error;
};

/// Writes exported logs into the folder "Logs" of the data folder, and only there.
class LocalLogWriter {
public:
    /// The file is "<fileName> - <dd MMMM - hh_mm_ss tt>.txt"; the description heads it and the
    /// context block ends it. A name that is not a plain file name, or a file that is there
    /// already, is refused: nothing is overwritten.
    static SavedLogs WriteLogs(const std::vector<LogData>& logs, const std::string& additionalData,
                               const std::string& fileName, const std::string& description,
                               engine::DateTime localNow);
    /// Empty when the name may be used; else the text key of why not.
    static std::string CheckFileName(const std::string& fileName);
    static std::string Folder();
};

}  // namespace corvane::debug
