#pragma once

// A scripted tutorial is a template: a sequence whose children are steps, whose children are
// actions. It is read where it sleeps, and never instantiated.

#include "game/core/Core.h"
#include "game/core/signals/TutorialSignals.h"

namespace corvane::tutorials {

/// One thing that a step does to the game. An action whose target is missing does nothing.
class FTUEAction : public Component {
    COMPONENT(FTUEAction, Component)

public:
    virtual void Execute() const = 0;
    /// Runs when the step ends.
    virtual void Revert() const {}
};

/// Some actions, and the event that ends them. A step that waits for `None` ends at once.
class FTUEStepData : public Component {
    COMPONENT(FTUEStepData, Component, Named("until", ftueEventType), eventTargetID,
              analyticsMarker)

public:
    std::vector<Ref<FTUEAction>> Actions() const {
        return GetComponentsInChildren<FTUEAction>(true);
    }
    /// An event with a target counts only if that is the entity `eventTargetID`.
    bool IsEndedBy(const FTUEEventSignal& event) const;

    FTUEEventType ftueEventType = FTUEEventType::None;
    std::string eventTargetID;
    std::string analyticsMarker;  ///< reported when the step ends
};

/// The steps below it, in order.
class FTUESequenceData : public Component {
    COMPONENT(FTUESequenceData, Component)

public:
    std::vector<Ref<FTUEStepData>> Steps() const {
        return GetComponentsInChildren<FTUEStepData>(true);
    }
};

}  // namespace corvane::tutorials
