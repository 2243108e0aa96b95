/*
 * Drives the game frame by frame and decides when destroyed things are freed. Step moves the
 * clocks on, then lets the loop, the hooks and the coroutines run in a fixed order; Run and
 * Advance only choose how long each step is. A deferred destroy waits in pendingDestroy_, is
 * carried out at the end of a frame, and what gets buried stays in memory until FreeBuried runs
 * outside frames and callbacks. Two flags steer this: inFrame_ postpones Quit and freeing, and
 * shutDown_ makes Shutdown run once and ends both loops.
 */
#include "engine/core/Engine.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CallbackScope.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <thread>

namespace engine {
namespace {

bool FiniteNonNegative(double seconds) { return std::isfinite(seconds) && seconds >= 0; }

// Clears a flag however the scope is left, so that an engine fault inside a frame does not wedge the next one.
class FlagScope {
public:
    // Leaving the scope writes false, not the earlier value, so scopes on one flag must not nest;
    // Step's own check of inFrame_ ensures that.
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }

private:
    bool& flag_;
};

}  // namespace

// ==== life ====

Engine::Engine(EngineOptions options)
    : clock_(options.clock ? std::move(options.clock) : Clock::Current()), frameStep_(options.frameStep) {
    if (current_ != nullptr) throw Usage("engine: an engine exists already; only one may exist at a time");
    if (!(std::isfinite(frameStep_) && frameStep_ > 0))
        throw InvalidArgument(fmt::format("engine: frame step [{}] is not a positive number of seconds", frameStep_));
    prefs_ = PrefStore::Open(options.prefs);
    time_.realtimeOrigin = RealtimeNow();
    scenes_ = std::make_unique<SceneManager>();
    // Set last: when the constructor throws, the destructor does not run, and current_ would be
    // left pointing at a dead engine.
    current_ = this;
}

Engine::~Engine() {
    if (!shutDown_) Shutdown();
    // Objects made after shutdown go too, with their callbacks.
    scenes_->DestroyAll();
    pendingDestroy_.clear();
    FreeBuried();
    // Runs between two FreeBuried calls, so that anything buried while the scenes go is freed too.
    // current_ is cleared only afterwards, which keeps Current() usable during the teardown.
    scenes_.reset();
    FreeBuried();
    current_ = nullptr;
}

Engine& Engine::Current() {
    if (current_ == nullptr) throw Usage("engine: no engine exists (the application or the test fixture makes one)");
    return *current_;
}

double Engine::RealtimeNow() const { return std::chrono::duration<double>(clock_->MonotonicNow()).count(); }

// ==== frames ====

void Engine::FrameStep(double seconds) {
    if (!(std::isfinite(seconds) && seconds > 0))
        throw InvalidArgument(fmt::format("engine: frame step [{}] is not a positive number of seconds", seconds));
    frameStep_ = seconds;
}

void Engine::Step(double unscaledDeltaSeconds) {
    if (!FiniteNonNegative(unscaledDeltaSeconds))
        throw InvalidArgument(fmt::format("engine: frame length [{}] is not a finite, non-negative number of seconds",
                                          unscaledDeltaSeconds));
    if (inFrame_ || CallbackScope::Inside()) throw Usage("engine: Step from inside a frame or a callback");
    if (shutDown_) throw Usage("engine: Step after shutdown");
    {
        FlagScope frame(inFrame_);
        BeginFrame(unscaledDeltaSeconds);
        RunFixedSteps();
        loop_.RunStarts();
        loop_.RunUpdate();
        hooks_.Run(HookPoint::AfterUpdate);
        coroutines_.ResumeFrame();
        loop_.RunLateUpdate();
        hooks_.Run(HookPoint::Render);
        loop_.RunOnGUI();
        EndFrame();
    }
    // Must come after the FlagScope has closed, because FreeBuried returns at once while inFrame_
    // is set.
    if (quitRequested_) Shutdown();
    FreeBuried();
}

void Engine::Advance(double seconds) {
    if (!FiniteNonNegative(seconds)) throw InvalidArgument(fmt::format("engine: Advance by [{}] seconds", seconds));
    // The tolerance keeps a whole number of frames (0.5 s at 1/60) from rounding up to one more.
    auto frames = static_cast<std::int64_t>(std::ceil(seconds / frameStep_ - 1e-9));
    // The count is fixed beforehand, but frameStep_ is read again for each frame. At 1/60, 0.51 s
    // is 30.6 steps and so runs 31 frames; 0 s runs none.
    for (std::int64_t i = 0; i < frames && !shutDown_; ++i) Step(frameStep_);
}

void Engine::Run() {
    double last = RealtimeNow();
    while (!shutDown_) {
        double frameStart = RealtimeNow();
        Step(std::max(0.0, frameStart - last));
        // Measured from start to start, so the sleep below counts towards the next frame's length.
        last = frameStart;
        if (targetFrameRate_ > 0 && !shutDown_) {
            double budget = 1.0 / targetFrameRate_;
            double spent = RealtimeNow() - frameStart;
            if (spent < budget) std::this_thread::sleep_for(std::chrono::duration<double>(budget - spent));
        }
    }
}

void Engine::BeginFrame(double unscaledDelta) {
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaledDelta;
    time_.unscaledTime += unscaledDelta;
    // The cap applies before the scale, and to scaled time only: with a maximum of 0.1 and a scale
    // of 0.5, a 2 s frame adds 0.05 to time but 2 to unscaledTime.
    time_.deltaTime = std::min(unscaledDelta, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
}

void Engine::RunFixedSteps() {
    // Both clocks are sums of many small steps; the tolerance keeps equal sums from missing a step.
    constexpr double tolerance = 1e-9;
    // The remainder carries over to later frames: with steps of 0.02 and time at 0.05, two steps
    // run, fixedTime stops at 0.04, and the next step waits until time reaches 0.06.
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + tolerance) {
        time_.fixedTime += time_.fixedDeltaTime;
        ++time_.fixedStepCount;
        time_.inFixedStep = true;
        hooks_.Run(HookPoint::Physics);
        hooks_.Run(HookPoint::Triggers);
        loop_.RunFixedUpdate();
        coroutines_.ResumeFixedStep();
        time_.inFixedStep = false;
    }
}

void Engine::EndFrame() {
    coroutines_.ResumeEndOfFrame();
    hooks_.Run(HookPoint::EndOfFrame);
    ProcessDestroys();
    scenes_->AdvanceLoads();
    Commit();
}

void Engine::Commit() {
    try {
        // A failure is logged and goes no further, so it interrupts neither the frame nor the
        // shutdown.
        if (prefs_->HasPendingChanges()) prefs_->Commit();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

// ==== application ====

void Engine::Quit() {
    if (shutDown_) return;
    if (inFrame_) {
        quitRequested_ = true;
        return;
    }
    Shutdown();
}

void Engine::Quit(int exitStatus) {
    // Zero counts as not given: Quit(0), Quit(3), Quit(5) within one frame leaves 3. Once Shutdown
    // has begun, the status no longer changes.
    if (!shutDown_ && exitStatus_ == 0) exitStatus_ = exitStatus;
    Quit();
}

void Engine::Shutdown() {
    if (shutDown_) return;
    // Set before any callback runs, so a Quit from OnApplicationQuit returns at once instead of
    // starting a second shutdown.
    shutDown_ = true;
    quitRequested_ = false;
    std::vector<Behaviour*> live;
    LiveBehaviours(live);
    // The list is a snapshot, so each behaviour is checked again: an earlier callback may have
    // destroyed or disabled it.
    for (Behaviour* b : live)
        if (!b->IsDestroyed() && b->live_) b->Call(&Behaviour::OnApplicationQuit);
    scenes_->DestroyAll();
    pendingDestroy_.clear();
    // Comes after the destroy callbacks so that preferences they change are still saved.
    Commit();
}

// Appends to out without clearing it. Callers gather first and call afterwards, so callbacks can
// change roots and components without disturbing these loops.
void Engine::LiveBehaviours(std::vector<Behaviour*>& out) {
    std::vector<SceneObject*> objects;
    for (Scene* scene : {&scenes_->ActiveScene(), &scenes_->Persistent()})
        for (const auto& root : scene->roots_) root->CollectSubtree(objects);
    for (SceneObject* o : objects)
        for (const auto& c : o->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b != nullptr && b->live_) out.push_back(b);
}

void Engine::ApplicationPause(bool paused) {
    std::vector<Behaviour*> live;
    LiveBehaviours(live);
    for (Behaviour* b : live)
        if (!b->IsDestroyed() && b->live_) b->Call(&Behaviour::OnApplicationPause, paused);
}

void Engine::ApplicationFocus(bool focused) {
    std::vector<Behaviour*> live;
    LiveBehaviours(live);
    for (Behaviour* b : live)
        if (!b->IsDestroyed() && b->live_) b->Call(&Behaviour::OnApplicationFocus, focused);
}

// ==== destruction ====

void Engine::ProcessDestroys() {
    // Destroys asked for by these callbacks wait for the next frame's end, so that this pass always ends.
    destroying_.swap(pendingDestroy_);
    for (const Ref<Object>& ref : destroying_) {
        Object* target = ref.Target();
        // An earlier entry of the batch may already have taken this target, as when one object was
        // requested twice.
        if (target == nullptr) continue;
        if (auto* object = dynamic_cast<SceneObject*>(target))
            object->DestroyTree();
        else if (auto* component = dynamic_cast<Component*>(target))
            component->Owner().DestroyComponent(*component);
    }
    destroying_.clear();
}

void Engine::Bury(std::unique_ptr<SceneObject> object) {
    if (object) buriedObjects_.push_back(std::move(object));
}

void Engine::Bury(std::unique_ptr<Component> component) {
    if (component) buriedComponents_.push_back(std::move(component));
}

void Engine::Bury(std::unique_ptr<Scene> scene) {
    if (scene) buriedScenes_.push_back(std::move(scene));
}

void Engine::FreeBuried() {
    if (CallbackScope::Inside() || inFrame_) return;
    // Destructors may not bury more, but loop in case one day they do.
    while (!buriedComponents_.empty() || !buriedObjects_.empty() || !buriedScenes_.empty()) {
        // Moved into locals so that a destructor which buries something adds to the emptied
        // members, not to a vector being destroyed. The locals die at the end of the pass in
        // reverse order: scenes, objects, then components.
        auto components = std::move(buriedComponents_);
        auto objects = std::move(buriedObjects_);
        auto scenes = std::move(buriedScenes_);
        buriedComponents_.clear();
        buriedObjects_.clear();
        buriedScenes_.clear();
    }
}

}  // namespace engine
