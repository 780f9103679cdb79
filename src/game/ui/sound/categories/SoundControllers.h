#pragma once

#include "engine/audio/AudioSource.h"
#include "game/core/ui/UI.h"
#include "game/ui/sound/categories/SoundData.h"

namespace corvane::ui {

/// Has the `SoundHandler` sound its object's button or, failing that, its toggle.
class UISoundController : public Component {
    COMPONENT(UISoundController, Component, sound)

    void Start() override;
    void PlayUI() const;

    UISoundClips sound = UISoundClips::None;
};

/// Plays one of the `SoundHandler`'s effects, a while after its object appears.
class SFXSoundController : public Component {
    COMPONENT(SFXSoundController, Component, sound, delay, volume)

    void OnEnable() override;
    void OnDisable() override;

    SFXSoundClips sound = SFXSoundClips::None;
    float delay = 0;
    float volume = 1;
};

/// A screen that plays a clip of its own for one button or toggle, whatever the switches say.
class UISoundChannelOld : public UI {
    COMPONENT(UISoundChannelOld, UI, clip, volume, Optional(buttonUIWidget),
              Optional(toggleUIWidget))

    void OnInitialize() override;
    void OnClick(Ref<UIWidget> widget) override;
    void PlayClip();

    Ref<AudioClip> clip;
    float volume = 1;
    Ref<UIWidget> buttonUIWidget;
    Ref<UIWidget> toggleUIWidget;
};

}  // namespace corvane::ui
