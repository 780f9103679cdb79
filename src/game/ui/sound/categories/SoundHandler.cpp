/*
 * Finds a clip by category and id in the loaded assets, then plays it on the sources tagged with
 * that category. `PlayEffect` obeys `isSoundOn` and keeps each source's own loop and volume, while
 * `Play` takes them from the caller and asks no switch. `ReloadSounds` has to run before a clip
 * can be found; `Awake` sees to the first load.
 */
#include "game/ui/sound/categories/SoundHandler.h"

namespace corvane::ui {

REGISTER(SoundHandler);

namespace {

template <class Id>
Ref<AudioClip> Find(const std::map<Id, Ref<AudioClip>>& clips, int id) {
    // An id without an entry, even one outside the enumeration, yields null and inserts nothing.
    const auto found = clips.find(static_cast<Id>(id));
    return found == clips.end() ? nullptr : found->second;
}

void PlayOn(AudioSource& source, Ref<AudioClip> clip, bool loop, float volume) {
    source.clip = clip;
    source.loop = loop;
    source.volume = volume;
    source.Play();
}

}  // namespace

void SoundHandler::Awake() {
    SceneSingleton::Awake();
    // A duplicate of the singleton loads nothing.
    if (!IsDuplicate()) ReloadSounds();
}

// The index picks the kitchen's asset: 3 loads `Sounds/Restaurant_3_SoundData`. Call this again
// after a change of index, or the old kitchen's clips stay in use.
void SoundHandler::ReloadSounds() {
    worldSoundData = Resources::Load<GlobalSoundDataStructure>("Sounds/GlobalSoundData");
    restaurantSoundData = Resources::Load<RestaurantSoundDataStructure>(
        Format("Sounds/Restaurant_{0}_SoundData", restaurantIndex));
}

Ref<AudioClip> SoundHandler::ClipOf(SoundCategory category, int id) const {
    if (category == SoundCategory::Kitchen) {
        return restaurantSoundData ? Find(restaurantSoundData->restaurantSounds, id) : nullptr;
    }
    if (!worldSoundData) return {};
    if (category == SoundCategory::BackgroundScore) return Find(worldSoundData->bgClips, id);
    if (category == SoundCategory::UI) return Find(worldSoundData->uiClips, id);
    return category == SoundCategory::SFX ? Find(worldSoundData->sfxClips, id) : nullptr;
}

std::vector<Ref<AudioSource>> SoundHandler::SourcesOf(SoundCategory category) const {
    std::vector<Ref<AudioSource>> sources;
    for (const SourceReferences& entry : audioSources) {
        if (entry.category == category && entry.source) sources.push_back(entry.source);
    }
    return sources;
}

void SoundHandler::PlayEffect(SoundCategory category, int id) {
    const auto clip = ClipOf(category, id);
    if (!clip || !isSoundOn) return;
    for (const auto& source : SourcesOf(category)) {
        PlayOn(*source, clip, source->loop, source->volume);
    }
}

// Flips the switch for later effects and mutes the UI and SFX sources to match. Music and kitchen
// sources are left as they are.
void SoundHandler::SwitchSound() {
    isSoundOn = !isSoundOn;
    Log::Debug("Sound", Format("Switching Sound for {0} Auidos", audioSources.size()));
    for (const SoundCategory category : {SoundCategory::UI, SoundCategory::SFX}) {
        for (const auto& source : SourcesOf(category)) source->mute = !isSoundOn;
    }
}

void SoundHandler::Play(SoundCategory category, int id, bool loop, float volume) {
    const auto clip = ClipOf(category, id);
    if (!clip) return;
    for (const auto& source : SourcesOf(category)) {
        // Music ignores the `volume` argument and keeps the level set on its source; `loop` still
        // applies.
        const bool keepsVolume = category == SoundCategory::BackgroundScore;
        PlayOn(*source, clip, loop, keepsVolume ? source->volume : volume);
    }
}

}  // namespace corvane::ui
