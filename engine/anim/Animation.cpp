/*
 * Plays one named clip at a time as a tween: Play starts it, and completion or Stop clears the
 * name that IsPlaying checks.
 */
#include "engine/anim/Animation.h"

#include "engine/base/Log.h"
#include "engine/tween/Tweens.h"

namespace engine {

bool Animation::Play(std::string_view name) {
    const AnimationClip* clip = nullptr;
    for (const AnimationClip& c : clips)
        if (c.name == name) {
            clip = &c;
            break;
        }
    if (clip == nullptr) {
        Log::Warning("anim: [{}] has no clip [{}], playing nothing", Owner().Name(), name);
        return false;
    }
    // Stop clears playing_, so it must precede the new name; an unknown name has already returned,
    // leaving the current clip running.
    Stop();
    playing_ = clip->name;
    const double seconds = clip->length > 0 ? clip->length : 0;
    // Without a target, a tween with an empty setter just lets the seconds pass, so IsPlaying
    // still works.
    if (clip->target)
        tween_ = Tweens::LocalRotate(clip->target, clip->localEuler, seconds).SetEase(Ease::InOutSine);
    else
        tween_ = Tweens::To<float>([] { return 0.0f; }, [](float) {}, 1.0f, seconds).SetTarget(*this);
    // Killed by Stop when the component goes, so the callback never finds it gone.
    tween_.OnComplete([this] { playing_.clear(); });
    return true;
}

void Animation::Stop() {
    if (tween_ && tween_.IsActive()) tween_.Kill();
    tween_ = {};
    playing_.clear();
}

bool Animation::IsPlaying(std::string_view name) const {
    if (playing_.empty() || !tween_ || !tween_.IsActive()) return false;
    return name.empty() || playing_ == name;
}

}  // namespace engine
