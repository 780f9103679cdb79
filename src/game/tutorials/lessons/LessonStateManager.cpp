/*
 * Gives tutorial states their shared life cycle. TutorialStateManager blocks other input from
 * Enter to Exit, and Finish records the tutorial and raises its closing event.
 * SequenceStateManager plays a script and finishes with it, while LessonStateManager runs Teach,
 * which waits, prepares, shows and then listens for taps. Being covered stops either one, and
 * being uncovered starts it again.
 */
#include "game/tutorials/lessons/LessonStateManager.h"

#include "engine/support/Preferences.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/ui/UIWidget.h"
#include "game/tutorials/overlay/DialogueManager.h"
#include "game/tutorials/overlay/HighlightManager.h"
#include "game/tutorials/sequences/FTUEEntity.h"
#include "game/tutorials/sequences/FTUEManager.h"

namespace corvane::tutorials {

namespace {

/// A tutorial that plays a scripted sequence. A state that opens over it stops the sequence, which
/// plays again from its start once that state has closed: its bubble and pointer never show over
/// another screen.
class SequenceStateManager : public TutorialStateManager {
    COMPONENT(SequenceStateManager, TutorialStateManager, ftueSequenceData)

    void Enter(const flow::StateEvent& event) override {
        TutorialStateManager::Enter(event);
        // With its widget missing it could never end.
        if (!ftueEntityID.empty() && !FTUEEntityRegistry::TryGetFTUEEntity(ftueEntityID))
            return Close();
        Play();
    }

    void Pause() override {
        FTUEManager::Me()->StopFTUESequence();
        TutorialStateManager::Pause();
    }

    void Resume() override {
        TutorialStateManager::Resume();
        Play();
    }

    void Exit() override {
        FTUEManager::Me()->StopFTUESequence();
        TutorialStateManager::Exit();
    }

    void Play() {
        // The script's completion is what calls Finish; stopping it in Pause or Exit is how the
        // state lets go of it early.
        FTUEManager::Me()->ExecuteFTUESequence(*ftueSequenceData.Prototype(),
                                               {this, [this] { Finish(); }});
    }

    Template<FTUESequenceData> ftueSequenceData;
};

}  // namespace

REGISTER(TutorialStateManager);
REGISTER(SequenceStateManager);
REGISTER(LessonStateManager);

void TutorialStateManager::Enter(const flow::StateEvent& event) {
    StateManager::Enter(event);
    hold.Hold();
    for (const std::string& marker : enterAnalyticsEvents) {
        Fire(analytics::FTUEAnalyticsSignal{marker});
    }
}

void TutorialStateManager::Exit() {
    hold.Lift();
    StateManager::Exit();
}

void TutorialStateManager::Finish() {
    if (!playerPref.empty()) Preferences::SetInt(playerPref, 1);
    // The widget is looked up before doneEvent is raised and kept in a local, so nothing of this
    // state is read afterwards. The click follows the event, and is left out if no widget is
    // found.
    const auto widget = FTUEEntityRegistry::Find<ui::UIWidget>(ftueEntityID);
    Raise(doneEvent);
    if (widget) widget->Click();
}

void LessonStateManager::Enter(const flow::StateEvent& event) {
    TutorialStateManager::Enter(event);
    teaching = StartRoutine(Teach());
}

void LessonStateManager::Pause() {
    TutorialStateManager::Pause();
    teaching.Stop();
    Hide();
}

void LessonStateManager::Resume() {
    TutorialStateManager::Resume();
    // Stopped again before the restart, so that two Teach routines never run side by side.
    teaching.Stop();
    teaching = StartRoutine(Teach());
}

void LessonStateManager::Exit() {
    teaching.Stop();
    StopAllRoutines();
    SetEnabled(false);
    Hide();
    TutorialStateManager::Exit();
}

void LessonStateManager::Hide() {
    // Cleared along with the picture, so a tap that arrives while the lesson is hidden does not
    // count.
    isHearing = false;
    HighlightManager::Me()->CloseHighlight();
    DialogueManager::Me()->CloseDialogue();
}

std::optional<Highlights> LessonStateManager::Prepare() { return OnEntities(highlights); }

Routine LessonStateManager::Teach() {
    // Once prepared, the result is kept: a lesson that is uncovered skips the delay and Prepare,
    // so an override with side effects, such as adding to a stored count, does not repeat them.
    if (!shown) {
        if (delay > 0) co_await RealSeconds(delay);
        shown = Prepare();
        // Without a bubble that takes a tap or a highlight with input enabled, the player could
        // not get out of the lesson. An empty list of highlights still passes if the bubble asks
        // for a tap.
        const bool hasWayOn = shown && (dialogue.tapToContinue ||
                                        std::ranges::any_of(*shown, &HighlightInfo::inputEnabled));
        if (!hasWayOn) {
            // Something may have opened over the lesson while it waited; that stays.
            Close();
            co_return;
        }
    }
    if (!shown->empty()) HighlightManager::Me()->ShowHighlight(*shown);
    if (!dialogue.dialogueID.empty()) DialogueManager::Me()->ShowDialogue(dialogue);

    co_await RealSeconds(readingSeconds);
    isHearing = true;
    // Teach runs again each time the lesson is uncovered, but the subscriptions stay. A second
    // pair would call OnTapped twice for one tap, and a lesson that counts taps would end too
    // soon.
    if (hasSubscribed) co_return;
    hasSubscribed = true;
    Subscribe<HighlightClickedSignal>([this] {
        if (isHearing) OnTapped();
    });
    Subscribe<FTUEEventSignal>([this](const FTUEEventSignal& event) {
        if (isHearing && event.ftueEventType == FTUEEventType::DialogueBoxTapped) OnTapped();
    });
}

void LessonStateManager::Check(ContentReport& report) {
    // A lesson may have highlights alone, so dialogue is checked only when one is named.
    if (!dialogue.dialogueID.empty()) dialogue.Check(report);
}

}  // namespace corvane::tutorials
