#pragma once

#include "engine/animation/Animator.h"
#include "game/analytics/public/FTUEAnalyticsData.h"
#include "game/core/ui/UI.h"
#include "game/tutorials/narrative/screen/NarrationCharacter.h"
#include "game/tutorials/narrative/screen/NarrationViews.h"

namespace corvane::tutorials {

/// The narration screen: the cast walks on, each tap brings the next line, and the cast walks off.
class NarrationHandler : public ui::UI {
    COMPONENT(NarrationHandler, UI, btnNextLine, btnSkip, narrationCharacters, dialogueAnimator,
              normalDialogueUi, thoughtDialogueUi, narrationImageHandler, ftueAnalyticsData)

    void Start() override;
    void OnClick(Ref<ui::UIWidget> widget) override;

    Routine Play();
    void ShowLine(const DialogueData& line);
    Routine LeaveLine(DialogueData line);
    void SkipNarration();
    Routine WalkOff();

    Ref<ui::UIWidget> btnNextLine;
    Ref<ui::UIWidget> btnSkip;
    std::vector<Ref<NarrationCharacter>> narrationCharacters;
    Ref<Animator> dialogueAnimator;
    Ref<NarrationDialogueUi> normalDialogueUi;
    Ref<NarrationDialogueUi> thoughtDialogueUi;
    Ref<NarrationImageHandler> narrationImageHandler;
    /// The steps of the first restaurant's scenes, by narrative id.
    Ref<analytics::FTUEAnalyticsData> ftueAnalyticsData;

    NarrativeData narrativeData;
    /// The line with which the present speaker began.
    std::optional<DialogueData> speech;
    RoutineHandle playing;
    bool wantsNextLine = false;
};

}  // namespace corvane::tutorials
