#pragma once

#include <memory>

#include "../Bake.h"
#include "engine/render/Bitmap.h"

namespace corvane::bake {

/// Writes pictures into an MP4 file. Every step throws if it fails.
class VideoEncoder {
public:
    VideoEncoder(const Path& file, int width, int height, int framesPerSecond);
    ~VideoEncoder();

    void Add(const engine::Bitmap& picture);
    void Finish();

private:
    struct Streams;

    void WritePackets();

    std::unique_ptr<Streams> streams;
};

}  // namespace corvane::bake
