#pragma once

#include <memory>
#include <string>

struct ZivoduvVideoCodec;

namespace corvane::engine {

struct Bitmap;

/// Reads the pictures of a video file in order.
class VideoDecoder {
public:
    /// Starts loading what decodes videos on another thread, for a video that opens soon, so that
    /// opening it does not hold a frame.
    static void LoadInBackground();
    /// Null if the file is missing or holds no video.
    static std::unique_ptr<VideoDecoder> Open(const std::string& path);
    VideoDecoder(const VideoDecoder&) = delete;
    ~VideoDecoder();

    int Width() const;
    int Height() const;
    double Length() const;
    /// Moves on to the picture of this moment; false if that is still the last one.
    bool DecodeUpTo(double seconds);
    void CopyPicture(Bitmap& target);

private:
    VideoDecoder(const ZivoduvVideoCodec* codec, void* video);

    const ZivoduvVideoCodec* codec;
    void* video;
    double nextPictureTime = 0;
};

}  // namespace corvane::engine
