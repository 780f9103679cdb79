/*
 * Plays a video by its own clock: `Update` advances `time` and raises `finished`, while `Draw`
 * brings the decoder up to that time and shows the picture. `Prepare` must come first, as it opens
 * the file and makes a texture of the video's size.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/reflect/Serialize.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Transform.h"
#include "engine/support/Clock.h"
#include "engine/support/Log.h"
#include "engine/support/Paths.h"
#include "engine/video/VideoDecoder.h"

namespace corvane::engine {

REGISTER(VideoPlayer);

// Defined here, where `VideoDecoder` and `Texture` are complete types, as their `unique_ptr`
// members need.
VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Prepare(std::string_view fileName) {
    Stop();
    time = 0;
    decoder = VideoDecoder::Open(Paths::Baked() + "/videos/" + std::string(fileName));
    if (decoder) {
        texture = std::make_unique<Texture>(Bitmap(decoder->Width(), decoder->Height()));
    } else {
        Log::Error("Video", std::string(fileName) + " cannot be read");
    }
    Frame::Post({this, [this] { prepared(); }});
}

void VideoPlayer::Play() {
    isPlaying = true;
    if (const auto sound = GetComponent<AudioSource>()) sound->Play();
}

void VideoPlayer::Stop() {
    isPlaying = false;
    if (const auto sound = GetComponent<AudioSource>()) sound->Stop();
}

void VideoPlayer::Update() {
    if (!isPlaying) return;
    time += Clock::UnscaledDeltaTime();
    if (decoder && time < decoder->Length()) return;
    // Cleared before the event, so that a listener may start the next video from it.
    isPlaying = false;
    finished();
}

void VideoPlayer::Draw(DrawList& list) {
    if (!decoder) return;
    // The first picture is due at 0, so it shows even before `Play`. The texture is edited only
    // when the picture has changed.
    if (decoder->DecodeUpTo(time)) decoder->CopyPicture(texture->Edit());

    const Rect rect = RawObject().RawTransform().LocalRect();
    if (rect.width <= 0 || rect.height <= 0) return;
    const float shape =
        static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
    // The share of the picture that shows; the longer side is cropped evenly. A 16:9 video in a
    // square keeps 0.5625 of its width, from 0.21875 on, and its full height.
    const float width = std::min(rect.width / rect.height / shape, 1.f);
    const float height = std::min(rect.height / rect.width * shape, 1.f);
    list.AddQuad(texture.get(), rect, {(1 - width) / 2, (1 - height) / 2, width, height},
                 DrawList::kWhite, DrawList::kWhite);
}

}  // namespace corvane::engine
