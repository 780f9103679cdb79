#pragma once

#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ContentIndex.h"

namespace corvane::engine {

/// What the content check found.
class ContentReport {
public:
    /// Loads every template, scene and data asset, and runs every `Check` and `ContentRule`.
    static ContentReport CheckEverything();

    /// A problem of the component or asset being checked.
    void Error(std::string_view reason);
    void Error(const ContentPlace& place, std::string_view reason);
    void Require(bool holds, std::string_view reason) {
        if (!holds) Error(reason);
    }

    /// Each as "file:line: reason".
    const std::vector<std::string>& Problems() const { return problems; }
    int CheckedFiles() const { return checkedFiles; }

    /// For loaders that can go on after a problem. It lands in the running check; in the game it
    /// is logged and counted like a caught exception.
    static void Complain(const ContentError& error);
    /// Runs `read` with the complaints that it makes on this thread held back, and gives them:
    /// for content read ahead on another thread, whose complaints are made where the game reports.
    static std::vector<ContentError> Holding(const std::function<void()>& read);

private:
    void Add(std::string problem);
    template <class Step>
    void Try(const ContentPlace& place, Step step);

    std::vector<std::string> problems;
    int checkedFiles = 0;
};

/// As a static, adds a feature's own rule to the content check. `downloads` names each module
/// that the live team can replace without an update which the rule reads: a download of one of
/// them, or a version of it kept on the device, is held to the rule before the game takes it. The
/// content check finds a rule that reads such a module and does not name it, or names one that it
/// does not read.
struct ContentRule {
    using Check = void (*)(ContentReport&);
    explicit ContentRule(Check check, std::vector<std::string> downloads = {},
                         std::source_location where = std::source_location::current());

    /// The rules that read the module.
    static std::vector<Check> Of(std::string_view module);
    /// Said by content that a download can replace, each time it is read: the content check notes
    /// which rule reads it.
    static void Reading(std::string_view module);
};

}  // namespace corvane::engine
