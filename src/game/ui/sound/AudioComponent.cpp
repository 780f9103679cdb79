/*
 * Plays a clip on a sound channel and remembers that channel so the sound can be stopped.
 */
#include "game/ui/sound/AudioComponent.h"

#include "engine/support/Strings.h"

namespace corvane::ui {

REGISTER(AudioComponent);

void AudioComponent::OnEnable() {
    if (playOnEnable) PlayAudio();
}

void AudioComponent::PlayAudio() {
    StopLastingSound();
    soundChannel = SoundChannel::PlaySound(Trim(audioGroup), audioClip, loop, lockChannel);
}

void AudioComponent::StopAudio() {
    // Forgotten at once, so a second stop cannot touch the channel.
    const Ref<SoundChannel> channel = std::exchange(soundChannel, nullptr);
    if (!channel) return;
    if (lockChannel) channel->isAvailable = true;
    // Once its sound has ended, the channel may be playing someone else's.
    if (channel->Source()->clip == audioClip) channel->StopSound();
}

void AudioComponent::StopLastingSound() {
    // A short unlocked sound is left to run out.
    if (loop || lockChannel) StopAudio();
}

}  // namespace corvane::ui
