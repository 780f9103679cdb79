#pragma once

namespace corvane::drive {

class Driver;

/// Does the next thing that a tutorial asks for, or waits a moment for it to ask. False, at once,
/// if no tutorial is showing.
bool FollowTutorial(Driver& driver);

/// As a static, teaches `FollowTutorial` how; the tutorials do.
struct TutorialGuide {
    explicit TutorialGuide(bool (*follow)(Driver&));
};

}  // namespace corvane::drive
