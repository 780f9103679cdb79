#pragma once

#include <cstdint>
#include <string_view>

#include "game/core/ui/SoundIds.h"

namespace corvane::ui {

/// Chooses the music of a world. One with none of its own has the first world's.
class BGSoundIdHandler {
public:
    /// With no world given, these answer for the one being played.
    static BGSoundID GetLandingScreenBGSoundID();
    static BGSoundID GetLandingScreenBGSoundID(std::uint32_t worldId);
    static BGSoundID GetKitchenBGSoundID();

    static BGSoundID GetBGSoundID(std::string_view screenName, BGSoundID defaultId,
                                  std::uint32_t worldId);
};

}  // namespace corvane::ui
