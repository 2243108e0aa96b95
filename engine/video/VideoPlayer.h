#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoDecoder.h"

#include <boost/describe.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture;
class Texture2D;

// Plays a video file on a raw image of the UI, frame by frame at the video's own rate, on game time (scaled time:
// a time scale of 0 holds the picture).
// - Load takes a resource path with its extension ("GuideVideo/1001.mp4"), checked as every resource path is
//   (Resources::FindFile): a path that could leave the assets root, a missing file or one FFmpeg can not read loads
//   nothing, with one error in the log; the player stays empty and usable.
// - With a renderer that draws pixels (see Renderer::DrawsPixels) the video is decoded into a picture that the
//   target raw image shows from the first frame on; otherwise (headless) nothing is decoded: only the container's
//   length is read, and the video "plays" for that long. Which of the two is decided at Load.
// - onEnd is raised each time play reaches the end of the video: its length from the container, or the end of
//   its data when that comes first (a truncated file). Without loop the player then stops and the picture keeps
//   the last frame; with loop it raises onEnd and plays on from the start. At most once a frame.
// - Play starts from the first frame (also on a playing player); Stop ends play and goes back to the start, the
//   picture keeping the frame it shows; Unload stops, closes the file and gives the raw image back the texture it
//   had before.
// - Switching the player off (disabled, or its object inactive) stops it; with playOnLoad it plays again from the
//   start each time it is switched on with a video loaded. A template's videoPath is loaded when the player is
//   first switched on.
// - The described fields are what templates give: videoPath, playOnLoad, loop and target (a raw image inside the
//   template; none: the raw image on the player's own object).
// - A steady frame allocates nothing: the picture, the decoder's frames and its scaler are reused, and a new load
//   of a video of the same size keeps the picture.
class VideoPlayer : public Behaviour {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    std::string videoPath;   // the video loaded last, or the one a template names
    bool playOnLoad = true;  // Load (and switching on) starts play
    bool loop = false;       // takes effect at the next end
    Ref<RawImage> target;    // none: the raw image on this object

    Event<> onEnd;

    // --- loading ---
    // Unloads what is loaded, then loads the video at path (see the class comment); true when it loaded.
    bool Load(std::string_view path);
    void Unload();
    bool IsLoaded() const { return loaded_; }

    // --- playing ---
    // Nothing (warning) without a video or while switched off.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Seconds from the start of the video.
    double Time() const { return clock_; }

    // --- the loaded video ---
    // Seconds by the container; 0 when it does not say (headless, such a video plays until stopped).
    double Length() const { return info_.length; }
    double FrameRate() const { return info_.frameRate; }
    int Width() const { return info_.width; }
    int Height() const { return info_.height; }
    // True when the video is decoded into Picture (a renderer draws pixels); false headless.
    bool Decoding() const { return decoder_.Decoding(); }
    // The picture frames are decoded into; none while nothing was decoded yet.
    std::shared_ptr<const Texture2D> Picture() const { return picture_; }
    // Frames taken from the decoder since the load (shown or passed over).
    long FramesDecoded() const { return decoder_.FramesDecoded(); }

    BOOST_DESCRIBE_CLASS(VideoPlayer, (Behaviour), (videoPath, playOnLoad, loop, target), (), ())

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    Ref<RawImage> Target() const;
    // Decodes up to the play clock and shows the frame due, putting the picture on the target the first time.
    void ShowDue();
    // When play reaches the end: the clip's length, the end of its data when that came first, or never.
    double EndTime() const;
    // Back to the first frame; false (error logged, video unloaded) when the file can not seek.
    bool Rewind();

    VideoDecoder decoder_;
    VideoInfo info_;
    std::string loadedPath_;
    bool loaded_ = false;
    bool pathTried_ = false;  // videoPath has been loaded once (a template's)
    bool playing_ = false;
    bool atStart_ = true;  // nothing has been decoded since the load or the last rewind
    double clock_ = 0;
    std::shared_ptr<Texture2D> picture_;
    std::shared_ptr<const Texture> previous_;  // the target's texture before the picture took its place
    Ref<RawImage> shownOn_;                    // the raw image the picture was put on
};

ENGINE_TYPE_NAME(VideoPlayer, "Engine.VideoPlayer")

}  // namespace engine
