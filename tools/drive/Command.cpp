/*
 * Runs one line of a script by the command that opens it. Command objects enter their functions in
 * one map as they are constructed; Run looks the name up there and passes on what follows it as
 * Arguments. An unknown name, a missing word or a bad number ends in a Failure.
 */
#include "game/core/drive/Command.h"

#include <map>

#include "engine/Engine.h"
#include "engine/support/Seams.h"

namespace corvane::drive {

namespace {

/// In reverse order, so that a name comes before the shorter ones it begins with.
auto& Commands() {
    static std::map<std::string, Command::Function, std::greater<>> commands;
    return commands;
}

}  // namespace

Arguments::Arguments(std::string_view line) : text(Trim(line)) {
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find_first_of(" \t", start);
        starts.push_back(start);
        // At the last word `end` is npos: substr takes all that is left, and the search below
        // gives npos, which ends the loop.
        words.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(" \t", end);
    }
}

const std::string& Arguments::Word(std::size_t index) const {
    if (index >= words.size()) throw Failure("an argument is missing");
    return words[index];
}

double Arguments::Number(std::size_t index) const {
    const auto number = ParseDouble(Word(index));
    if (!number) throw Failure("\"" + Word(index) + "\" is not a number");
    return *number;
}

double Arguments::NumberOr(std::size_t index, double fallback) const {
    return index < Count() ? Number(index) : fallback;
}

std::string Arguments::Rest(std::size_t index) const {
    // Called for its throw when the word is missing. The text itself keeps its inner spacing:
    // Rest(0) of "a  b" has both spaces.
    Word(index);
    return text.substr(starts[index]);
}

Command::Command(std::string_view name, Function run, std::source_location where) {
    Commands()[std::string(name)] = run;
    engine::NoteSeam("Command", std::string(name), where);
}

void Command::Run(Driver& driver, std::string_view line) {
    for (const auto& [name, run] : Commands()) {
        // The space keeps "taps" from running a command named "tap".
        if (line == name || line.starts_with(name + " ")) {
            return run(driver, Arguments(line.substr(name.size())));
        }
    }
    throw Failure("there is no such command");
}

}  // namespace corvane::drive
