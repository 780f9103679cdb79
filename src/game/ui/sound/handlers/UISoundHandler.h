#pragma once

#include "game/core/ui/SoundChannel.h"
#include "game/core/ui/SoundSignals.h"
#include "game/ui/sound/ClipTables.h"

namespace corvane::engine {
class Selectable;
}

namespace corvane::ui {

/// Plays the sounds of screens on a pool of channels, and gives every control its tap: the id
/// that its `sound` names, or `ButtonTap`.
class UISoundHandler : public Component {
    COMPONENT(UISoundHandler, Component, uISoundSO, uISoundChannelList)

    void OnEnable() override;
    void OnDisable() override;
    void Check(ContentReport& report) override;

    void PlayUISound(const UISoundSignalDetail& detail);
    void MuteUISound(const MuteSoundDetail& detail);
    void OnControlUsed(Selectable& control);
    Ref<SoundChannel> FreeChannel();

    Ref<UISoundSO> uISoundSO;
    std::vector<Ref<SoundChannel>> uISoundChannelList;
    std::map<UISoundID, std::uint64_t> lastFrameOf;
};

}  // namespace corvane::ui
