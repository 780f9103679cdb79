#pragma once

#include "engine/scene/Callback.h"

namespace corvane::platform {

/// Short pulses of the device. A desktop has no motor, so nothing listens to them there.
class Haptics {
public:
    enum class Kind { Selection, LightImpact, MediumImpact, HeavyImpact };

    static void SetEnabled(bool value) { isEnabled = value; }
    /// Silent while switched off.
    static void Play(Kind kind) {
        if (isEnabled) pulsed.Invoke(kind);
    }

    static inline engine::Event<Kind> pulsed;

private:
    static inline bool isEnabled = false;
};

}  // namespace corvane::platform
