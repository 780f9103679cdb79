#pragma once

#include "game/core/states/StateManager.h"
#include "game/core/ui/GameUIInteractionBlockManager.h"
#include "game/tutorials/overlay/DialogueData.h"
#include "game/tutorials/overlay/HighlightInfo.h"

namespace corvane::tutorials {

/// A state that teaches something on top of another, while all else is blocked. Only one that is
/// seen through to its end counts as taught.
class TutorialStateManager : public flow::StateManager {
    COMPONENT(TutorialStateManager, StateManager, enterAnalyticsEvents, playerPref, doneEvent,
              ftueEntityID)

public:
    void Enter(const flow::StateEvent& event) override;
    void Exit() override;

protected:
    virtual void Finish();

    std::string playerPref;  ///< set to 1 at the end
    /// The widget that is tapped for the player at the end: the real tap went to its highlight.
    std::string ftueEntityID;

private:
    std::vector<std::string> enterAnalyticsEvents;
    flow::EventName doneEvent = flow::EventName::FromContent("Pop");
    /// Its own: a cover that opens and closes over the lesson leaves it standing.
    ui::TapBlock hold;
};

/// A tutorial of one picture: highlights and the guide's word. A tap on a highlight that takes
/// taps ends it, and so does one on a bubble that asks for it. They show only while the lesson is
/// on top: a state that opens over it hides them until it closes, and a delay that had not run
/// out runs again from its start.
class LessonStateManager : public TutorialStateManager {
    COMPONENT(LessonStateManager, TutorialStateManager, delay, readingSeconds, highlights,
              Named("dialogueID", dialogue.dialogueID), Named("xIndex", dialogue.xIndex),
              Named("yIndex", dialogue.yIndex), Named("flip", dialogue.flip),
              Named("tapToContinue", dialogue.tapToContinue))

public:
    void Enter(const flow::StateEvent& event) override;
    void Pause() override;
    void Resume() override;
    void Exit() override;

protected:
    /// By default the authored highlights, on their entities. With no answer there is nothing to
    /// teach after all, and the state closes.
    virtual std::optional<Highlights> Prepare();
    virtual void OnTapped() { Finish(); }
    void Check(ContentReport& report) override;

    std::vector<FTUEHighlightInfo> highlights;
    DialogueData dialogue;

private:
    Routine Teach();
    void Hide();

    float delay = 0;
    /// Taps this soon were meant for what came before.
    float readingSeconds = 0.2f;
    std::optional<Highlights> shown;  ///< once prepared, shown again as the lesson is uncovered
    RoutineHandle teaching;
    bool isHearing = false;  ///< whether a tap on the highlight or the bubble counts now
    bool hasSubscribed = false;
};

}  // namespace corvane::tutorials
