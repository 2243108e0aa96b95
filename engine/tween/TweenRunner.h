#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Engine;
class Object;

namespace tween_detail {
class TweenCore;
}

// Plays the top-level tweens of one engine: made with the engine's first tween, it hooks itself into the frame
// after the update callbacks, and goes with the engine (the hook owns it).
class TweenRunner {
public:
    // The runner of the current engine, made on first use; Usage when there is no engine.
    static TweenRunner& Current();

    explicit TweenRunner(Engine& engine) : engine_(&engine) {}
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Starts playing tween from the next frame on.
    void Add(std::shared_ptr<tween_detail::TweenCore> tween);
    // Kills the tweens of target, top-level and nested; returns how many.
    int Kill(const Object& target, bool complete);
    // Top-level tweens that have not ended.
    std::size_t ActiveCount() const;

private:
    // One frame: moves every top-level tween by the frame's scaled time, in order of making.
    void Update();

    static inline std::weak_ptr<TweenRunner> current_;

    Engine* engine_;  // identity of the engine this runner belongs to; never dereferenced after it went
    std::vector<std::shared_ptr<tween_detail::TweenCore>> tweens_;  // in order of making
    bool updating_ = false;
};

}  // namespace engine
