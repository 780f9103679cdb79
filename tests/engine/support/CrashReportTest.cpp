/*
 * Crashes forked processes and checks, from a second process each time, that the report names the
 * cause and holds a backtrace and the last log line. The state folder carries the report from one
 * to the other, so the crashed process is waited for first. The second test floods the log to
 * check its bound.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "engine/support/CrashReport.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using testing::HasSubstr;

TEST(CrashReport, ACrashLeavesItsBacktraceAndLastLinesForTheNextLaunch) {
    const std::pair<void (*)(), const char*> crashes[] = {
        {[] { raise(SIGSEGV); }, "SIGSEGV"},
        {[] {
             try {
                 throw std::runtime_error("the grill caught fire");
             } catch (...) {
                 std::terminate();
             }
         },
         "the grill caught fire"},
    };
    for (const auto& [crash, cause] : crashes) {
        // The crash has to end a process of its own, not the one running the tests.
        const pid_t child = fork();
        if (child == 0) {
            CrashReport::Arm();
            Log::Warning("Kitchen", "the last words");
            crash();
            // Reached only if the crash returned; the parent then sees a normal exit and fails the
            // check for a signal.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << cause;

        // What the next launch finds.
        const pid_t next = fork();
        if (next == 0) {
            CrashReport::Arm();
            const std::string report = CrashReport::TakeUnseen();
            const std::string text = ReadFile(report).value_or("");
            const bool isWhole = text.find(cause) != text.npos &&
                                 text.find("Backtrace:") != text.npos &&
                                 text.find("[Kitchen] the last words") != text.npos;
            // Expectations failing in a child would not reach the parent, so the exit code carries
            // the result. A report is handed out once: the second request must come back empty.
            _exit(isWhole && CrashReport::TakeUnseen().empty() ? 0 : 1);
        }
        ASSERT_EQ(waitpid(next, &status, 0), next);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cause;
        // Clears the reports, so the next cause is not sought in an old one.
        for (const std::string& name : ListFiles(Paths::State())) {
            if (name.starts_with("crash-")) RemovePath(Paths::State() + "/" + name);
        }
    }
}

TEST(CrashReport, TheLogFileHasTimesAndStaysWithinItsBound) {
    CrashReport::Arm();
    const std::string line(1000, 'x');
    // 5000 lines of 1000 characters are over 5,000,000 bytes, more than the 4,194,304 allowed
    // below, so old lines must be dropped.
    for (int i = 0; i < 5000; ++i) Log::Info("Flood", line);
    Log::Warning("Flood", "the newest");
    const std::string log = Paths::State() + "/zivoduv.log";
    EXPECT_THAT(ReadFile(log).value_or(""), HasSubstr("Z warning: [Flood] the newest"));
    std::size_t total = 0;
    for (const std::string& name : ListFiles(Paths::State())) {
        if (name.starts_with("zivoduv.log")) total += ReadFile(Paths::State() + "/" + name)->size();
    }
    EXPECT_LE(total, 4u << 20);
    EXPECT_TRUE(IsPlainFile(log + ".3"));
    EXPECT_FALSE(IsPlainFile(log + ".4"));
}

}  // namespace
}  // namespace corvane::test
