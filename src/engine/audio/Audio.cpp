/*
 * Connects the mixer to an SDL audio device. `Open` starts the device, whose thread then calls
 * `Fill` for each buffer; `Close` stops it, and the mixer itself lives on for a later `Open`.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>

#include "engine/audio/Mixer.h"
#include "engine/support/Log.h"

namespace corvane::engine {

namespace {

constexpr int kFramesPerBuffer = 1024;

// Zero means closed, which is also what SDL returns when opening fails.
SDL_AudioDeviceID device = 0;

Mixer& TheMixer() {
    static Mixer& mixer = *new Mixer;  // never freed: the device's thread may outlast `main`
    return mixer;
}

void Fill(void*, Uint8* bytes, int size) {
    // SDL counts bytes, the mixer floats: 1024 stereo frames are 8192 bytes, or 2048 floats.
    TheMixer().Mix({reinterpret_cast<float*>(bytes), size / sizeof(float)});
}

}  // namespace

Mixer* Mixer::OfDevice() { return device ? &TheMixer() : nullptr; }

bool Audio::Open() {
    if (device) return true;
    SDL_AudioSpec wanted{};
    wanted.freq = Mixer::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kFramesPerBuffer;
    wanted.callback = Fill;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        // The final 0 allows no changes to the format, so SDL converts where the hardware differs.
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    }
    if (!device) {
        Log::Warning("Audio",
                     std::string("No sound device; playing in silence: ") + SDL_GetError());
        return false;
    }
    // SDL opens devices paused.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void Audio::Close() {
    if (!device) return;
    SDL_CloseAudioDevice(std::exchange(device, 0));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace corvane::engine
