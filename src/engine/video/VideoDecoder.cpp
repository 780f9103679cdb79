/*
 * Decodes videos through a table of calls from a module that is loaded at run time. The first
 * `Open` loads it, or waits for the load that `LoadInBackground` began, and the outcome is kept
 * for the rest of the run. Each decoder then owns one opened video and moves through it forwards
 * only.
 */
#include "engine/video/VideoDecoder.h"

#include <dlfcn.h>

#include <future>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/support/Log.h"
#include "engine/support/Paths.h"
#include "engine/video/codec/VideoCodec.h"

namespace corvane::engine {

namespace {

constexpr char kModule[] = "/zivoduv-video.so";

struct Module {
    void* handle = nullptr;
    std::string error;
};

Module OpenModule() {
    const std::string file = Paths::Modules() + kModule;
    // `RTLD_NOW` resolves every function here, so a missing dependency shows up as a failed load
    // and not in the middle of a video.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    return {handle, handle ? "" : dlerror()};
}

/// The module being opened on another thread; waited for, should it be needed first.
std::future<Module>& Opening() {
    static std::future<Module> opening;
    return opening;
}

// Taking the result leaves the future invalid, so this flag is what keeps `LoadInBackground` from
// starting a second load.
bool isOpened = false;

/// Loaded once, when a video is first opened.
const ZivoduvVideoCodec* LoadedCodec() {
    // A failure is kept too: after it, every `Open` returns null without another try.
    static const ZivoduvVideoCodec* const codec = []() -> const ZivoduvVideoCodec* {
        isOpened = true;
        const Module module = Opening().valid() ? Opening().get() : OpenModule();
        if (!module.handle) {
            Log::Error("Video", "The video decoder cannot be loaded: " + module.error);
            return nullptr;
        }
        using Calls = const ZivoduvVideoCodec* (*)();
        const auto calls = reinterpret_cast<Calls>(dlsym(module.handle, "ZivoduvVideoCodecCalls"));
        return calls ? calls() : nullptr;
    }();
    return codec;
}

}  // namespace

void VideoDecoder::LoadInBackground() {
    if (isOpened || Opening().valid()) return;
    Opening() = std::async(std::launch::async, OpenModule);
}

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
