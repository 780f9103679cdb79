#pragma once

#include <functional>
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

/// As a static, adds a feature's own rule to the content check.
struct ContentRule {
    explicit ContentRule(void (*check)(ContentReport&));
};

}  // namespace corvane::engine
