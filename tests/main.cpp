// Runs every test in a process of its own, several at once, so that no test sees another's state.

#include <fcntl.h>
#include <fmt/core.h>
#include <fnmatch.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <thread>

#include "engine/support/Files.h"
#include "engine/support/Strings.h"
#include "support/Scene.h"

using namespace corvane;

namespace {

// Handed to alarm() in each child, so that a hung test dies of SIGALRM and is reported with that
// signal's name instead of stalling the run.
constexpr unsigned kMostSecondsPerTest = 300;
/// A test process's exit status when its test was skipped.
constexpr int kSkipped = 3;

// Patterns are shell globs parted by colons. With no flags given to fnmatch, a * also matches
// dots, so "Billing.*" takes in the whole suite.
bool MatchesAny(const std::string& name, std::string_view patterns) {
    return std::ranges::any_of(Split(patterns, ':', true), [&](const std::string& pattern) {
        return fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
    });
}

std::vector<std::string> ChosenTests() {
    // The dash parts the wanted patterns from the unwanted. Appending one gives a second piece
    // even to a filter without any: "A.*" becomes "A.*-", so filter[1] can be read below.
    const std::vector<std::string> filter = Split(GTEST_FLAG_GET(filter) + "-", '-');
    std::vector<std::string> names;
    const auto& all = *testing::UnitTest::GetInstance();
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const auto& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const std::string name =
                fmt::format("{}.{}", suite.name(), suite.GetTestInfo(t)->name());
            // A filter of only unwanted patterns, such as "-A.b", leaves filter[0] empty, which
            // chooses every test but those.
            const bool isChosen = filter[0].empty() || MatchesAny(name, filter[0]);
            if (isChosen && !MatchesAny(name, filter[1])) names.push_back(name);
        }
    }
    return names;
}

int RunOne(const std::string& name, const std::string& folder) {
    GTEST_FLAG_SET(filter, name);
    test::SetUpProcess(folder);
    const bool hasPassed = RUN_ALL_TESTS() == 0 && test::CaughtOnlyWhatWasExpected();
    // The child leaves through _exit, which does not flush stdio, so unflushed text would be
    // missing from its log.
    std::fflush(nullptr);
    if (!hasPassed) return 1;
    return testing::UnitTest::GetInstance()->skipped_test_count() > 0 ? kSkipped : 0;
}

int RunInProcesses(const std::vector<std::string>& names, const std::string& scratch) {
    // hardware_concurrency may return 0 when it cannot tell, hence the floor of two.
    const std::size_t mostAtOnce = std::max(2u, std::thread::hardware_concurrency());
    const auto folderOf = [&](std::size_t index) { return fmt::format("{}/{}", scratch, index); };
    std::map<pid_t, std::size_t> running;
    int failed = 0;
    int skipped = 0;
    // Free slots are filled first; only then does the loop wait for a child. It ends once every
    // test has been started and every child collected.
    for (std::size_t next = 0; next < names.size() || !running.empty();) {
        if (next < names.size() && running.size() < mostAtOnce) {
            // Text still buffered here would be copied into the child and printed a second time,
            // into its log.
            std::fflush(nullptr);
            const pid_t child = fork();
            if (child == 0) {
                const int log = creat((folderOf(next) + ".log").c_str(), 0600);
                dup2(log, STDOUT_FILENO);
                dup2(log, STDERR_FILENO);
                alarm(kMostSecondsPerTest);
                _exit(RunOne(names[next], folderOf(next)));
            }
            running[child] = next++;
            continue;
        }
        int status = 0;
        // Children end in no fixed order; extracting by process id finds the test's index and
        // frees its slot.
        const std::size_t index = running.extract(wait(&status)).mapped();
        if (status == 0) continue;
        if (WIFEXITED(status) && WEXITSTATUS(status) == kSkipped) {
            ++skipped;
            continue;
        }
        ++failed;
        fmt::print("{}FAILED: {} {}\n\n", ReadFile(folderOf(index) + ".log").value_or(""),
                   names[index], WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "");
    }
    fmt::print("Unit tests: {} passed, {} failed{}\n", names.size() - failed - skipped, failed,
               skipped ? fmt::format(", {} skipped", skipped) : "");
    return failed > 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come first: it parses the flags that the listing and ChosenTests read.
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    // mkdtemp replaces the Xs in place, so the string afterwards holds the folder's real name.
    std::string scratch = std::filesystem::temp_directory_path() / "zivoduv-tests-XXXXXX";
    if (!mkdtemp(scratch.data())) return 2;
    // A single test runs in this process, where a debugger can see it.
    const std::vector<std::string> names = ChosenTests();
    int result =
        names.size() == 1 ? RunOne(names[0], scratch + "/data") : RunInProcesses(names, scratch);
    // A lone skipped test counts as a success, as it does in RunInProcesses.
    if (result == kSkipped) result = 0;
    RemovePath(scratch);
    return result;
}
