#pragma once

// ==== Sections ====
// Events          the stage's events and the two centres that carry them
// Model           the run-wide state of the match
// Fields          the scene's references, the match's roles
// Match           set-up, opening, closing, teardown

#include "game/stage/build/Context.h"
#include "game/stage/hud/Main.h"
#include "game/stage/objects/EscapeDoor.h"
#include "game/stage/objects/Exit.h"
#include "game/stage/objects/KeyBox.h"
#include "game/stage/objects/LockDoor.h"
#include "game/stage/stage/Phase.h"
#include "framework/app/widgets/FollowCamera.h"
#include "framework/core/events/EventCenter.h"
#include "framework/core/reactive/Observable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeName.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

#include <boost/describe.hpp>

#include <memory>
#include <vector>

namespace Orvane::PlayStage {

class RoleBase;

// The scene component at the heart of a match in the play scene: holds the scene's fixed objects, the run-wide
// stage model and the stage events, runs the opening, the match rules (Stage::Ctrler) and the closing.
// - One stage at a time (Instance), set when it wakes and cleared when it is destroyed.
// - The model and the event centres live for the whole run; the stage's teardown leaves the model at its
//   defaults with no listeners and both centres empty, and ends every callback the stage owns (opening tweens,
//   the skipped opening's time-out, the closing tween and fade, the rules' subscriptions).
// - Events are synchronous: a role's exit or death runs the rules inside the role's own call, and End is raised
//   inside the change that ends the match. A match ends once.
// - Main thread only.
class Stage : public engine::Behaviour {
public:
    // ==== Events ====
    // The stage's events; their member names are the event keys.
    enum class Event { Async = 0, Init = 1, Start = 2, End = 3, Destroy = 4 };
    BOOST_DESCRIBE_NESTED_ENUM(Event, Async, Init, Start, End, Destroy)

    // A handler that takes nothing, and one that takes the stage (the stage of the loaded play scene).
    using Action = engine::Delegate<void()>;
    using StageAction = engine::Delegate<void(const engine::Ref<Stage>&)>;

    // Subscribes a handler (once: an equal handler already there is not added again). A subscription lasts until
    // the stage is destroyed or Off takes it back. For each event the handlers that take nothing run first, then
    // those that take the stage, each group in order of subscription; a failing handler is logged and the next
    // one runs.
    static void On(Event ev, Action onEvent);
    static void On(Event ev, StageAction onEvent);
    // Takes back a subscription: the handler equal to onEvent (none there: nothing happens). For a subscriber
    // that goes before the stage.
    static void Off(Event ev, const Action& onEvent);
    static void Off(Event ev, const StageAction& onEvent);
    // Calls onStage at once when a match is set up (Init has run on the current stage); otherwise runs it right
    // after the next Init (on Async).
    static void RunWithStage(StageAction onStage);
    // Empties both event centres: what a stage's teardown does, for the road home that finds no stage.
    static void ClearEvents();

    // ==== Model ====
    // The run-wide state of the match the HUD, the AI and the stage objects watch.
    class Model {
    public:
        Observable<Phase> phase{Phase::GetKey, "Stage.Model.phase"};
        Observable<int> gettedKey{-1, "Stage.Model.gettedKey"};
        Observable<int> aliveEscapers{-1, "Stage.Model.aliveEscapers"};

        // A new match on ctx's roles: GetKey, no key, every escaper standing. Listeners hear real changes only.
        void Init(const Context& ctx);
        // Every value back to its type's default, with no handlers and nobody told.
        void ClearAll();
    };

    // The match rules (StageCtrler.h): key counting, phases, end conditions. Made by Init, gone with the match.
    class Ctrler;

    // The one model of the run.
    static Model& model();
    // The stage of the loaded play scene; none when there is none.
    static engine::Ref<Stage> Instance();

    // True when the role stands inside the bounds of any of the stage's lock areas (first hit wins); false
    // without a stage.
    static bool IsInLockArea(const RoleBase& role);
    // Places a clone of the stage's trap template at pos (identity rotation) in the stage's scene; without a
    // stage or a template nothing is placed and a warning says so.
    static void SetTrap(engine::Vector3 pos);

    // ==== Fields ====
    bool skipAnime = false;  // only without the game manager (test scenes): Start on the next tick, no flight
    engine::Ref<engine::Transform> hunterPoint;
    engine::Ref<engine::Transform> escaperPoint;
    // NOTE: the trap template is any object tree until the trap component exists; SetTrap clones it whole.
    engine::Ref<engine::SceneObject> trapPfb;
    engine::Ref<UI::Main> ui;           // the stage HUD
    engine::Ref<FollowCamera> fCamera;  // its transform's parent is the camera rig the flights move
    engine::Ref<engine::Camera> mapCamera;
    std::vector<engine::Ref<KeyBox>> keyBoxes;
    std::vector<engine::Ref<LockDoor>> lockDoors;
    std::vector<engine::Ref<EscapeDoor>> escapeDoors;
    std::vector<engine::Ref<engine::Collider>> lockAreas;
    engine::Ref<engine::Collider> sceneArea;
    engine::Ref<Exit> exit;
    int keyNeed = 3;
    Context ctx;  // set by Init

    BOOST_DESCRIBE_CLASS(Stage, (engine::Behaviour),
                         (skipAnime, hunterPoint, escaperPoint, trapPfb, ui, fCamera, mapCamera, keyBoxes, lockDoors,
                          escapeDoors, lockAreas, sceneArea, exit, keyNeed, ctx),
                         (), ())

    Stage();
    ~Stage() override;

    // ==== Match ====
    // Starts a match on the roles of ctx: stores them, resets the model, makes the rules, raises Init then Async,
    // and opens the match (the video guide on the very first match with the game manager, else the flight;
    // skipAnime without the game manager). A second Init on the same stage ends the running match's callbacks
    // first.
    void Init(Context context);
    // The player gives up (the HUD's home button): ends the match as any end condition does.
    void Giveup();
    // The rules of the running match; null before Init.
    Ctrler* ctrler() const { return ctrler_.get(); }
    // True once the running match has ended (End raised).
    bool isEnd() const { return isEnd_; }

    // --- the opening's times, seconds ---
    static constexpr double kFlightWait = 1;   // before the rig moves
    static constexpr double kFlightMove = 3;   // the rig's move from the start point
    static constexpr double kFlightDolly = 1;  // each dolly of the inner camera
    static constexpr float kDollyZ = -10;      // the inner camera's local z when pulled back

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class Ctrler;

    static EventCenter<>& ec0();
    static EventCenter<engine::Ref<Stage>>& ec1();
    static void Emit(Event ev);
    // The closing: acts once in a match.
    void GameEnd();
    void StartAnime();
    void OnAnimeEnd();
    void OnVideoGuideEnd();
    // The camera rig: the parent of the follow camera's transform; none without one.
    engine::Ref<engine::Transform> Rig() const;
    engine::Ref<engine::Transform> InnerCamera() const;
    // Ends the tweens, the time-out and the rules of the running match.
    void StopMatch();

    std::unique_ptr<Ctrler> ctrler_;
    bool isEnd_ = false;
    engine::Tween flightMove_;   // the rig's flight
    engine::Tween flightDolly_;  // the dolly out and in, ending in Start
    engine::Tween endDolly_;     // the closing pull-back
    int startTimeOut_ = -1;      // the skipped opening's Start
};
ENGINE_TYPE_NAME(Stage, "Orvane.PlayStage.Stage")

}  // namespace Orvane::PlayStage
