/*
 * Keeps a list of the sounds a component has begun and passes its fields on to the device's mixer.
 * Beginning a sound adds an entry and, where there is a mixer, starts a voice whose number the
 * entry holds. The late update steers those voices again and ages the entries by the clock, so
 * whether a source counts as playing does not depend on the mixer.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"

#include "engine/audio/Mixer.h"
#include "engine/reflect/Serialize.h"
#include "engine/support/Clock.h"

namespace corvane::engine {

namespace {
std::uint64_t soundsBegun = 0;
}  // namespace

std::uint64_t Audio::SoundsBegun() { return soundsBegun; }

REGISTER(AudioSource);

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::Play() {
    // One-shots stay in the list; only the clip's earlier sound gives way.
    std::erase_if(sounds, [](const Sound& sound) {
        if (!sound.isOneShot && Mixer::OfDevice()) Mixer::OfDevice()->Stop(sound.voice);
        return !sound.isOneShot;
    });
    Begin(clip, 1, false);
}

void AudioSource::PlayOneShot(Ref<AudioClip> shot, float volumeScale) {
    Begin(shot, volumeScale, true);
}

void AudioSource::Begin(const Ref<AudioClip>& what, float volumeScale, bool isOneShot) {
    isPaused = false;
    if (!what || !what->waveform || !RawObject().IsActive() || !IsEnabled()) return;
    ++soundsBegun;
    // The entry is made even with no mixer. Its voice then stays 0, a number that no voice has, so
    // steering or stopping it later does nothing.
    Sound& sound = sounds.emplace_back(Sound{0, what->Length(), 0, volumeScale, isOneShot});
    if (Mixer* mixer = Mixer::OfDevice()) {
        const float start = mute ? 0 : volume * volumeScale;
        sound.voice = mixer->Start(what->waveform, {start, pitch, loop && !isOneShot, false});
    }
}

void AudioSource::Stop() {
    if (Mixer* mixer = Mixer::OfDevice()) {
        for (const Sound& sound : sounds) mixer->Stop(sound.voice);
    }
    sounds.clear();
    isPaused = false;
}

void AudioSource::Pause() {
    isPaused = true;
    TellMixer();
}

void AudioSource::UnPause() {
    isPaused = false;
    TellMixer();
}

void AudioSource::LateUpdate() {
    TellMixer();
    if (isPaused) return;
    // At pitch 2, a sound of 3 seconds is let go after 1.5 seconds of real time.
    for (Sound& sound : sounds) sound.time += Clock::UnscaledDeltaTime() * pitch;
    // The mixer lets a sound ring out by itself, a buffer or two after the game has let it go.
    std::erase_if(sounds, [&](const Sound& sound) {
        return sound.time >= sound.length && (sound.isOneShot || !loop);
    });
}

void AudioSource::TellMixer() const {
    Mixer* mixer = Mixer::OfDevice();
    if (!mixer) return;
    for (const Sound& sound : sounds) {
        const float level = mute ? 0 : volume * sound.volumeScale;
        mixer->Steer(sound.voice, {level, pitch, loop && !sound.isOneShot, isPaused});
    }
}

}  // namespace corvane::engine
