#pragma once

#include <cstdint>

#include "game/core/signals/Channel.h"
#include "game/core/ui/SoundIds.h"

namespace corvane::ui {

struct BGSoundSignalDetail {
    BGSoundID id = BGSoundID::None;
    bool isLoop = true;
};

struct SFXSoundDetail {
    SFXSoundID id = SFXSoundID::None;
};

struct UISoundSignalDetail {
    UISoundID id = UISoundID::None;
};

struct PauseSoundDetail {
    bool isPause = true;
};

struct MuteSoundDetail {
    bool isMute = true;
};

CHANNEL(UISoundPlaySignal, UISoundSignalDetail);
CHANNEL(BGSoundPlaySignal, BGSoundSignalDetail);
CHANNEL(BGSoundPauseSignal, PauseSoundDetail);
CHANNEL(SFXSoundPlaySignal, SFXSoundDetail);
CHANNEL(SFXSoundPauseSignal, PauseSoundDetail);
CHANNEL(ApplianceSoundPauseSignal, PauseSoundDetail);
CHANNEL(ApplianceSoundMuteSignal, MuteSoundDetail);
CHANNEL(MuteGameMusicSignal, MuteSoundDetail);
CHANNEL(MuteGameSoundSignal, MuteSoundDetail);

/// Silences the music for the length of an ad.
struct ToggleBGMusicSignal {
    bool mute = true;
};

/// The map shows another world, and wants its music.
struct ChangeWorldBGMSignal {
    std::uint32_t requestedWorldId = 0;
};

inline void PlaySound(UISoundID id) { UISoundPlaySignal::Get()->Invoke({id}); }
inline void PlaySound(SFXSoundID id) { SFXSoundPlaySignal::Get()->Invoke({id}); }
inline void PlayMusic(BGSoundID id, bool isLoop = true) {
    BGSoundPlaySignal::Get()->Invoke({id, isLoop});
}

/// Whether the player has the music on.
bool IsMusicOn();

}  // namespace corvane::ui
