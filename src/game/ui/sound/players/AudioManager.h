#pragma once

#include <set>

#include "game/ui/sound/players/AudioPlayer.h"

namespace corvane::ui {

/// Gives each sound a player of its own and a number to steer it by, for features that bring their
/// own sounds. A number that no live player has is ignored.
class AudioManager : public SceneSingleton<AudioManager> {
    COMPONENT(AudioManager, SceneSingleton, playerTemplate)

public:
    static constexpr std::uint8_t kEffects = 0;
    static constexpr std::uint8_t kMusic = 1;
    static constexpr std::int64_t kNothingPlayed = -1;

    std::int64_t Play(const SoundInfo* info, std::uint8_t audioType);
    void ResumeSound(std::int64_t id) { Tell(id, &AudioPlayer::Resume); }

    /// Holds for the players of this type, now and to come.
    void SetAudioMuteOption(std::uint8_t audioType, bool isMute);
    bool IsAudioMuteForAudioType(std::uint8_t type) const { return mutedTypes.contains(type); }

    Ref<AudioPlayer> Find(std::int64_t id) const;

private:
    using Command = void (AudioPlayer::*)();

    std::vector<Ref<AudioPlayer>> Players() const { return GetComponentsInChildren<AudioPlayer>(); }
    void Tell(std::int64_t id, Command command);

    Template<AudioPlayer> playerTemplate;
    std::set<std::uint8_t> mutedTypes;
    std::int64_t lastId = 0;
};

}  // namespace corvane::ui
