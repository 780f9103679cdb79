/*
 * Plays one scene from start to end as a routine. `Start` copies the due scene from the source in
 * `NarrationDataResolver`, and `Play` brings the cast on and steps through the lines, waiting for
 * a tap after each. `OnClick` either sets the flag that `Play` waits for or stops it through
 * `SkipNarration`. Both ways end in `WalkOff`, which closes the screen.
 */
#include "game/tutorials/narrative/screen/NarrationHandler.h"

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/ZAVEventsManager.h"
#include "game/core/states/LoadingScreenManager.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/tutorials/DueTutorials.h"
#include "game/tutorials/narrative/NarrationSignals.h"
#include "game/tutorials/narrative/NarrativeDataController.h"

namespace corvane::tutorials {

using analytics::ZAVEventsManager;
using worldmap::Place;

namespace {

constexpr float kCharacterEntrySeconds = 0.7f;
constexpr float kCharacterExitSeconds = 0.5f;
constexpr int kOpeningScene = 1;
constexpr char kPlayLevelOneStep[] = "103_Level_1_play";

bool IsFirstRestaurant() { return Place::Current() == Place{1, 1}; }
// Places alternate: 0 and 2 are on the left, 1 and 3 on the right. The result is the first half of
// an animation name such as "LeftEntry".
std::string SideOf(const DialogueData& line) { return line.Speaker() % 2 == 0 ? "Left" : "Right"; }

}  // namespace

REGISTER(NarrationHandler);

void NarrationHandler::Start() {
    INarrationDataController* source = NarrationDataResolver::Me().NarrationDataController;
    const auto due = source ? source->GetCurrentNarrativeData() : std::nullopt;
    if (!due) return flow::Close(*this);
    narrativeData = *due;
    btnSkip->SetActive(due->canSkip);
    // The handle is kept so that `SkipNarration` can stop the routine between lines.
    playing = StartRoutine(Play());
}

void NarrationHandler::OnClick(Ref<ui::UIWidget> widget) {
    if (widget == btnNextLine) wantsNextLine = true;
    if (widget == btnSkip) SkipNarration();
}

Routine NarrationHandler::Play() {
    co_await While([] { return flow::IsLoadingScreenVisible(); });
    const auto& keys = narrativeData.characterNames;
    const auto& names = narrativeData.characterDisplayNames;
    // Keys beyond the places on the stage are left out, and a character without a display name
    // goes by its key.
    for (std::size_t i = 0; i < std::min(keys.size(), narrationCharacters.size()); ++i) {
        narrationCharacters[i]->Enter(keys[i], i < names.size() ? names[i] : keys[i]);
    }
    co_await Seconds(kCharacterEntrySeconds);

    for (const DialogueData& line : narrativeData.dialogueData) {
        ShowLine(line);
        // Cleared after the line is up, so a tap made during the entry or the last line's exit
        // does not skip this one.
        wantsNextLine = false;
        co_await Until([this] { return wantsNextLine; });
        co_await LeaveLine(line);
    }
    if (IsFirstRestaurant() && narrativeData.narrativeId == kOpeningScene) {
        Fire(analytics::FTUEAnalyticsSignal{kPlayLevelOneStep});
    }
    // Runs on its own, so `playing` ends here and a late tap on skip has no effect.
    StartRoutine(WalkOff());
}

void NarrationHandler::ShowLine(const DialogueData& line) {
    const Ref<NarrationCharacter> speaker = narrationCharacters.at(line.Speaker());
    // The place changes hands only with the speaker. For speakers 0, 0, 1 the first line selects
    // 0, the second selects nobody, and the third deselects 0 and selects 1.
    if (!speech || speech->Speaker() != line.Speaker()) {
        if (speech) narrationCharacters.at(speech->Speaker())->Deselect();
        speaker->Select();
        // Not updated while the same speaker goes on, so a skip reports the marker of the line
        // that speaker began with.
        speech = line;
    }
    speaker->PlayAnimation(line.activeCharacterAnimation);

    Fire(OnDialogueEnter{line});
    if (IsFirstRestaurant())
        ftueAnalyticsData->Report(narrativeData.narrativeId, "", line.Marker());
    Fire(OnDialogueShownEvent{line.Marker()});

    const bool isThought = line.dialogueBGType == DialogueBGType::Thought;
    (isThought ? normalDialogueUi : thoughtDialogueUi)->SetActive(false);
    (isThought ? thoughtDialogueUi : normalDialogueUi)->Set(line, speaker->DisplayName());
    dialogueAnimator->Play(SideOf(line) + "Entry");
    narrationImageHandler->Set(line.centerImageName);
}

// Takes the line by value, so the routine has its own copy while it is suspended.
Routine NarrationHandler::LeaveLine(DialogueData line) {
    narrationCharacters.at(line.Speaker())->PlayAnimation(kIdleAnimation);
    Fire(OnDialogueExit{line.Speaker()});
    const Playback exit = dialogueAnimator->Play(SideOf(line) + "Exit");
    co_await exit;
}

void NarrationHandler::SkipNarration() {
    if (!playing.IsRunning()) return;
    // Stopped before `WalkOff` starts, or `Play` could go on to another line and start a second
    // one.
    playing.Stop();
    // Empty while the cast is still walking on: a skip then reports nothing and just leaves.
    if (speech) {
        const int id = narrativeData.narrativeId;
        const auto& steps = ftueAnalyticsData->data;
        // The tutorial's steps are reported just for scenes that have an entry in its data; the
        // skip itself is reported below for other scenes too.
        if (IsFirstRestaurant() &&
            std::ranges::count(steps, id, &analytics::FTUEAnalyticsBaseData::id) > 0) {
            ftueAnalyticsData->Report(id, "skip", speech->Marker());
            ZAVEventsManager::TrackEvent(
                "ftue_complete",
                {{"ftue_skip", true},
                 {"ftue_step_no", id},
                 {"level_id", analytics::LevelId(1, 1, Place::Current().Level())}});
        }
        ZAVEventsManager::TrackEvent("narrative_skipped", {{"narrative_id", id}});
    }
    StartRoutine(WalkOff());
}

Routine NarrationHandler::WalkOff() {
    btnSkip->SetActive(false);
    dialogueAnimator->SetActive(false);
    narrationImageHandler->Set("");
    for (const Ref<NarrationCharacter>& character : narrationCharacters) character->Exit();
    co_await Seconds(kCharacterExitSeconds);
    // A notice that opened over the story meanwhile is answered first.
    co_await Until([] { return flow::IsStateActive(kNarrativeState); });
    flow::Close(*this);
}

}  // namespace corvane::tutorials
