/*
 * Reads and decodes video files with FFmpeg behind a plain C table of calls, in which a video is
 * an opaque pointer. `Open` finds the best video stream and readies its decoder, `DecodeNext`
 * feeds it packets until a picture comes out, and `CopyPicture` converts the latest one to 32-bit
 * pixels. The caller must hand each opened video to `Close` once.
 */
#include "engine/video/codec/VideoCodec.h"

#include <string>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace {

struct Video {
    // Each of these calls accepts null, so a video that failed halfway through `Open` can be
    // deleted as well. `stream` belongs to `file` and is not freed by itself.
    ~Video() {
        sws_freeContext(converter);
        av_frame_free(&picture);
        av_frame_free(&incoming);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&file);
    }

    AVFormatContext* file = nullptr;
    AVStream* stream = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* converter = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* incoming = av_frame_alloc();
    AVFrame* picture = av_frame_alloc();
};

const Video& Of(const void* video) { return *static_cast<const Video*>(video); }
Video& Of(void* video) { return *static_cast<Video*>(video); }

void* Open(const char* path) {
    av_log_set_level(AV_LOG_QUIET);
    auto* video = new Video;
    const auto fail = [video] {
        delete video;
        return nullptr;
    };
    // The prefix keeps a path with a colon in it from being read as another protocol.
    if (avformat_open_input(&video->file, (std::string("file:") + path).c_str(), nullptr, nullptr) <
            0 ||
        avformat_find_stream_info(video->file, nullptr) < 0) {
        return fail();
    }
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(video->file, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (index < 0) return fail();
    video->stream = video->file->streams[index];
    video->codec = avcodec_alloc_context3(codec);
    if (avcodec_parameters_to_context(video->codec, video->stream->codecpar) < 0 ||
        avcodec_open2(video->codec, codec, nullptr) < 0 || video->stream->codecpar->width <= 0) {
        return fail();
    }
    return video;
}

void Close(void* video) { delete static_cast<Video*>(video); }
int Width(const void* video) { return Of(video).stream->codecpar->width; }
int Height(const void* video) { return Of(video).stream->codecpar->height; }
double Length(const void* video) {
    return static_cast<double>(Of(video).file->duration) / AV_TIME_BASE;
}
// Inverts the stream's frame rate: 30000/1001 gives about 0.0334 seconds, the same for every
// picture.
double PictureSeconds(const void* video) {
    return av_q2d(av_inv_q(Of(video).stream->r_frame_rate));
}

bool DecodeNext(void* opaque) {
    Video& video = Of(opaque);
    int result = 0;
    // `EAGAIN` means that the decoder needs more input before it can give a picture.
    while ((result = avcodec_receive_frame(video.codec, video.incoming)) == AVERROR(EAGAIN)) {
        if (av_read_frame(video.file, video.packet) < 0) {
            // At the end of the file, a null packet makes the decoder release the pictures that it
            // still holds back. Once they are out, receiving fails with an end code and the
            // function returns false.
            if (avcodec_send_packet(video.codec, nullptr) < 0) return false;
        } else if (video.packet->stream_index == video.stream->index) {
            avcodec_send_packet(video.codec, video.packet);
        }
        // Each read takes a new reference, also for packets of other streams such as sound, so it
        // is dropped in every round.
        av_packet_unref(video.packet);
    }
    if (result < 0) return false;
    // Receiving clears its target even when it fails. Decoding into `incoming` and swapping on
    // success keeps the last picture intact at the end of the video.
    std::swap(video.picture, video.incoming);
    return true;
}

void CopyPicture(void* opaque, std::uint32_t* pixels, int width, int height) {
    Video& video = Of(opaque);
    const AVFrame& picture = *video.picture;
    // Reuses the converter while sizes and format stay the same, and replaces it otherwise.
    video.converter = sws_getCachedContext(
        video.converter, picture.width, picture.height, static_cast<AVPixelFormat>(picture.format),
        width, height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!video.converter) return;
    std::uint8_t* planes[4] = {reinterpret_cast<std::uint8_t*>(pixels)};
    // Bytes per row, at four per pixel; `pixels` must have room for `width * height` entries.
    const int strides[4] = {width * 4};
    sws_scale(video.converter, picture.data, picture.linesize, 0, picture.height, planes, strides);
}

}  // namespace

// C linkage keeps the name unmangled, so that `dlsym` can find it by its plain text.
extern "C" const ZivoduvVideoCodec* ZivoduvVideoCodecCalls() {
    // The entries must follow the order of the struct's fields.
    static const ZivoduvVideoCodec calls{Open,   Close,          Width,      Height,
                                         Length, PictureSeconds, DecodeNext, CopyPicture};
    return &calls;
}
