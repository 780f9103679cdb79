/*
 * Gives trashing its sound and its passing mark, and finds the bin in the scene.
 */
#include "game/kitchen/waste/TrashCan.h"

#include "game/core/kitchen/KitchenSignals.h"
#include "game/core/ui/SoundSignals.h"

namespace corvane::kitchen {

REGISTER(TrashableEntity);
REGISTER(TrashCan);
REGISTER(TrashIndication);

void TrashCan::OnTrash(const TrashingSignal& signal) {
    // A delayed trashing sends two signals, and only the immediate one makes a sound.
    if (signal.trashImmediately) ui::PlaySound(ui::SFXSoundID::TrashFood);
}

void TrashIndication::OnTrashed() {
    trashIndicator->SetActive(true);
    // Without this, the countdown of an earlier trashing would hide the mark too soon after a
    // later one.
    hiding.Stop();
    hiding = After(indicationTime, {this, [this] { trashIndicator->SetActive(false); }});
}

Ref<GameObject> ActiveTrashCan() {
    const auto bin = FindObjectOfType<TrashCan>();
    // Null when the scene has no bin, so callers must check.
    return bin ? bin->Object() : nullptr;
}

}  // namespace corvane::kitchen
