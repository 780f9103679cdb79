// The content check: loads everything that is authored and lists what is wrong with it.

#include <fmt/core.h>
#include <unistd.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/support/Boundary.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "engine/support/ProgramVersion.h"

using namespace corvane;

int main(int argc, char** argv) {
    if (engine::AnswerVersion(argc, argv, "zivoduv-check")) return 0;
    std::string scratch = std::filesystem::temp_directory_path() / "zivoduv-check-XXXXXX";
    if (!mkdtemp(scratch.data())) return 2;
    Paths::SetData(scratch);
    const ContentReport report = ContentReport::CheckEverything();
    RemovePath(scratch);

    for (const std::string& problem : report.Problems()) fmt::print("{}\n", problem);
    const std::size_t problems = report.Problems().size() + CaughtExceptionCount();
    fmt::print("Content: {} files, {} problem(s)\n", report.CheckedFiles(), problems);
    std::fflush(nullptr);
    _exit(problems > 0);
}
