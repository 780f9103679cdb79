/*
 * Plays clips on a shared list of channels that grows on demand. The static calls pick channels by
 * one of two names: `channelGroupName` to find a free one to play on, `groupName` to pause, stop
 * or mute several together. The instance methods then drive the channel's own audio source and
 * keep `isPaused` in step.
 */
#include "game/core/ui/SoundChannel.h"

namespace corvane::ui {

REGISTER(SoundChannel);

namespace {

constexpr float kFadeInStart = 0.1f;
constexpr float kFadeInStep = 0.01f;
constexpr float kFadeOutStep = 0.1f;

// The member pointer says which of the two names to compare. The result is a separate list, so
// adding a channel to the shared one doesn't disturb a loop over it, and empty references are left
// out.
std::vector<Ref<SoundChannel>> ChannelsWhere(std::string SoundChannel::*field,
                                             std::string_view group) {
    std::vector<Ref<SoundChannel>> channels;
    std::ranges::copy_if(
        SoundChannel::Channels(), std::back_inserter(channels),
        [&](const auto& channel) { return channel && (*channel).*field == group; });
    return channels;
}

}  // namespace

std::vector<Ref<SoundChannel>>& SoundChannel::Channels() {
    static std::vector<Ref<SoundChannel>> channels;
    return channels;
}

Ref<SoundChannel> SoundChannel::GetAvailableChannel(std::string_view group) {
    const auto channels = ChannelsWhere(&SoundChannel::channelGroupName, group);
    for (const auto& channel : channels) {
        // Paused is tested apart from playing, so that a clip waiting to be resumed isn't
        // replaced.
        if (channel->isAvailable && !channel->IsPlaying() && !channel->isPaused) return channel;
    }
    return channels.empty() ? nullptr : CreateNewChannel(channels.front());
}

Ref<SoundChannel> SoundChannel::PlaySound(std::string_view group, Ref<AudioClip> clip, bool isLoop,
                                          bool lockChannel) {
    const Ref<SoundChannel> channel = GetAvailableChannel(group);
    if (!channel) return {};
    channel->PlaySound(clip, isLoop);
    // Keeps a locked channel out of later searches even once its clip has ended.
    channel->isAvailable = !lockChannel;
    return channel;
}

Ref<SoundChannel> SoundChannel::CreateNewChannel(Ref<SoundChannel> model) {
    const Ref<SoundChannel> channel = Instantiate(model, model->Object()->Parent());
    // Unless it is listed, the copy could neither be found for reuse nor be reached by the group
    // calls.
    Channels().push_back(channel);
    return channel;
}

void SoundChannel::PauseSound(std::string_view group, bool isPause) {
    for (const auto& channel : ChannelsWhere(&SoundChannel::groupName, group)) {
        channel->PauseSound(isPause);
    }
}

void SoundChannel::StopSound(std::string_view group) {
    for (const auto& channel : ChannelsWhere(&SoundChannel::groupName, group)) channel->StopSound();
}

void SoundChannel::MuteChannelGroup(std::string_view group, bool isMute) {
    for (const auto& channel : ChannelsWhere(&SoundChannel::groupName, group)) {
        channel->MuteChannel(isMute);
    }
}

void SoundChannel::PlaySound(Ref<AudioClip> clip, bool isLoop) {
    audioSource->clip = clip;
    audioSource->loop = isLoop;
    // A pause left set would keep the channel from counting as free after this clip ends.
    isPaused = false;
    audioSource->Play();
}

void SoundChannel::StopSound() {
    audioSource->Stop();
    audioSource->clip = nullptr;
    isPaused = false;
}

void SoundChannel::PauseSound(bool isPause) {
    isPause ? audioSource->Pause() : audioSource->UnPause();
    isPaused = isPause;
}

Routine SoundChannel::FadeIn() {
    // The volume moves once a frame, so the length depends on the frame rate: about 90 frames with
    // `maxVol` at 1, against about 10 for FadeOut.
    for (float volume = kFadeInStart; volume < maxVol; volume += kFadeInStep) {
        audioSource->volume = volume;
        co_await EndOfFrame();
    }
}

Routine SoundChannel::FadeOut() {
    for (float volume = 1; volume > 0; volume -= kFadeOutStep) {
        audioSource->volume = volume;
        co_await EndOfFrame();
    }
    // Stops the source alone; the clip stays assigned, unlike in StopSound.
    audioSource->Stop();
}

}  // namespace corvane::ui
