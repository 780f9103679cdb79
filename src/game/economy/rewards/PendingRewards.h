#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/support/Json.h"

namespace corvane::economy {

/// How a claim is told to analytics once it is credited: the source and mode of its popup; and
/// what it is claimed for, if the services count it once (`CreditedFor`).
struct ClaimReport {
    std::string source;
    std::string mode;
    std::string claim{};
};

/// One claim on the list. An entry of an earlier version holds its id alone, and has no report.
struct PendingClaim {
    std::string id;
    std::optional<ClaimReport> report;

    static PendingClaim FromJson(const engine::Json& json);
    engine::Json ToJson() const;
};

/// The rewards that are claimed but not yet granted, each with how it is told. Every change is on
/// disk at once, and in the same step as the other saves of a `persistence::Transaction` that is
/// open.
class PendingRewards {
public:
    /// Their ids.
    static std::vector<std::string> All();
    /// Appends new claims; an id may be owed more than once.
    static void Add(const std::vector<std::string>& ids, const ClaimReport& report);
    /// Appends only those that the list does not cover yet.
    static void Ensure(const std::vector<std::string>& ids, const ClaimReport& report);
    /// Those that would be left if each of these were removed once.
    static std::vector<std::string> Beyond(const std::vector<std::string>& ids);
    /// How the first claim of this id is told; none for one of an earlier version, or none owed.
    static std::optional<ClaimReport> ReportOf(const std::string& id);
    /// Removes the id once.
    static void Remove(const std::string& id);

    /// Tells a paid claim, in the step that pays it: it leaves with it, once.
    static void Tell(const std::string& id, const ClaimReport& report);
    /// Tells what an earlier version kept to be told after a kill.
    static void TellPaid();
};

}  // namespace corvane::economy
