#pragma once

#include "engine/audio/AudioSource.h"
#include "game/ui/sound/categories/SoundData.h"

namespace corvane::ui {

/// Plays clips on sources that are tagged by category. It stands apart from the channels: its two
/// switches are its own, and begin off.
class SoundHandler : public SceneSingleton<SoundHandler> {
    COMPONENT(SoundHandler, SceneSingleton, audioSources, restaurantIndex)

public:
    struct SourceReferences {
        Ref<AudioSource> source;
        SoundCategory category = SoundCategory::None;
        FIELDS(source, category)
    };

    SoundHandler() { persistentOnSceneChange = true; }

    void ReloadSounds();
    /// `id` is a value of the category's own enumeration. Empty if it has no clip.
    Ref<AudioClip> ClipOf(SoundCategory category, int id) const;

    void PlayUISound(UISoundClips id) { PlayEffect(SoundCategory::UI, static_cast<int>(id)); }
    void SwitchSound();
    bool IsSoundOn() const { return isSoundOn; }

    /// These two ask no switch.
    void Play(SoundCategory category, int id, bool loop, float volume);

private:
    void Awake() override;
    void PlayEffect(SoundCategory category, int id);
    std::vector<Ref<AudioSource>> SourcesOf(SoundCategory category) const;

    std::vector<SourceReferences> audioSources;
    int restaurantIndex = 0;
    Ref<GlobalSoundDataStructure> worldSoundData;
    Ref<RestaurantSoundDataStructure> restaurantSoundData;
    bool isSoundOn = false;
};

}  // namespace corvane::ui
