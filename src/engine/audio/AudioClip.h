#pragma once

#include <memory>
#include <string_view>

#include "engine/assets/Asset.h"

namespace corvane::engine {

class Waveform;

/// A sound or tune that the baker rendered from a score, found by the end of its path: "tap".
class AudioClip : public Asset {
    ASSET(AudioClip, Asset)

public:
    static Ref<AudioClip> LoadByName(std::string_view name);
    /// Reads what every baked sound says of itself, as its first load would: on another thread,
    /// before the first sound is loaded.
    static void ReadAhead();

    /// Seconds at pitch 1.
    float Length() const;

    std::shared_ptr<const Waveform> waveform;
};

}  // namespace corvane::engine
