/*
 * Starts a scripted run of the game, or prints stored records instead. The process first makes
 * sure of its fixed address layout, which can mean that main runs a second time from the top, and
 * only then reads the command line into one ScriptOptions. That goes on to RunScript, or its data
 * folder to ReadRecordsOf, and what the call returns becomes the exit code.
 */
#include <sys/personality.h>
#include <unistd.h>

#include <cstdio>

#include "ReadRecords.h"
#include "Script.h"
#include "app/CommandLine.h"

namespace {

/// The addresses that a stack trace in the logs shows are the same run to run only when the
/// system lays the process out the same way each time: the driver starts itself again so.
void WithFixedLayout(char** argv) {
    // The argument 0xffffffff asks for the current personality and changes nothing.
    const int current = personality(0xffffffff);
    // The flag outlives execv, so the restarted process finds it set and returns here. Without
    // this test it would start itself again without end.
    if (current == -1 || (current & ADDR_NO_RANDOMIZE) != 0) return;
    if (personality(static_cast<unsigned long>(current) | ADDR_NO_RANDOMIZE) == -1) return;
    execv("/proc/self/exe", argv);  // if it cannot, it plays on as it is
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before all else, because a successful execv discards whatever the process has done so
    // far.
    WithFixedLayout(argv);
    CLI::App program("Plays Zivoduv by a script, with no window and on a virtual clock.",
                     "zivoduv-drive");
    corvane::drive::ScriptOptions options;
    corvane::app::AddLaunchOptions(program, options.launch);
    // AddLaunchOptions has to run first: get_option throws for an option that is not yet there.
    program.get_option("--data")->required();
    program.add_option("--seed", options.seed, "The same seed and script give the same run");
    program.add_option("--now", options.now, "The date at launch")->capture_default_str();
    program
        .add_option("--language", options.language,
                    "The device's language, in place of the locale's (LC_ALL, LC_MESSAGES, LANG)")
        ->check(CLI::IsMember({"en", "es", "de", "it", "fr", "ja", "ru", "pt", "ko"}));
    program.add_flag("--in-window", options.isInWindow,
                     "Draw every frame in a window, so that stats time the drawing too");
    program.add_flag("--count-draw-calls", options.isCountingDrawCalls,
                     "Make the draw list in every frame with no window too, so that "
                     "`expect draw calls` and stats can tell how many calls frames draw");
    program.add_flag("--unflushed", options.isDiskUnflushed,
                     "Write files as the game does but without waiting for the disk to hold them");
    program.add_flag("--free-running", options.isFreeRunning,
                     "Frames on the game's beat in real time, its threads working beside them "
                     "as in the game, not between frames: a run no longer repeats exactly");
    std::vector<std::string> records;
    auto* reading = program.add_option(
        "--records", records,
        "Prints these records, \"KEY JSON\" a line, as the next launch would load them, "
        "without launching the game or changing the data folder");
    program.add_option("SCRIPT", options.path, "One command a line; - reads standard input")
        ->excludes(reading);
    // The macro returns from main by itself on a bad command line, and for --help.
    CLI11_PARSE(program, argc, argv);
    if (!records.empty()) return corvane::drive::ReadRecordsOf(options.launch.dataFolder, records);
    // SCRIPT cannot be marked as required, since --records works without it, so its absence is
    // checked by hand.
    if (options.path.empty()) {
        std::fputs("A script is needed, or --records\n", stderr);
        return 2;
    }
    return corvane::drive::RunScript(options);
}
