/*
 * Encodes 32-bit pictures as MPEG-4 in an MP4 container with the FFmpeg libraries. The constructor
 * opens the codec, then the file and its header; `Add` converts each picture into one reused frame
 * and writes the packets that are ready. `Finish` must come last and once, since the encoder takes
 * no more frames after it.
 */
#include "VideoEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace corvane::bake {

namespace {

/// From 1, the finest, to 31.
constexpr int kQuantizer = 2;

void Require(int result) {
    if (result >= 0) return;
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(result, reason, sizeof reason);
    throw std::runtime_error(std::string("A video cannot be encoded: ") + reason);
}

}  // namespace

// Also cleans up when the constructor throws halfway: the members start out null or allocated, and
// the free functions accept null. After `Finish` the closed `pb` is null, so it is not closed
// twice.
struct VideoEncoder::Streams {
    ~Streams() {
        sws_freeContext(converter);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        if (file) avio_closep(&file->pb);
        avformat_free_context(file);
    }

    AVFormatContext* file = nullptr;
    AVStream* video = nullptr;
    AVCodecContext* codec = avcodec_alloc_context3(avcodec_find_encoder(AV_CODEC_ID_MPEG4));
    SwsContext* converter = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
};

VideoEncoder::VideoEncoder(const Path& file, int width, int height, int framesPerSecond)
    : streams(std::make_unique<Streams>()) {
    AVCodecContext& codec = *streams->codec;
    AVFrame& frame = *streams->frame;
    frame.width = codec.width = width;
    frame.height = codec.height = height;
    frame.format = codec.pix_fmt = AV_PIX_FMT_YUV420P;
    frame.quality = codec.global_quality = kQuantizer * FF_QP2LAMBDA;
    frame.pts = 0;
    codec.time_base = {1, framesPerSecond};
    // The first flag holds the quantizer fixed instead of aiming at a bit rate. The second puts
    // the codec's headers in its context, where MP4 needs them; both must be set before the codec
    // is opened.
    codec.flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_GLOBAL_HEADER;
    Require(avcodec_open2(&codec, codec.codec, nullptr));
    Require(av_frame_get_buffer(&frame, 0));
    streams->converter = sws_getContext(width, height, AV_PIX_FMT_RGB32, width, height,
                                        codec.pix_fmt, SWS_BILINEAR, nullptr, nullptr, nullptr);

    // The format is named outright, so the file's extension does not matter.
    Require(avformat_alloc_output_context2(&streams->file, nullptr, "mp4", nullptr));
    streams->video = avformat_new_stream(streams->file, nullptr);
    streams->video->time_base = codec.time_base;
    Require(avcodec_parameters_from_context(streams->video->codecpar, &codec));
    // The prefix keeps FFmpeg from taking a colon in the path for the end of a protocol name.
    Require(avio_open(&streams->file->pb, ("file:" + file.string()).c_str(), AVIO_FLAG_WRITE));
    Require(avformat_write_header(streams->file, nullptr));
}

VideoEncoder::~VideoEncoder() = default;

void VideoEncoder::Add(const engine::Bitmap& picture) {
    AVFrame& frame = *streams->frame;
    // The encoder may still hold the last picture's buffer; this gives the frame a new one in that
    // case, so that picture is not overwritten.
    Require(av_frame_make_writable(&frame));
    const std::uint8_t* planes[4] = {reinterpret_cast<const std::uint8_t*>(picture.pixels.data())};
    const int strides[4] = {picture.width * 4};
    sws_scale(streams->converter, planes, strides, 0, picture.height, frame.data, frame.linesize);
    Require(avcodec_send_frame(streams->codec, &frame));
    // Counts in frames: at 30 a second, 45 is 1.5 seconds.
    ++frame.pts;
    WritePackets();
}

void VideoEncoder::Finish() {
    // A null frame tells the encoder to give up the packets it has held back.
    Require(avcodec_send_frame(streams->codec, nullptr));
    WritePackets();
    Require(av_write_trailer(streams->file));
    Require(avio_closep(&streams->file->pb));
}

void VideoEncoder::WritePackets() {
    while (avcodec_receive_packet(streams->codec, streams->packet) == 0) {
        streams->packet->duration = 1;
        // Writing the header may change the stream's time base. From 1/30 to 1/15360, for example,
        // a duration of 1 becomes 512, so it has to be set before this.
        av_packet_rescale_ts(streams->packet, streams->codec->time_base, streams->video->time_base);
        Require(av_interleaved_write_frame(streams->file, streams->packet));
    }
}

}  // namespace corvane::bake
