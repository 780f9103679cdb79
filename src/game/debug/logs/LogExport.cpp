/*
 * Turns captured lines into a text file in the log folder. WriteLogs checks the name, adds the
 * time, joins it to the folder, refuses a file that exists, and only then builds and writes the
 * text with ProcessLogs. Each failure returns early with a text key in `error` and an empty
 * `path`, so callers can tell the outcome from either field.
 */
#include "game/debug/logs/LogExport.h"

#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "engine/support/Strings.h"

namespace corvane::debug {
namespace {

constexpr char kSeparator[] = "-----------------------------------------------";
constexpr std::size_t kLongestName = 80;

}  // namespace

std::string ProcessLogs(const std::vector<LogData>& logs) {
    std::string text;
    for (const LogData& line : logs) {
        text += "[" + line.time + "]\n\n" + line.info + "\n\n" + line.stackstrace + "\n" +
                kSeparator + "\n\n";
    }
    return text + "End of logs.\n";
}

std::string LocalLogWriter::CheckFileName(const std::string& fileName) {
    // This must come first: front() below needs a name that is not empty. The length limit counts
    // bytes, not characters.
    if (engine::IsBlank(fileName)) return "DebugLogsNeedName";
    const bool isPlain = fileName.size() <= kLongestName && fileName.front() != '.' &&
                         fileName.find_first_of("/\\:") == std::string::npos &&
                         std::ranges::none_of(fileName, [](unsigned char c) { return c < 32; });
    return isPlain ? "" : "DebugLogsPlainName";
}

std::string LocalLogWriter::Folder() { return engine::Paths::Data() + "/Logs"; }

SavedLogs LocalLogWriter::WriteLogs(const std::vector<LogData>& logs,
                                    const std::string& additionalData, const std::string& fileName,
                                    const std::string& description, engine::DateTime localNow) {
    if (std::string problem = CheckFileName(fileName); !problem.empty()) return {{}, problem};
    const std::string name = fileName + " - " + localNow.ToString("dd MMMM - hh_mm_ss tt") + ".txt";
    const auto path = engine::SafeJoin(Folder(), name);
    if (!path) return {{}, "DebugLogsPlainName"};
    // The time in the name goes down to seconds, so a second export under the same name within one
    // second ends here.
    if (engine::IsPlainFile(*path)) return {{}, "DebugLogsFileExists"};
    const std::string text = description + "\n\n" + ProcessLogs(logs) + "\n" + additionalData;
    if (!engine::WriteFile(*path, text)) return {{}, "DebugLogsNotWritten"};
    return {*path, {}};
}

}  // namespace corvane::debug
