#pragma once

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Core.h"
#include "game/tutorials/public/NarrativeData.h"

namespace corvane::tutorials {

/// A speech or thought bubble.
class NarrationDialogueUi : public Component {
    COMPONENT(NarrationDialogueUi, Component, dialogueWidget, characterNames)

public:
    /// Shows the line under its speaker's name plate.
    void Set(const DialogueData& shown, const std::string& speakerName);

private:
    void OnEnable() override;
    void ShowText();

    Ref<Text> dialogueWidget;
    /// A name plate, with the bubble's tail, for each place on the stage.
    std::vector<Ref<GameObject>> characterNames;
    DialogueData line;
};

/// The picture in the middle of the stage.
class NarrationImageHandler : public Component {
    COMPONENT(NarrationImageHandler, Component, narrationImage, narrationAnimator)

public:
    /// An empty or unknown name hides it.
    void Set(const std::string& imageName);

private:
    Ref<Image> narrationImage;
    Ref<Animator> narrationAnimator;
    Ref<Sprite> shown;
};

/// Behind the stage: the current restaurant, or a veil over whatever is there.
class NarrativeBgView : public Component {
    COMPONENT(NarrativeBgView, Component, restaurantBg, building, alphaBg)

    void Awake() override;

    Ref<Image> restaurantBg;
    Ref<Image> building;
    Ref<GameObject> alphaBg;
};

}  // namespace corvane::tutorials
