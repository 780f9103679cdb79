/*
 * Plays screen sounds on a pool that grows when all its channels are busy. Requests come by
 * signal, while `OnControlUsed` picks an id for each control used. `PlayUISound` drops a request
 * if sound is off or the same id was already asked for in this frame.
 */
#include "game/ui/sound/handlers/UISoundHandler.h"

#include "engine/ui/Selectable.h"
#include "game/ui/sound/SoundChannelManager.h"

namespace corvane::ui {

REGISTER(UISoundHandler);

void UISoundHandler::OnEnable() {
    Subscribe(UISoundPlaySignal::Get(), &UISoundHandler::PlayUISound);
    Subscribe(MuteGameSoundSignal::Get(), &UISoundHandler::MuteUISound);
    Selectable::Used().Add(this, &UISoundHandler::OnControlUsed);
}

// Undoes the `Add` in `OnEnable`; otherwise enabling again would register the handler twice.
void UISoundHandler::OnDisable() { Selectable::Used().RemoveAll(this); }

void UISoundHandler::Check(ContentReport& report) {
    report.Require(!uISoundChannelList.empty(), "The pool needs a channel to copy");
}

void UISoundHandler::OnControlUsed(Selectable& control) {
    // A name that is no `UISoundID` falls back to the tap, while `None` keeps the control silent.
    const UISoundID id = ParseEnum<UISoundID>(control.sound).value_or(UISoundID::ButtonTap);
    if (id != UISoundID::None) PlaySound(id);
}

void UISoundHandler::PlayUISound(const UISoundSignalDetail& detail) {
    if (!SoundChannelManager::IsSoundON()) return;
    // A control and its screen may both ask for one sound; twice at once is only louder.
    const std::uint64_t thisFrame = Clock::FrameCount() + 1;
    // An id not seen before reads as 0, and the added 1 keeps frame 0 apart from that. In frame 41
    // the first request stores 42 and plays; the second finds 42 and returns.
    if (std::exchange(lastFrameOf[detail.id], thisFrame) == thisFrame) return;
    FreeChannel()->PlaySound(uISoundSO->ClipOf(detail.id), false);
}

Ref<SoundChannel> UISoundHandler::FreeChannel() {
    for (const auto& channel : uISoundChannelList) {
        if (!channel->IsPlaying()) return channel;
    }
    const Ref<SoundChannel> model = uISoundChannelList.back();
    const Ref<SoundChannel> channel = Instantiate(model, model->Object()->Parent());
    uISoundChannelList.push_back(channel);
    channel->Object()->SetName(Format("SoundChannel{0}", uISoundChannelList.size()));
    return channel;
}

void UISoundHandler::MuteUISound(const MuteSoundDetail& detail) {
    for (const auto& channel : uISoundChannelList) channel->MuteChannel(detail.isMute);
}

}  // namespace corvane::ui
