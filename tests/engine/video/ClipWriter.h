#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine::testing {

// Writes a tiny MP4 clip for the video tests with libavcodec's own MPEG-4 encoder (no ffmpeg tool needed):
// frames of one flat grey each, frame i of level GreyOf(i), every frame a key frame at high quality, so a decoded
// frame tells which one it is.
struct ClipShape {
    int frames = 10;
    int rate = 10;  // frames a second
    int width = 32;
    int height = 16;
    bool indexFirst = true;  // the container's index before the data ("faststart"), as the guide clips have it
};

inline int GreyOf(int frame) { return 30 + (frame % 10) * 20; }

inline void WriteClip(const std::filesystem::path& file, const ClipShape& shape) {
    auto check = [](int rc, const char* what) {
        if (rc < 0) throw std::runtime_error(std::string("clip writer: ") + what + " failed");
    };
    std::filesystem::create_directories(file.parent_path());
    av_log_set_level(AV_LOG_QUIET);  // the muxer's notes on its second pass
    AVFormatContext* out = nullptr;
    check(avformat_alloc_output_context2(&out, nullptr, "mp4", file.c_str()), "output");
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec) throw std::runtime_error("clip writer: no MPEG-4 encoder");
    AVStream* stream = avformat_new_stream(out, nullptr);
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    enc->width = shape.width;
    enc->height = shape.height;
    enc->pix_fmt = AV_PIX_FMT_YUV420P;
    enc->time_base = {1, shape.rate};
    enc->framerate = {shape.rate, 1};
    enc->gop_size = 1;
    enc->flags |= AV_CODEC_FLAG_QSCALE;
    enc->global_quality = FF_QP2LAMBDA * 2;
    if (out->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(avcodec_open2(enc, codec, nullptr), "encoder");
    check(avcodec_parameters_from_context(stream->codecpar, enc), "parameters");
    stream->time_base = enc->time_base;
    check(avio_open(&out->pb, file.c_str(), AVIO_FLAG_WRITE), "file");
    AVDictionary* options = nullptr;
    if (shape.indexFirst) av_dict_set(&options, "movflags", "faststart", 0);
    check(avformat_write_header(out, &options), "header");
    av_dict_free(&options);

    AVFrame* frame = av_frame_alloc();
    frame->format = enc->pix_fmt;
    frame->width = shape.width;
    frame->height = shape.height;
    check(av_frame_get_buffer(frame, 0), "frame");
    AVPacket* packet = av_packet_alloc();
    auto drain = [&] {
        while (avcodec_receive_packet(enc, packet) == 0) {
            packet->duration = 1;  // one frame: without it the container's length leaves the last frame out
            av_packet_rescale_ts(packet, enc->time_base, stream->time_base);
            packet->stream_index = stream->index;
            check(av_interleaved_write_frame(out, packet), "packet");
        }
    };
    for (int i = 0; i < shape.frames; ++i) {
        check(av_frame_make_writable(frame), "writable");
        // Grey: Y of the level in the studio range, no colour.
        const auto y = static_cast<std::uint8_t>(16 + GreyOf(i) * 219 / 255);
        for (int row = 0; row < shape.height; ++row)
            for (int x = 0; x < shape.width; ++x) frame->data[0][row * frame->linesize[0] + x] = y;
        for (int plane = 1; plane < 3; ++plane)
            for (int row = 0; row < shape.height / 2; ++row)
                for (int x = 0; x < shape.width / 2; ++x) frame->data[plane][row * frame->linesize[plane] + x] = 128;
        frame->pts = i;
        check(avcodec_send_frame(enc, frame), "encode");
        drain();
    }
    check(avcodec_send_frame(enc, nullptr), "flush");
    drain();
    check(av_write_trailer(out), "trailer");
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&enc);
    avio_closep(&out->pb);
    avformat_free_context(out);
}

}  // namespace engine::testing
