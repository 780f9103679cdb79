#pragma once

#include <cstdint>

/// The calls of the video decoder, a module of its own: the video libraries take long to link, and
/// only a first launch plays the intro, so a launch leaves them out until a video is opened.
extern "C" {

struct ZivoduvVideoCodec {
    /// Null if the file is missing or holds no video.
    void* (*open)(const char* path);
    void (*close)(void* video);
    int (*width)(const void* video);
    int (*height)(const void* video);
    double (*length)(const void* video);
    double (*pictureSeconds)(const void* video);
    /// False at the end.
    bool (*decodeNext)(void* video);
    /// The last picture, scaled to fit, as 0xAARRGGBB.
    void (*copyPicture)(void* video, std::uint32_t* pixels, int width, int height);
};

const ZivoduvVideoCodec* ZivoduvVideoCodecCalls();
}
