/*
 * Keeps the music, sound and ad switches, and passes mute states to the audio players and to
 * signal listeners. Music and sound live in the settings record, while the ad switch lives in
 * preferences and is cached in IsAdON. Settings are applied at start, read again after a server
 * sync, and saved when focus is lost or the manager is disabled.
 */
#include "game/ui/sound/SoundChannelManager.h"

#include "engine/support/Preferences.h"
#include "game/core/ui/SoundChannel.h"
#include "game/core/ui/SoundSignals.h"
#include "game/persistence/records/Settings.h"
#include "game/persistence/sync/DataMappings.h"
#include "game/ui/sound/players/AudioManager.h"

namespace corvane::ui {

using persistence::settingsRecord;

REGISTER(SoundChannelManager);

namespace {

constexpr std::string_view kAdKey = "IsAdON";

void SavePreference(std::string_view key, bool isOn) {
    Preferences::SetString(key, isOn ? "True" : "False");
}

void TellAudioManager() {
    const auto players = AudioManager::Instance();
    // Without players nothing is told.
    if (!players) return;
    players->SetAudioMuteOption(AudioManager::kMusic, !SoundChannelManager::IsMusicON());
    players->SetAudioMuteOption(AudioManager::kEffects, !SoundChannelManager::IsSoundON());
}

}  // namespace

bool SoundChannelManager::IsMusicON() { return settingsRecord->audio.isMusicOn; }
bool SoundChannelManager::IsSoundON() { return settingsRecord->audio.isSFXOn; }

void SoundChannelManager::SetMusicON(bool isOn) {
    settingsRecord->audio.isMusicOn = isOn;
    settingsRecord.Save();
    TellAudioManager();
}

void SoundChannelManager::SetSoundON(bool isOn) {
    settingsRecord->audio.isSFXOn = isOn;
    settingsRecord.Save();
    TellAudioManager();
}

void SoundChannelManager::ApplySwitches() {
    // Losing focus mutes without touching the setting: music that is on sends true while unfocused
    // and false once focus returns.
    MuteGameMusicSignal::Get()->Invoke({!IsMusicON() || !Frame::HasFocus()});
    MuteGameSoundSignal::Get()->Invoke({!IsSoundON() || !Frame::HasFocus()});
}

void SoundChannelManager::Awake() {
    SceneSingleton::Awake();
    // Replaces the shared list with the channels under this object.
    SoundChannel::Channels() = GetComponentsInChildren<SoundChannel>();
    // Read at once: a save before the first frame must not write the default over it.
    IsAdON = Preferences::GetString(kAdKey) != "False";
}

void SoundChannelManager::OnEnable() {
    Subscribe<persistence::DidCompleteServerToLocalSync>(&SoundChannelManager::LoadSettings);
}

void SoundChannelManager::Start() {
    LoadSettings();
    ApplySwitches();
}

void SoundChannelManager::OnDisable() {
    // A duplicate must not write its own IsAdON over the one in use.
    if (!IsDuplicate()) SaveSoundSettings();
}

void SoundChannelManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SaveSoundSettings();
    ApplySwitches();
}

void SoundChannelManager::LoadSettings() {
    TellAudioManager();
    // Only an exact "False" means off, so a missing entry counts as on.
    IsAdON = Preferences::GetString(kAdKey) != "False";
}

void SoundChannelManager::SaveSoundSettings() const {
    Log::Info("Sound", "Sound Settings saved to playerPrefs");
    // Music and sound are copies here; IsMusicON and IsSoundON answer from the settings record.
    SavePreference("IsMusicON", IsMusicON());
    SavePreference("IsSoundON", IsSoundON());
    SavePreference(kAdKey, IsAdON);
}

bool IsMusicOn() { return SoundChannelManager::IsMusicON(); }

}  // namespace corvane::ui
