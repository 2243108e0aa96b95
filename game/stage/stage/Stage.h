#pragma once

#include "game/stage/stage/Phase.h"
#include "framework/core/reactive/Observable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

#include <vector>

namespace Orvane::PlayStage {

class RoleBase;

// The scene component at the heart of a match in the play scene: holds the scene's fixed objects, the run-wide
// stage model and the stage events, runs the opening, the match rules and the closing.
// - One stage at a time (Instance), set when it wakes and cleared when it is destroyed.
// - The model lives for the whole run and is reset by every match; its teardown leaves it at its defaults with
//   no listeners.
// - Main thread only.
class Stage : public engine::Behaviour {
public:
    enum class Event { Async = 0, Init = 1, Start = 2, End = 3, Destroy = 4 };
    BOOST_DESCRIBE_NESTED_ENUM(Event, Async, Init, Start, End, Destroy)

    // The run-wide state of the match the HUD, the AI and the stage objects watch.
    class Model {
    public:
        Observable<Phase> phase{Phase::GetKey, "Stage.Model.phase"};
        Observable<int> gettedKey{-1, "Stage.Model.gettedKey"};
        Observable<int> aliveEscapers{-1, "Stage.Model.aliveEscapers"};

        // Every value back to its type's default, with no handlers and nobody told.
        void ClearAll();
    };

    // The one model of the run.
    static Model& model();
    // The stage of the loaded play scene; null when none.
    static engine::Ref<Stage> Instance();

    // True when the role stands inside the bounds of any of the stage's lock areas (first hit wins); false
    // without a stage.
    static bool IsInLockArea(const RoleBase& role);
    // Places a trap (a clone of the stage's trap template) at pos; nothing without a stage.
    static void SetTrap(engine::Vector3 pos);

    // ==== Fields ====
    bool skipAnime = false;
    std::vector<engine::Ref<engine::Collider>> lockAreas;
    int keyNeed = 3;

    BOOST_DESCRIBE_CLASS(Stage, (engine::Behaviour), (skipAnime, lockAreas, keyNeed), (), ())

protected:
    void Awake() override;
    void OnDestroy() override;
};
ENGINE_TYPE_NAME(Stage, "Orvane.PlayStage.Stage")

}  // namespace Orvane::PlayStage
