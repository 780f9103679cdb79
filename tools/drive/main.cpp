#include "Script.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    CLI::App program("Plays Zivoduv by a script, with no window and on a virtual clock.",
                     "zivoduv-drive");
    corvane::drive::ScriptOptions options;
    corvane::app::AddLaunchOptions(program, options.launch);
    program.get_option("--data")->required();
    program.add_option("--seed", options.seed, "The same seed and script give the same run");
    program.add_option("--now", options.now, "The date at launch")->capture_default_str();
    program.add_flag("--in-window", options.isInWindow,
                     "Draw every frame in a window, so that stats time the drawing too");
    program.add_option("SCRIPT", options.path, "One command a line; - reads standard input")
        ->required();
    CLI11_PARSE(program, argc, argv);
    return corvane::drive::RunScript(options);
}
