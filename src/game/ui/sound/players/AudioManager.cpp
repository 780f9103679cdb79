/*
 * Creates one player per sound and finds it again by searching the children, so a player that
 * destroys itself needs no clearing up here.
 */
#include "game/ui/sound/players/AudioManager.h"

namespace corvane::ui {

REGISTER(AudioManager);

std::int64_t AudioManager::Play(const SoundInfo* info, std::uint8_t audioType) {
    if (!info) return kNothingPlayed;
    const Ref<AudioPlayer> player = playerTemplate.Instantiate(this);
    // Ids count up from 1 and so never equal `kNothingPlayed`, which is -1.
    player->Setup(++lastId, *info, audioType);
    // A new player takes on its type's mute before it starts.
    IsAudioMuteForAudioType(audioType) ? player->Mute() : player->Unmute();
    player->Play();
    return lastId;
}

Ref<AudioPlayer> AudioManager::Find(std::int64_t id) const {
    for (const auto& player : Players()) {
        if (player->Id() == id) return player;
    }
    return {};
}

void AudioManager::Tell(std::int64_t id, Command command) {
    if (const auto player = Find(id)) std::invoke(command, *player);
}

void AudioManager::SetAudioMuteOption(std::uint8_t audioType, bool isMute) {
    mutedTypes.erase(audioType);
    if (isMute) mutedTypes.insert(audioType);
    for (const auto& player : Players()) {
        if (player->AudioType() == audioType) isMute ? player->Mute() : player->Unmute();
    }
}

}  // namespace corvane::ui
