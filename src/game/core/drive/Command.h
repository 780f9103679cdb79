#pragma once

#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::drive {

class Driver;

/// A command that could not do what it says. It ends the script.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// What follows a command's name on its line. Asking for what is not there is a `Failure`.
class Arguments {
public:
    explicit Arguments(std::string_view text);

    std::size_t Count() const { return words.size(); }
    const std::string& Word(std::size_t index) const;
    double Number(std::size_t index) const;
    double NumberOr(std::size_t index, double fallback) const;
    /// The line from this word on, spaces and all.
    std::string Rest(std::size_t index = 0) const;

private:
    std::string text;
    std::vector<std::string> words;
    std::vector<std::size_t> starts;
};

/// As a static, adds a command to the driver. Its name may have several words, as in
/// "expect record"; the longest name that fits a line wins. `zivoduv-check --where` finds it.
struct Command {
    using Function = void (*)(Driver&, const Arguments&);
    Command(std::string_view name, Function run,
            std::source_location where = std::source_location::current());

    static void Run(Driver& driver, std::string_view line);
};

}  // namespace corvane::drive
