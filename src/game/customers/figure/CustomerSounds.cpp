/*
 * Plays a customer's sounds for changes of mood and for its exit, with clips chosen by the sound
 * map. One flag ties them together: the first exit event sets it, which silences further exits and
 * moods until the customer is initialised again.
 */
#include "game/customers/figure/CustomerSounds.h"

#include "game/core/ui/SoundChannel.h"
#include "game/customers/CustomerContainer.h"

namespace corvane::customers {

REGISTER(CustomerTypeSoundMap);
REGISTER(CustomerSounds);

void CustomerSounds::Awake() {
    customer->DidInitialiseCallback.Add(this, [this] { didStartExit = false; });
    customer->DidExitCallback.Add(this, &CustomerSounds::OnExit);
    customerTimer->DidChangeEmotionCallback.Add(this, &CustomerSounds::DidChangeEmotion);
}

void CustomerSounds::OnExit(bool isHappyExit) {
    // Sets the flag and reads its old value in one step, so a repeated exit event stays silent.
    if (std::exchange(didStartExit, true)) return;
    PlayAudioClip(isHappyExit ? customerTypeSoundMap->happyExitSoundClip
                              : customerTypeSoundMap->sadExitSoundClip);
}

void CustomerSounds::DidChangeEmotion(CustomerEmotion emotion) {
    if (didStartExit) return;
    // Only the first entry for a mood plays, and a mood without one makes no sound.
    for (const auto& entry : customerTypeSoundMap->patienceMeterSoundClips) {
        if (entry.emotion == emotion) return PlayAudioClip(entry.audio);
    }
}

void CustomerSounds::PlayAudioClip(Ref<AudioClip> clip) const {
    // A clip may be left unset in the map, which means silence.
    if (clip)
        ui::SoundChannel::PlaySound(soundChannelGroup, clip, customerTypeSoundMap->isLoop, false);
}

}  // namespace corvane::customers
