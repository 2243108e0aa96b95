#pragma once

#include "engine/core/BehaviourLoop.h"
#include "engine/core/Clock.h"
#include "engine/core/CoroutineScheduler.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PrefStore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class Scene;
class SceneObject;

struct EngineOptions {
    // NOTE: in memory unless the application names a file, so that a tool or test never touches the player's data.
    PrefStoreOptions prefs{.file = {}, .inMemory = true};
    // Monotonic source of RealtimeSinceStartup and of Run's frame lengths; null: Clock::Current() at start-up.
    std::shared_ptr<Clock> clock;
    // Frame length of Advance, in seconds.
    double frameStep = 1.0 / 60.0;
};

// The frame loop and everything it drives: scenes, behaviours, coroutines, time, hooks, the preference store.
// One engine exists at a time (made by the application or the test fixture); the engine code reaches it through
// Current(). Main thread only.
//
// Order of one frame (Step):
//   1. fixed steps, as many as scaled time calls for (at most about MaximumDeltaTime's worth); each runs the Physics
//      hooks, the Triggers hooks, FixedUpdate callbacks, then routines waiting for NextFixedStep
//   2. Start of behaviours that became live before this point (and not during this frame's updates)
//   3. Update callbacks
//   4. AfterUpdate hooks (the framework's time-outs and intervals)
//   5. routines waiting for seconds or for the next frame
//   6. LateUpdate callbacks
//   7. Render hooks, then OnGUI callbacks
//   8. end of frame: routines waiting for EndOfFrame, EndOfFrame hooks, deferred destroys, the steps of pending
//      asynchronous loads, a preference-store commit when something changed
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    // Shuts down when Quit has not (OnApplicationQuit, destroy callbacks, final commit), then frees everything.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- the current engine ---
    // Usage when none exists.
    static Engine& Current();
    static bool Exists() { return current_ != nullptr; }

    // --- frames ---
    // Runs one frame of unscaledDeltaSeconds (>= 0, finite; else InvalidArgument). Usage from inside a frame or a
    // callback, and after shutdown. Never sleeps.
    void Step(double unscaledDeltaSeconds);
    // Runs frames of FrameStep() until at least seconds have passed (a partial last frame is a whole one).
    void Advance(double seconds);
    double FrameStep() const { return frameStep_; }
    // InvalidArgument unless positive and finite.
    void FrameStep(double seconds);
    // Frame cap of Run, in frames per second; 0 or less: no cap.
    int TargetFrameRate() const { return targetFrameRate_; }
    void TargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    // Runs frames of real length, sleeping to the frame cap, until Quit; then shuts down.
    void Run();
    bool InFrame() const { return inFrame_; }

    // --- application ---
    // Shuts down: OnApplicationQuit to every enabled and active behaviour, every object destroyed with its destroy
    // callbacks, a final preference-store commit. Inside a frame, at the end of that frame. Once only.
    void Quit();
    // Quit, asking the process to end with exitStatus (the application's main returns ExitStatus). A later call
    // does not replace a non-zero status given first, so the first failure is the one reported.
    void Quit(int exitStatus);
    bool IsShutDown() const { return shutDown_; }
    // 0 unless a Quit gave another status.
    int ExitStatus() const { return exitStatus_; }
    // OnApplicationPause / OnApplicationFocus to every enabled and active behaviour.
    void ApplicationPause(bool paused);
    void ApplicationFocus(bool focused);

    // --- hooks (see FrameHooks) ---
    HookId AddHook(HookPoint point, std::function<void()> hook) { return hooks_.Add(point, std::move(hook)); }
    bool RemoveHook(HookId id) { return hooks_.Remove(id); }

    // --- parts ---
    SceneManager& Scenes() { return *scenes_; }
    Layers& LayerNames() { return layers_; }
    BehaviourLoop& Behaviours() { return loop_; }
    CoroutineScheduler& Coroutines() { return coroutines_; }
    PrefStore& Prefs() { return *prefs_; }
    const TimeState& TimeData() const { return time_; }
    Clock& EngineClock() const { return *clock_; }

private:
    friend class Time;
    friend class Scene;
    friend class SceneManager;
    friend class SceneObject;
    friend void Destroy(const Ref<SceneObject>& object);
    friend void Destroy(const Ref<Component>& component);

    double RealtimeNow() const;
    void BeginFrame(double unscaledDelta);
    void RunFixedSteps();
    void EndFrame();
    void Shutdown();
    void Commit();
    // Behaviours of every scene that are live now, for notifications.
    void LiveBehaviours(std::vector<Behaviour*>& out);

    // --- deferred destruction and memory ---
    void RequestDestroy(Ref<Object> target) { pendingDestroy_.push_back(std::move(target)); }
    void ProcessDestroys();
    // Keeps what was destroyed until no callback can be running into it: the end of the frame.
    void Bury(std::unique_ptr<SceneObject> object);
    void Bury(std::unique_ptr<Component> component);
    void Bury(std::unique_ptr<Scene> scene);
    void FreeBuried();

    static inline Engine* current_ = nullptr;

    TimeState time_;
    std::shared_ptr<Clock> clock_;
    double frameStep_;
    int targetFrameRate_ = 0;
    int exitStatus_ = 0;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool shutDown_ = false;

    // NOTE: declaration order is teardown order in reverse: scenes (whose behaviours leave the loop and stop their
    // routines as they go) before the graveyard, both before the loop, the scheduler and the hooks.
    FrameHooks hooks_;
    BehaviourLoop loop_;
    CoroutineScheduler coroutines_{time_};
    Layers layers_;
    std::unique_ptr<PrefStore> prefs_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<Ref<Object>> destroying_;  // the batch being processed; kept for its capacity
    std::vector<std::unique_ptr<Component>> buriedComponents_;
    std::vector<std::unique_ptr<SceneObject>> buriedObjects_;
    std::vector<std::unique_ptr<Scene>> buriedScenes_;
    std::unique_ptr<SceneManager> scenes_;
};

}  // namespace engine
