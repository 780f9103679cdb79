#pragma once

#include <optional>
#include <source_location>
#include <string>

#include "game/analytics/public/Analytics.h"

namespace corvane::analytics {

/// What the reports say of the player and that a feature above analytics keeps. That feature gives
/// each with a static in its own .cpp: `const analytics::GivenFact lives(Fact::Lives, [] {...});`.
ENUM(Fact, Lives, LevelsCompleted);

struct GivenFact {
    GivenFact(Fact fact, int (*value)(),
              std::source_location where = std::source_location::current());
};

/// 0 for a fact that no feature gives.
int Read(Fact fact);

/// What the live features add, while they run, to the reports of the others.
struct ReportContext {
    /// A mode that plays levels of its own (a day of waves): the restaurant that reports give
    /// for it, and the numbers that follow an amount.
    struct Mode {
        unsigned restaurantId = 0;
        Numbers progress = std::vector<double>{};
    };
    std::optional<Mode> mode;
    /// The pass that the levels count for, as the reports of levels name it.
    std::string passId = "0";

    /// Asks every feature that adds to it.
    static ReportContext Now();
};

/// As a static in a live feature: fills in its part of the context.
struct ReportContextSource {
    explicit ReportContextSource(void (*fill)(ReportContext& context),
                                 std::source_location where = std::source_location::current());
};

}  // namespace corvane::analytics
