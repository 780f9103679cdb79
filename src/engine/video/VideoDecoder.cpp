#include "engine/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "engine/render/Bitmap.h"

namespace corvane::engine {

struct VideoDecoder::Streams {
    ~Streams() {
        sws_freeContext(converter);
        av_frame_free(&picture);
        av_frame_free(&incoming);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&file);
    }

    AVFormatContext* file = nullptr;
    AVStream* video = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* converter = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* incoming = av_frame_alloc();
    AVFrame* picture = av_frame_alloc();
};

VideoDecoder::VideoDecoder() : streams(std::make_unique<Streams>()) {}
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& path) {
    av_log_set_level(AV_LOG_QUIET);
    std::unique_ptr<VideoDecoder> decoder(new VideoDecoder);
    Streams& streams = *decoder->streams;
    if (avformat_open_input(&streams.file, ("file:" + path).c_str(), nullptr, nullptr) < 0 ||
        avformat_find_stream_info(streams.file, nullptr) < 0) {
        return nullptr;
    }
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(streams.file, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (index < 0) return nullptr;
    streams.video = streams.file->streams[index];
    streams.codec = avcodec_alloc_context3(codec);
    if (avcodec_parameters_to_context(streams.codec, streams.video->codecpar) < 0 ||
        avcodec_open2(streams.codec, codec, nullptr) < 0 || decoder->Width() <= 0) {
        return nullptr;
    }
    return decoder;
}

int VideoDecoder::Width() const { return streams->video->codecpar->width; }
int VideoDecoder::Height() const { return streams->video->codecpar->height; }
double VideoDecoder::Length() const {
    return static_cast<double>(streams->file->duration) / AV_TIME_BASE;
}

bool VideoDecoder::DecodeUpTo(double seconds) {
    bool hasMoved = false;
    while (nextPictureTime <= seconds && DecodeNext()) {
        nextPictureTime += av_q2d(av_inv_q(streams->video->r_frame_rate));
        hasMoved = true;
    }
    return hasMoved;
}

bool VideoDecoder::DecodeNext() {
    int result = 0;
    while ((result = avcodec_receive_frame(streams->codec, streams->incoming)) == AVERROR(EAGAIN)) {
        if (av_read_frame(streams->file, streams->packet) < 0) {
            if (avcodec_send_packet(streams->codec, nullptr) < 0) return false;
        } else if (streams->packet->stream_index == streams->video->index) {
            avcodec_send_packet(streams->codec, streams->packet);
        }
        av_packet_unref(streams->packet);
    }
    if (result < 0) return false;
    std::swap(streams->picture, streams->incoming);
    return true;
}

void VideoDecoder::CopyPicture(Bitmap& target) {
    const AVFrame& picture = *streams->picture;
    streams->converter = sws_getCachedContext(streams->converter, picture.width, picture.height,
                                              static_cast<AVPixelFormat>(picture.format),
                                              target.width, target.height, AV_PIX_FMT_RGB32,
                                              SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!streams->converter) return;
    std::uint8_t* planes[4] = {reinterpret_cast<std::uint8_t*>(target.pixels.data())};
    const int strides[4] = {target.width * 4};
    sws_scale(streams->converter, picture.data, picture.linesize, 0, picture.height, planes,
              strides);
}

}  // namespace corvane::engine
