#pragma once

#include <optional>

#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::backend {

/// Answers one question that gates a call.
class AvailabilityChecker : public Asset {
    ASSET(AvailabilityChecker, Asset)

public:
    virtual bool IsValid() const = 0;
};

using Checkers = std::vector<Ref<AvailabilityChecker>>;

/// The position of the first checker that fails or is missing.
std::optional<std::size_t> FirstFailing(const Checkers& checkers);
/// Whether all pass; missing ones are skipped.
bool IsPreConditionValid(Checkers checkers);

/// The remote switches of the start-up prefetch and the periodic fetches.
class ApiManagerKillSwitchInfo : public persistence::FirebaseAsset {
    ASSET(ApiManagerKillSwitchInfo, FirebaseAsset, isPrefetchActive, isPeriodicFetchActive)

public:
    bool isPrefetchActive = true;
    bool isPeriodicFetchActive = true;
};

}  // namespace corvane::backend
