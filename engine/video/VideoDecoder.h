#pragma once

#include "engine/render/PixelBuffer.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// What a video file's container says of it.
struct VideoInfo {
    double length = 0;     // seconds; 0 when the container does not say
    double frameRate = 0;  // frames a second; 0 when the container does not say
    int width = 0;         // pixels of the picture; 0 when not decoding and the container does not say
    int height = 0;
};

// One video file read through FFmpeg (libavformat, libavcodec, libswscale): the first video stream of the file,
// decoded on the calling thread (no decoder threads) into an RGBA picture.
// - Open with decode false reads the container's header only (length, rate, size) and keeps nothing open: what a
//   run without a picture to show needs.
// - A steady AdvanceTo allocates nothing of its own: the packet, the two frames and the scaler are made once at
//   Open and reused (FFmpeg's demuxer still fills each packet from its own buffers).
// - Main thread only.
class VideoDecoder {
public:
    // Pictures larger than this on either side are refused: a damaged or hostile header must not make us allocate
    // gigabytes.
    static constexpr int kMaxSide = 4096;

    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens file (a local file only: no protocol beyond "file" is allowed). False, with why in error, when it can
    // not be opened, has no video stream, a picture size of 0 (decoding) or above kMaxSide, (decode true) no decoder for its codec; the
    // decoder is then closed.
    bool Open(const std::filesystem::path& file, bool decode, std::string& error);
    void Close();
    // True between a successful Open with decode true and Close.
    bool Decoding() const;
    // What the last successful Open read; zeros after Close.
    const VideoInfo& Info() const { return info_; }

    // Decodes forward to the last frame whose time (seconds from the first frame) is at or before seconds and
    // writes it into picture (rows bottom up, scaled to picture's size), skipping the conversion of frames passed
    // over. False, picture untouched, when no new frame became due. Usage unless decoding; picture must not be
    // empty.
    bool AdvanceTo(double seconds, PixelBuffer& picture);
    // True once the stream has given its last frame and that frame was shown (or the data ended early).
    bool Exhausted() const;
    // Seconds of the last frame shown since Open or Rewind; negative when none.
    double LastFrameTime() const;
    // Frames taken from the decoder since Open (shown or passed over).
    long FramesDecoded() const;
    // Back to the first frame. False, with why in error, when the file can not seek; the decoder is then closed.
    bool Rewind(std::string& error);

private:
    struct State;
    std::unique_ptr<State> state_;
    VideoInfo info_;
};

}  // namespace engine
