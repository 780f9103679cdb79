#pragma once

#include <vector>

#include "game/core/Core.h"

namespace corvane::ui {

class SoundChannel;

/// Knows every channel, holds the player's two sound switches, and silences the game while it is
/// out of focus.
class SoundChannelManager : public SceneSingleton<SoundChannelManager> {
    COMPONENT(SoundChannelManager, SceneSingleton)

public:
    static bool IsMusicON();
    static bool IsSoundON();
    /// These save the switch. The caller then invokes the mute channel, or `ApplySwitches`.
    static void SetMusicON(bool isOn);
    static void SetSoundON(bool isOn);
    /// Invokes both mute channels as the switches stand.
    static void ApplySwitches();

    void SaveSoundSettings() const;

    /// The settings screen's switch for sound in ads.
    bool IsAdON = true;

private:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnApplicationQuit() override { SaveSoundSettings(); }
    void OnApplicationFocus(bool hasFocus) override;

    void LoadSettings();
};

}  // namespace corvane::ui
