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

/// As a static, marks the tutorials that a feature keeps in its own records as seen, for
/// "tutorials seen".
struct TutorialsSeen {
    explicit TutorialsSeen(void (*mark)());
    static void MarkAll();
};

}  // namespace corvane::drive
