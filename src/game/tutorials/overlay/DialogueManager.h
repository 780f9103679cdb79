#pragma once

#include "game/tutorials/overlay/DialogueData.h"

namespace corvane::tutorials {

class DialogueScreenUIController;

/// Lets the guide speak, in one bubble at a time. A tap on a bubble that asks for one is the
/// tutorial event `DialogueBoxTapped`.
class DialogueManager : public SingletonAuto<DialogueManager> {
    COMPONENT(DialogueManager, SceneSingleton<DialogueManager>)

public:
    /// A bubble that is open changes in place.
    void ShowDialogue(const DialogueData& data);
    /// Does nothing while a bubble is open.
    void ShowDialogueForDuration(const DialogueData& data, float duration, Action<> onClosed = {});
    void CloseDialogue();
    bool IsOpen() const;

private:
    Ref<DialogueScreenUIController> bubble;
};

}  // namespace corvane::tutorials
