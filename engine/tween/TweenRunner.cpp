#include "engine/tween/TweenRunner.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <exception>

namespace engine {

TweenRunner& TweenRunner::Current() {
    Engine& engine = Engine::Current();
    if (auto runner = current_.lock(); runner && runner->engine_ == &engine) return *runner;
    // NOTE: the hook owns the runner, so the runner (and every tween's callbacks) goes with the engine's hooks;
    // the weak pointer then reads expired, and a later engine at the same address gets a runner of its own.
    auto runner = std::make_shared<TweenRunner>(engine);
    engine.AddHook(HookPoint::AfterUpdate, [runner] { runner->Update(); });
    current_ = runner;
    return *runner;
}

void TweenRunner::Add(std::shared_ptr<tween_detail::TweenCore> tween) {
    tween->createdFrame = Time::FrameCount();
    tween->delayLeft = tween->delay;
    tweens_.push_back(std::move(tween));
}

int TweenRunner::Kill(const Object& target, bool complete) {
    int count = 0;
    // A snapshot: Kill(true) runs callbacks, which may make or kill tweens.
    std::vector<std::shared_ptr<tween_detail::TweenCore>> snapshot = tweens_;
    for (const auto& tween : snapshot) {
        if (tween->parent != nullptr) continue;
        if (tween->target == &target && tween->Active()) {
            tween->Kill(complete);
            ++count;
        } else if (auto* sequence = dynamic_cast<tween_detail::SequenceCore*>(tween.get())) {
            count += sequence->KillNested(&target);
        }
    }
    return count;
}

std::size_t TweenRunner::ActiveCount() const {
    return std::size_t(std::count_if(tweens_.begin(), tweens_.end(),
                                     [](const auto& t) { return t->parent == nullptr && t->Active(); }));
}

void TweenRunner::Update() {
    if (updating_) return;
    updating_ = true;
    const std::int64_t frame = Time::FrameCount();
    const double dt = Time::DeltaTime();
    // Tweens made meanwhile are appended and wait for the next frame; the index walk never sees them moved.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<tween_detail::TweenCore> tween = tweens_[i];
        if (tween->parent != nullptr || !tween->Active() || tween->paused || tween->createdFrame == frame) continue;
        try {
            tween->Advance(dt);
        } catch (...) {
            // A getter or setter that fails would fail every frame: the tween stops here.
            Log::Exception(std::current_exception());
            tween->killed = true;
        }
    }
    std::erase_if(tweens_, [](const auto& t) { return t->parent != nullptr || !t->Active(); });
    updating_ = false;
}

}  // namespace engine
