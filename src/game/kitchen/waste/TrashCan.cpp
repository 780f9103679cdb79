#include "game/kitchen/public/TrashCan.h"

#include "game/ui/public/SoundSignals.h"

namespace corvane::kitchen {

REGISTER(TrashableEntity);
REGISTER(TrashCan);
REGISTER(TrashIndication);

void TrashCan::OnTrash(const TrashingSignal& signal) {
    if (signal.trashImmediately) ui::PlaySound(ui::SFXSoundID::TrashFood);
}

void TrashIndication::OnTrashed() {
    trashIndicator->SetActive(true);
    hiding.Stop();
    hiding = After(indicationTime, {this, [this] { trashIndicator->SetActive(false); }});
}

}  // namespace corvane::kitchen
