#include "engine/video/VideoDecoder.h"

#include "engine/base/Failure.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <fmt/format.h>

#include <cerrno>

namespace engine {

namespace {

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg writes its own complaints about damaged data to stderr, frame by frame; the player reports one line per
// problem through the engine's log instead.
void QuietFfmpeg() {
    static const bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
    (void)quiet;
}

}  // namespace

struct VideoDecoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* next = nullptr;  // decoded, not yet due
    AVFrame* due = nullptr;   // the latest frame that became due in this advance
    int stream = -1;
    double timeBase = 0;      // seconds per stream tick
    std::int64_t start = 0;   // the stream's first tick
    double frameSeconds = 0;  // one frame, for frames without a time stamp
    bool hasNext = false;
    double nextTime = 0;
    double lastTime = -1;
    bool flushing = false;  // the end of the data was sent to the decoder
    bool drained = false;   // the decoder has given its last frame
    long decoded = 0;

    ~State() {
        sws_freeContext(scaler);
        av_frame_free(&next);
        av_frame_free(&due);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    // The next frame of the stream into `next`; false when there is none (end of data or a broken stream).
    bool Receive() {
        for (;;) {
            int rc = avcodec_receive_frame(codec, next);
            if (rc == 0) return true;
            if (rc != AVERROR(EAGAIN) || flushing) {
                drained = true;
                return false;
            }
            rc = av_read_frame(format, packet);
            if (rc < 0) {
                // The end of the file, or data that can not be read on: let the decoder give what it holds.
                avcodec_send_packet(codec, nullptr);
                flushing = true;
                continue;
            }
            // A packet the decoder refuses (damaged data) is dropped; the stream goes on with the next one.
            if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
        }
    }

    double TimeOf(const AVFrame* frame) const {
        std::int64_t ts = frame->best_effort_timestamp;
        if (ts == AV_NOPTS_VALUE) ts = frame->pts;
        if (ts == AV_NOPTS_VALUE) return lastTime < 0 ? 0 : lastTime + frameSeconds;
        return double(ts - start) * timeBase;
    }

    void Convert(const AVFrame* frame, PixelBuffer& picture) {
        scaler = sws_getCachedContext(scaler, frame->width, frame->height, AVPixelFormat(frame->format), picture.width,
                                      picture.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) return;  // a pixel format swscale does not know: the picture keeps the last frame
        // Written from the last row up with a negative stride: the picture's rows run bottom to top.
        const int stride = picture.width * 4;
        std::uint8_t* last =
            reinterpret_cast<std::uint8_t*>(picture.pixels.data()) + std::ptrdiff_t(picture.height - 1) * stride;
        std::uint8_t* planes[4] = {last, nullptr, nullptr, nullptr};
        int strides[4] = {-stride, 0, 0, 0};
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
    }
};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Open(const std::filesystem::path& file, bool decode, std::string& error) {
    Close();
    QuietFfmpeg();
    auto state = std::make_unique<State>();
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int rc = avformat_open_input(&state->format, file.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (rc < 0) {
        error = fmt::format("not a video file FFmpeg can read: {}", ErrorText(rc));
        return false;
    }
    if (decode && (rc = avformat_find_stream_info(state->format, nullptr)) < 0) {
        error = fmt::format("its streams can not be read: {}", ErrorText(rc));
        return false;
    }
    const int index = av_find_best_stream(state->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) {
        error = "it holds no video stream";
        return false;
    }
    AVStream* stream = state->format->streams[index];
    const AVCodecParameters* parameters = stream->codecpar;
    VideoInfo info;
    info.width = parameters->width;
    info.height = parameters->height;
    // Without decoding the size may be unknown (0): some codecs keep it in their own headers.
    const bool sizeKnown = info.width > 0 && info.height > 0;
    if ((decode && !sizeKnown) || info.width > kMaxSide || info.height > kMaxSide) {
        error = fmt::format("its picture size [{} x {}] is not 1 to {} a side", info.width, info.height, kMaxSide);
        return false;
    }
    const AVRational rate = av_guess_frame_rate(state->format, stream, nullptr);
    if (rate.num > 0 && rate.den > 0) info.frameRate = av_q2d(rate);
    state->timeBase = av_q2d(stream->time_base);
    if (state->format->duration != AV_NOPTS_VALUE && state->format->duration > 0)
        info.length = double(state->format->duration) / AV_TIME_BASE;
    else if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        info.length = double(stream->duration) * state->timeBase;
    if (!decode) {
        info_ = info;
        return true;  // the state goes, closing the file
    }

    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (!codec) {
        error = fmt::format("there is no decoder for its codec [{}]", avcodec_get_name(parameters->codec_id));
        return false;
    }
    state->codec = avcodec_alloc_context3(codec);
    if (!state->codec || avcodec_parameters_to_context(state->codec, parameters) < 0) {
        error = "its decoder can not be set up";
        return false;
    }
    state->codec->thread_count = 1;  // the engine runs on one thread; decoding a small clip needs no more
    if ((rc = avcodec_open2(state->codec, codec, nullptr)) < 0) {
        error = fmt::format("its decoder can not be opened: {}", ErrorText(rc));
        return false;
    }
    for (unsigned i = 0; i < state->format->nb_streams; ++i)
        if (int(i) != index) state->format->streams[i]->discard = AVDISCARD_ALL;
    state->packet = av_packet_alloc();
    state->next = av_frame_alloc();
    state->due = av_frame_alloc();
    if (!state->packet || !state->next || !state->due) {
        error = "out of memory";
        return false;
    }
    state->stream = index;
    state->start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    state->frameSeconds = info.frameRate > 0 ? 1.0 / info.frameRate : 0;
    state_ = std::move(state);
    info_ = info;
    return true;
}

void VideoDecoder::Close() {
    state_.reset();
    info_ = {};
}

bool VideoDecoder::Decoding() const { return state_ != nullptr; }

bool VideoDecoder::AdvanceTo(double seconds, PixelBuffer& picture) {
    if (!state_) throw Usage("video: AdvanceTo on a decoder that is not decoding");
    if (picture.Empty()) throw InvalidArgument("video: AdvanceTo into an empty picture");
    State& s = *state_;
    bool any = false;
    for (;;) {
        if (!s.hasNext) {
            if (s.drained || !s.Receive()) break;
            s.hasNext = true;
            s.nextTime = s.TimeOf(s.next);
            ++s.decoded;
        }
        if (s.nextTime > seconds + 1e-9) break;
        av_frame_unref(s.due);
        av_frame_move_ref(s.due, s.next);
        s.hasNext = false;
        s.lastTime = s.nextTime;
        any = true;
    }
    if (any) {
        s.Convert(s.due, picture);
        av_frame_unref(s.due);
    }
    return any;
}

bool VideoDecoder::Exhausted() const { return !state_ || (state_->drained && !state_->hasNext); }

double VideoDecoder::LastFrameTime() const { return state_ ? state_->lastTime : -1; }

long VideoDecoder::FramesDecoded() const { return state_ ? state_->decoded : 0; }

bool VideoDecoder::Rewind(std::string& error) {
    if (!state_) throw Usage("video: Rewind on a decoder that is not decoding");
    State& s = *state_;
    const int rc = av_seek_frame(s.format, s.stream, s.start, AVSEEK_FLAG_BACKWARD);
    if (rc < 0) {
        error = fmt::format("it can not go back to its start: {}", ErrorText(rc));
        Close();
        return false;
    }
    avcodec_flush_buffers(s.codec);
    av_frame_unref(s.next);
    s.hasNext = false;
    s.lastTime = -1;
    s.flushing = false;
    s.drained = false;
    return true;
}

}  // namespace engine
