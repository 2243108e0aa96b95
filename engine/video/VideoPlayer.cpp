/*
 * Plays a video by moving a clock on game time and letting the decoder catch up with it. Load
 * opens the file and sizes the picture, Play and Update set the clock and call ShowDue, and
 * ShowDue decodes into the picture and puts it on the raw image. Update then compares the clock
 * with EndTime and either wraps it or stops. Headless, ShowDue returns at once and the clock alone
 * carries play to its end. Unload also runs first in each Load, so a failed load leaves the player
 * empty.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/res/ResourcePath.h"
#include "engine/res/Resources.h"

#include <cmath>
#include <limits>

namespace engine {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

Ref<RawImage> VideoPlayer::Target() const {
    if (target) return target;
    return Owner().GetComponent<RawImage>();
}

bool VideoPlayer::Load(std::string_view pathView) {
    const std::string path(pathView);  // pathView may be videoPath itself, which changes below
    Unload();
    videoPath = path;
    pathTried_ = true;
    const Renderer* renderer = Renderer::Current();
    const bool decode = renderer != nullptr && renderer->DrawsPixels();
    // The decoder opens the file the resource loader checked, never the name again. Refused paths are logged by the
    // resource loader; a missing file is ours to report.
    bool opened = false;
    std::string error;
    if (!Resources::UseCheckedFile(
            path, {""}, [&](const std::filesystem::path& file) { opened = decoder_.Open(file, decode, error); })) {
        if (ResourcePathProblem(path).empty())
            Log::Error("video: [{}] is no file under the assets root, loading nothing", PrintablePath(path));
        return false;
    }
    if (!opened) {
        Log::Error("video: [{}] can not be played, {}; loading nothing", PrintablePath(path), error);
        return false;
    }
    info_ = decoder_.Info();
    if (!decode && info_.length <= 0)
        Log::Warning("video: [{}] does not say how long it is; it plays until stopped", PrintablePath(path));
    // A video of the size of the last one reuses its picture.
    if (decode && (!picture_ || picture_->Width() != info_.width || picture_->Height() != info_.height))
        picture_ = std::make_shared<Texture2D>(info_.width, info_.height);
    loadedPath_ = path;
    loaded_ = true;
    atStart_ = true;
    clock_ = 0;
    if (playOnLoad && IsActiveAndEnabled()) Play();
    return true;
}

void VideoPlayer::Unload() {
    Stop();
    decoder_.Close();
    info_ = {};
    loaded_ = false;
    loadedPath_.clear();
    // The old texture goes back only while the image still shows this picture, so a texture set by
    // other code meanwhile stays.
    if (shownOn_ && shownOn_->texture == picture_) shownOn_->texture = previous_;
    shownOn_ = {};
    previous_.reset();
}

void VideoPlayer::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("video: [{}] is switched off and can not play", Owner().Name());
        return;
    }
    if (!loaded_) {
        Log::Warning("video: [{}] has no video loaded to play", Owner().Name());
        return;
    }
    // Right after a load or a rewind nothing has been decoded, so no seek is needed. A failed
    // rewind has already unloaded the video.
    if (!atStart_ && !Rewind()) return;
    clock_ = 0;
    playing_ = true;
    ShowDue();
}

void VideoPlayer::Stop() {
    playing_ = false;
    clock_ = 0;
}

bool VideoPlayer::Rewind() {
    atStart_ = true;
    if (!decoder_.Decoding()) return true;
    std::string error;
    if (decoder_.Rewind(error)) return true;
    Log::Error("video: [{}] can not be played again, {}; unloading it", PrintablePath(loadedPath_), error);
    Unload();
    return false;
}

void VideoPlayer::ShowDue() {
    if (!decoder_.Decoding()) return;
    atStart_ = false;
    if (!decoder_.AdvanceTo(clock_, picture_->EditPixels())) return;
    picture_->Apply();
    Ref<RawImage> image = Target();
    // Leaving here when the picture is already up keeps previous_ from being overwritten with the
    // picture itself.
    if (!image || image->texture == picture_) return;
    if (shownOn_ && shownOn_ != image && shownOn_->texture == picture_) shownOn_->texture = previous_;
    previous_ = image->texture;
    image->texture = picture_;
    shownOn_ = image;
}

double VideoPlayer::EndTime() const {
    double end = info_.length > 0 ? info_.length : std::numeric_limits<double>::infinity();
    if (decoder_.Decoding() && decoder_.Exhausted()) {
        // The data ended: the last frame shows for one frame's time (at least until now when the rate is unknown).
        const double frame = info_.frameRate > 0 ? 1.0 / info_.frameRate : 0;
        // With a length of 10, 25 frames a second and data ending at a frame of 3.96, play ends at
        // 3.96 + 0.04 = 4 seconds.
        end = std::min(end, std::max(0.0, decoder_.LastFrameTime()) + frame);
    }
    return end;
}

void VideoPlayer::Update() {
    if (!playing_) return;
    clock_ += engine::Time::DeltaTime();
    ShowDue();
    if (!playing_) return;
    const double end = EndTime();
    if (clock_ < end) return;
    if (loop && end > 0) {
        // The overshoot carries into the next round: with an end of 4, a clock of 4.1 becomes 0.1
        // and one of 9 becomes 1. The end > 0 test above keeps a zero divisor from fmod.
        clock_ = std::fmod(clock_ - end, end);
        if (Rewind()) ShowDue();
    } else {
        playing_ = false;
        clock_ = end;
    }
    // Raised last, so what a handler does with Play, Stop or Load is not overwritten here.
    onEnd.Raise();
}

void VideoPlayer::OnEnable() {
    // Load sets pathTried_ even when it fails, so a bad path is tried once and not at every
    // switch-on.
    if (!pathTried_ && !loaded_ && !videoPath.empty()) {
        Load(videoPath);  // plays when playOnLoad
        return;
    }
    if (loaded_ && playOnLoad) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::OnDestroy() { Unload(); }

}  // namespace engine
