#include "engine/video/VideoDecoder.h"

#include <dlfcn.h>

#include "engine/render/Bitmap.h"
#include "engine/support/Log.h"
#include "engine/support/Paths.h"
#include "engine/video/codec/VideoCodec.h"

namespace corvane::engine {

namespace {

constexpr char kModule[] = "/zivoduv-video.so";

/// Loaded once, when a video is first opened.
const ZivoduvVideoCodec* LoadedCodec() {
    static const ZivoduvVideoCodec* const codec = []() -> const ZivoduvVideoCodec* {
        const std::string file = Paths::Modules() + kModule;
        void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            Log::Error("Video", std::string("The video decoder cannot be loaded: ") + dlerror());
            return nullptr;
        }
        using Calls = const ZivoduvVideoCodec* (*)();
        const auto calls = reinterpret_cast<Calls>(dlsym(module, "ZivoduvVideoCodecCalls"));
        return calls ? calls() : nullptr;
    }();
    return codec;
}

}  // namespace

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& path) {
    const ZivoduvVideoCodec* codec = LoadedCodec();
    void* video = codec ? codec->open(path.c_str()) : nullptr;
    if (!video) return nullptr;
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(codec, video));
}

VideoDecoder::VideoDecoder(const ZivoduvVideoCodec* codec, void* video)
    : codec(codec), video(video) {}

VideoDecoder::~VideoDecoder() { codec->close(video); }

int VideoDecoder::Width() const { return codec->width(video); }
int VideoDecoder::Height() const { return codec->height(video); }
double VideoDecoder::Length() const { return codec->length(video); }

bool VideoDecoder::DecodeUpTo(double seconds) {
    bool hasMoved = false;
    while (nextPictureTime <= seconds && codec->decodeNext(video)) {
        nextPictureTime += codec->pictureSeconds(video);
        hasMoved = true;
    }
    return hasMoved;
}

void VideoDecoder::CopyPicture(Bitmap& target) {
    codec->copyPicture(video, target.pixels.data(), target.width, target.height);
}

}  // namespace corvane::engine
