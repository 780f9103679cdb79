#pragma once

#include <cstdint>

#include "platform/cloud/Cloud.h"

namespace corvane::economy {

/// What the followers' total on the services has yet to hear: each change is kept in the step
/// that makes it, and goes out in one report at a time, under an id kept with it until its answer
/// is saved. A report that could not go goes after a launch and when the network is back; one whose
/// answer was lost goes again then with every kept call, under its id, and the services count it
/// once.
class FollowersReport {
public:
    /// What the report out waits under among the kept requests.
    static constexpr const char* kKind = "followers report";
    /// The answer to the report out, which went again by itself after a relaunch or with the
    /// network back.
    static void TakeLateAnswer(const platform::Cloud::LateAnswer& late);
    /// In the step that changes the count.
    static void Add(std::int64_t change);
    /// Sends what waits, unless a report is out already.
    static void Send();
    /// What the services have not counted yet, reports out included.
    static std::int64_t Waiting();
};

}  // namespace corvane::economy
