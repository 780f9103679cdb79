/*
 * Puts each shared switch in its stored position, then has it save every change and tell the rest
 * of the game. Saving comes before the signal, so a listener that reads the setting finds the new
 * value.
 */
#include "game/ui/public/SwitchBindings.h"

#include "game/core/kitchen/KitchenSignals.h"
#include "game/core/ui/SoundSignals.h"
#include "game/persistence/records/Settings.h"
#include "game/ui/sound/SoundChannelManager.h"

namespace corvane::ui {

void BindSwitch(Toggle& toggle, bool isOn, const Action<bool>& store) {
    // Set without notice, so that showing the stored value is not taken for a change.
    toggle.SetIsOnWithoutNotify(isOn);
    toggle.onValueChanged.Add(store);
}

void BindMusicSwitch(Toggle& toggle) {
    toggle.sound = EnumName(UISoundID::ButtonClose);
    BindSwitch(toggle, SoundChannelManager::IsMusicON(), [](bool isOn) {
        SoundChannelManager::SetMusicON(isOn);
        // The signal carries mute, not on: switching music on sends false.
        MuteGameMusicSignal::Get()->Invoke({!isOn});
    });
}

void BindSoundSwitch(Toggle& toggle) {
    // It is heard after the change, and so only when it ends on.
    toggle.sound = EnumName(UISoundID::None);
    BindSwitch(toggle, SoundChannelManager::IsSoundON(), [](bool isOn) {
        SoundChannelManager::SetSoundON(isOn);
        MuteGameSoundSignal::Get()->Invoke({!isOn});
        PlaySound(UISoundID::ButtonClose);
    });
}

void BindHapticsSwitch(Toggle& toggle) {
    BindSwitch(toggle, persistence::settingsRecord->isHapticsOn, [](bool isOn) {
        persistence::settingsRecord->isHapticsOn = isOn;
        persistence::settingsRecord.Save();
        Fire(kitchen::OnHapticsUpdatedSignal{isOn});
    });
}

}  // namespace corvane::ui
