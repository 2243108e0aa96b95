/*
 * Runs a match from set-up to closing and announces its steps to the rest of the game through two
 * static event centres. Init builds the controller and leads, through the video guide, the camera
 * flight or a bare time-out, to OnAnimeEnd, which emits Start. GameEnd emits End once per match,
 * then pulls the camera back and fades to the end panel. The model, the centres and the current
 * stage are static and outlive a single stage, so OnDestroy has to empty them.
 */
#include "game/stage/stage/Stage.h"

#include "game/stage/objects/Exit.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/stage/StageCtrler.h"
#include "game/stage/stage/StageVideoGuideVO.h"
#include "game/shell/analytics/UbdaEvents.h"
#include "game/shell/common/UIName.h"
#include "game/shell/startup/GameMgr.h"
#include "framework/app/facade/FrameworkFacade.h"
#include "framework/app/ui/UIMgr.h"
#include "framework/core/storage/LocalStorage.h"
#include "framework/core/timer/Timer.h"
#include "framework/core/util/Util.h"
#include "engine/base/Log.h"
#include "engine/res/Instantiate.h"
#include "engine/tween/Tweens.h"

#include <utility>

namespace Orvane::PlayStage {

namespace {

constexpr std::string_view kVideoGuideKey = "isStageVideoGuideFinished";

engine::Ref<Stage>& CurrentStage() {
    static engine::Ref<Stage> stage;
    return stage;
}

// The two centres of the run: made on first use, emptied by every stage's teardown.
EventCenter<>& Ec0() {
    static EventCenter<> ec;
    return ec;
}
EventCenter<engine::Ref<Stage>>& Ec1() {
    static EventCenter<engine::Ref<Stage>> ec;
    return ec;
}

bool HasGameMgr() { return FrameworkFacade<GameMgr>::HasInstance(); }

void SetCameraOn(const engine::Ref<engine::Camera>& camera, bool isOn) {
    if (camera) camera->Owner().SetActive(isOn);
}

}  // namespace

// ==== Events ====

void Stage::On(Event ev, Action onEvent) { Ec0().On(ev, std::move(onEvent)); }

void Stage::On(Event ev, StageAction onEvent) { Ec1().On(ev, std::move(onEvent)); }

void Stage::Off(Event ev, const Action& onEvent) { Ec0().Off(ev, onEvent); }

void Stage::Off(Event ev, const StageAction& onEvent) { Ec1().Off(ev, onEvent); }

// Handlers without an argument run first, then those that take the stage. The stage is looked up
// after the first group has run.
void Stage::Emit(Event ev) {
    Ec0().Emit(ev);
    Ec1().Emit(ev, Instance());
}

void Stage::RunWithStage(StageAction onStage) {
    engine::Ref<Stage> stage = Instance();
    // A stage counts as ready once it has a controller. Before that the action waits for Async,
    // which Init emits after making the controller.
    if (stage && stage->ctrler_) {
        onStage(stage);
        return;
    }
    Ec1().On(Event::Async, std::move(onStage));
}

void Stage::ClearEvents() {
    Ec0().Clear();
    Ec1().Clear();
}

EventCenter<>& Stage::ec0() { return Ec0(); }

EventCenter<engine::Ref<Stage>>& Stage::ec1() { return Ec1(); }

// ==== Model ====

void Stage::Model::Init(const Context& ctx) {
    // The model is shared by successive stages, so every value is written afresh: with four
    // escapers a match begins at GetKey with 0 keys and 4 alive.
    phase.Value(Phase::GetKey);
    gettedKey.Value(0);
    aliveEscapers.Value(static_cast<int>(ctx.escapers.size()));
}

void Stage::Model::ClearAll() {
    phase.ClearAll();
    gettedKey.ClearAll();
    aliveEscapers.ClearAll();
}

Stage::Model& Stage::model() {
    static Model m;
    return m;
}

engine::Ref<Stage> Stage::Instance() { return CurrentStage(); }

// ==== Scene queries ====

bool Stage::IsInLockArea(const RoleBase& role) {
    engine::Ref<Stage> stage = Instance();
    if (!stage) return false;
    // Tests the role's position as a single point against each area's bounds, so a body that
    // merely reaches into an area does not count.
    const engine::Vector3 at = role.GetTransform().Position();
    for (const engine::Ref<engine::Collider>& area : stage->lockAreas)
        if (area && area->Bounds().Contains(at)) return true;
    return false;
}

void Stage::SetTrap(engine::Vector3 pos) {
    engine::Ref<Stage> stage = Instance();
    if (!stage || !stage->trapPfb) {
        engine::Log::Warning("[Stage] SetTrap: no {}, no trap placed", stage ? "trap template" : "stage");
        return;
    }
    engine::Ref<engine::SceneObject> trap = engine::Instantiate(stage->trapPfb);
    trap->GetTransform().Position(pos);
    trap->GetTransform().Rotation(engine::Quaternion::identity);
}

// ==== Life ====

Stage::Stage() = default;

Stage::~Stage() = default;

void Stage::Awake() {
    CurrentStage() = engine::Ref<Stage>(*this);
    // The map camera stays off through the opening; OnAnimeEnd turns it on and GameEnd off again.
    SetCameraOn(mapCamera, false);
}

void Stage::OnDestroy() {
    // The match stops first, so no tween or time-out runs into the teardown. Destroy goes out
    // while the stage is still registered, so its handlers can receive it, and only then are the
    // handlers cleared.
    StopMatch();
    model().ClearAll();
    Emit(Event::Destroy);
    ClearEvents();
    // Another stage may have registered itself in the meantime; its entry must stay.
    if (CurrentStage().Get() == this) CurrentStage() = {};
}

void Stage::StopMatch() {
    for (engine::Tween* tween : {&flightMove_, &flightDolly_, &endDolly_}) {
        if (*tween) tween->Kill();
        *tween = {};
    }
    // The stored id returns to -1 as it is cleared, so a second StopMatch, as from Init and later
    // OnDestroy, has no old id to clear.
    Timer::ClearTimer(std::exchange(startTimeOut_, -1));
    if (ctrler_) ctrler_->Dispose();
    ctrler_.reset();
}

// ==== Set-up ====

void Stage::Init(Context context) {
    // Ends whatever an earlier Init left running, so the stage can be set up again without two
    // controllers or two openings.
    StopMatch();
    ctx = std::move(context);
    isEnd_ = false;
    model().Init(ctx);
    ctrler_ = std::make_unique<Ctrler>(*this);
    ctrler_->Init();
    // Both events follow the controller's own Init, so handlers find it ready. Init handlers run
    // before the actions queued by RunWithStage.
    Emit(Event::Init);
    Emit(Event::Async);

    if (HasGameMgr()) {
        LocalStorageBool finished(kVideoGuideKey, false);
        if (finished.Value()) {
            StartAnime();
            return;
        }
        // The panel closes by itself (its skip or close button) and may outlive this stage: its action does
        // nothing once the stage is gone.
        StageVideoGuideVO vo;
        vo.onEnd = [this, life = Life()] {
            if (life.Alive()) OnVideoGuideEnd();
        };
        engine::Ref<UIMgr> ui = FrameworkFacade<GameMgr>::Instance()->ui();
        if (!ui || !ui->ShowPanel(UIName::StageVideoGuidePanel, engine::Box(std::move(vo)))) {
            // NOTE: without its panel the guide could never close and the match would wait for ever; it opens
            // now and the guide stays unseen for the next match.
            engine::Log::Error("[Stage] the stage video guide could not be shown; the match opens without it");
            StartAnime();
            return;
        }
        UbdaEvents::guide::step::startStageVideo.Send();
        return;
    }
    if (skipAnime) {
        // Even without an opening, Start waits for the time-out instead of firing inside Init,
        // which lets roles that subscribe in their own Start, as NavInputCtrler does, still hear
        // it.
        startTimeOut_ = Timer::SetTimeOut(
            [this] {
                startTimeOut_ = -1;
                OnAnimeEnd();
            },
            0);
        return;
    }
    StartAnime();
}

void Stage::OnVideoGuideEnd() {
    // Stored when the guide ends, not when it opens, so a guide cut short by leaving the stage is
    // shown again next time.
    LocalStorageBool(kVideoGuideKey, false).Value(true);
    StartAnime();
    UbdaEvents::guide::step::endStageVideo.Send();
}

// ==== Opening ====

engine::Ref<engine::Transform> Stage::Rig() const {
    if (!fCamera) return {};
    return fCamera->GetTransform().Parent();
}

engine::Ref<engine::Transform> Stage::InnerCamera() const {
    if (!fCamera || !fCamera->innerCamera) return {};
    return engine::Ref<engine::Transform>(fCamera->innerCamera->GetTransform());
}

void Stage::StartAnime() {
    if (!ctx.player) {
        engine::Log::Error("[Stage] the match has no player role; it never starts");
        return;
    }
    engine::Ref<engine::Transform> from;
    engine::Ref<engine::Transform> to;
    // An escaper's flight goes from the escaper point to the exit, a hunter's from the hunter
    // point to the escaper point. A missing end only drops that part of the flight.
    switch (ctx.player->lineup) {
        case Lineup::Escaper:
            from = escaperPoint;
            if (exit) to = engine::Ref<engine::Transform>(exit->GetTransform());
            break;
        case Lineup::Hunter:
            from = hunterPoint;
            to = escaperPoint;
            break;
        default: return;  // no side of a match: no flight and no start
    }
    if (ui && ui->anime) ui->anime->Show(ctx.player->lineup);

    const double w = kFlightWait;
    const double m = kFlightMove;
    const double d = kFlightDolly;
    if (engine::Ref<engine::Transform> rig = Rig()) {
        // Detached with its world placement kept, so the player's transform does not carry the rig
        // along; OnAnimeEnd attaches it to the player again.
        rig->SetParent({}, true);
        if (from) rig->Position(from->Position());
        engine::Sequence move = engine::Tweens::NewSequence();
        move.AppendInterval(w);
        if (to) move.Append(engine::Tweens::Move(rig, to->Position(), m).SetEase(engine::Ease::InOutSine));
        move.SetTarget(*this);
        flightMove_ = move;
    } else {
        engine::Log::Warning("[Stage] no camera rig: the opening keeps its time without a flight");
    }

    // Start comes at 2w + m whatever the camera: the dolly's waits keep the time without an inner camera.
    engine::Sequence dolly = engine::Tweens::NewSequence();
    // Each dolly is centred on an end of the flight. If w were 2, m 4 and d 1, the steps would be
    // 1.5 + 1 + 3 + 1 + 1.5 = 8, with the dollies centred on 2 and 6, where the flight starts and
    // ends. The waits need w to be at least d / 2 and m at least d.
    dolly.AppendInterval(w - d / 2);
    if (engine::Ref<engine::Transform> inner = InnerCamera()) {
        dolly.Append(engine::Tweens::LocalMoveZ(inner, kDollyZ, d).SetEase(engine::Ease::InOutSine));
        dolly.AppendInterval(m - d);
        dolly.Append(engine::Tweens::LocalMoveZ(inner, 0, d).SetEase(engine::Ease::InOutSine));
    } else {
        dolly.AppendInterval(m + d);
    }
    dolly.AppendInterval(w - d / 2);
    dolly.SetTarget(*this);
    // The end hangs on this sequence and not on the rig's, because this one is built even without
    // a rig.
    dolly.OnComplete([this] { OnAnimeEnd(); });
    flightDolly_ = dolly;
}

void Stage::OnAnimeEnd() {
    engine::Ref<engine::Transform> rig = Rig();
    // The camera is back on the player before Start goes out, so handlers of Start find the view
    // in place.
    if (rig && ctx.player) Util::SetParent001(rig, engine::Ref<engine::Transform>(ctx.player->GetTransform()));
    if (ui && ui->anime) ui->anime->Hide();
    SetCameraOn(mapCamera, true);
    Emit(Event::Start);
}

// ==== Closing ====

void Stage::Giveup() { GameEnd(); }

void Stage::GameEnd() {
    if (!ctrler_) {
        engine::Log::Warning("[Stage] GameEnd: no match is running");
        return;
    }
    if (isEnd_) return;
    // Set before End is emitted, so a handler that calls GameEnd or Giveup returns at once; only
    // Init clears it.
    isEnd_ = true;
    SetCameraOn(mapCamera, false);
    Emit(Event::End);

    // The closing belongs to this stage: a handler of End may have destroyed what it moves, and the scene may
    // unload before the fade (its action then does nothing).
    const auto afterPullBack = [life = Life()] {
        if (!life.Alive() || !HasGameMgr()) return;
        engine::Ref<UIMgr> ui = FrameworkFacade<GameMgr>::Instance()->ui();
        if (!ui) return;
        ui->Fade(
            [life] {
                // Checked again because the fade takes time, in which the stage or the game
                // manager may have gone.
                if (!life.Alive() || !HasGameMgr()) return;
                if (engine::Ref<UIMgr> mgr = FrameworkFacade<GameMgr>::Instance()->ui())
                    mgr->ShowPanel(UIName::StageEndPanel);
            },
            0.25f);
    };
    // Freed from the player, the camera stays where it is while it pulls back, whatever the role
    // does next.
    if (engine::Ref<engine::Transform> rig = Rig()) rig->SetParent({}, true);
    if (engine::Ref<engine::Transform> inner = InnerCamera()) {
        // Kept in endDolly_ so that StopMatch can kill the pull-back if the stage goes or is set
        // up again.
        endDolly_ = engine::Tweens::LocalMoveZ(inner, kDollyZ, kFlightDolly)
                        .SetEase(engine::Ease::InOutSine)
                        .OnComplete(afterPullBack);
    } else {
        afterPullBack();
    }
}

}  // namespace Orvane::PlayStage
