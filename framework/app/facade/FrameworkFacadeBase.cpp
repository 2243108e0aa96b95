/*
 * Runs the start-up of an application root and gives it scene loading, a fade, screen registration
 * and life-cycle events. NameAndStart names the root's object and hands control to OnInit, which
 * walks a table of virtual steps that a subclass can override. The order of the steps matters:
 * InitUI fills the UI manager slot that Fade and the default ad controller read later, and
 * InitAudio fills the slot that the sound switch mutes. The Init_Get hooks supply the data those
 * steps consume.
 */
#include "framework/app/facade/FrameworkFacadeBase.h"

#include "framework/app/platform/AndroidVibrateCtrler.h"
#include "framework/app/platform/FakeADCtrler.h"
#include "framework/app/platform/PlatformTools.h"
#include "framework/core/log/Console.h"
#include "framework/core/timer/Stopwatch.h"
#include "framework/core/util/Util.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Failure.h"
#include "engine/core/Engine.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "engine/core/SceneLoadOperation.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/render/Camera.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"

#include <exception>
#include <utility>

FrameworkFacadeBase::FrameworkFacadeBase() = default;
FrameworkFacadeBase::~FrameworkFacadeBase() = default;

// The object is marked persistent before it is handed out, so a component added to it already sits
// on an object that scene loads keep.
engine::Ref<engine::SceneObject> FrameworkFacadeBase::MakeRootObject() {
    engine::Ref<engine::SceneObject> go = engine::SceneObject::Create("");
    engine::Engine::Current().Scenes().KeepAcrossLoads(go);
    return go;
}

// projectName is pure virtual here, so root must be fully constructed, and already added to its
// object, before this is called. A failing step leaves through here to the caller.
void FrameworkFacadeBase::NameAndStart(FrameworkFacadeBase& root) {
    root.Owner().Name(root.projectName() + "_ddol");
    root.OnInit();
}

// ==== scenes ====

void FrameworkFacadeBase::LoadScene(const std::string& name) {
    try {
        engine::Engine::Current().Scenes().LoadScene(name);
    } catch (const std::exception& e) {
        // Only failures derived from std::exception stop here; the caller gets no sign that the
        // load failed.
        Console::Error(e);
    }
}

void FrameworkFacadeBase::Fade(std::function<void()> onFade) {
    if (!onFade) throw engine::InvalidArgument("FrameworkFacade.Fade: onFade is required");
    // Both checks come before the fade begins, so a bad call throws with the screen untouched. The
    // manager exists only once InitUI has run.
    engine::Ref<UIMgr> mgr = ui();
    if (!mgr) throw engine::MissingObject("FrameworkFacade.Fade: there is no UI manager");
    mgr->Fade(
        [mgr, onFade = std::move(onFade)] {
            // Panels are hidden before onFade runs, so a panel that onFade opens stays visible.
            // The manager is tested again because this runs later, and onFade runs whether or not
            // it is still there.
            if (mgr) mgr->HideAllPanel();
            onFade();
        },
        0.25f);
}

engine::Coroutine FrameworkFacadeBase::LoadSceneAsync(std::string name, ILoadingProgress* lp,
                                                      std::function<void()> onCpl) {
    // Cross-cast to learn whether the receiver is also an engine object. If it is, its life token
    // is checked before each report; any other receiver must outlive the whole load, because the
    // bare pointer is then used unchecked.
    const auto* object = dynamic_cast<const engine::Object*>(lp);
    const engine::WeakLife life = object ? object->Life() : engine::WeakLife{};
    const auto report = [lp, object, life](float p) {
        if (lp && (!object || life.Alive())) lp->SetProgress(p);
    };
    std::shared_ptr<engine::SceneLoadOperation> op = engine::Engine::Current().Scenes().LoadSceneAsync(name);
    report(0);
    // A load that is already done skips the loop, so the receiver hears 0 and then 1 in the same
    // frame.
    while (!op->IsDone()) {
        report(op->Progress());
        co_await engine::NextFrame();
    }
    report(1);
    if (onCpl) onCpl();
}

// ==== the screen registry ====

const engine::ClassEntry* FrameworkFacadeBase::FindUIType(const engine::ClassRegistry& asmb, std::string_view nameSpace,
                                                          std::string_view name) {
    // The two parts are joined with no separator, so nameSpace must bring its own: "A" and "B"
    // look up "AB".
    return asmb.Find(std::string(nameSpace) + std::string(name));
}

void FrameworkFacadeBase::CollotUIDict(UIMgr::CreateConfigs& dict, std::string path, std::string name,
                                       const engine::ClassEntry* type) {
    auto entry = std::make_shared<UIMgr::CreateConfig>();
    entry->type = type;
    // The name is copied here because the last line moves the original into the key.
    entry->name = name;
    entry->path = std::move(path);
    dict.insert_or_assign(std::move(name), std::move(entry));
}

// ==== engine hooks ====

void FrameworkFacadeBase::OnApplicationQuit() { ec_.Emit(LifeCycleEvent::OnAppKill, engine::Box{}); }

void FrameworkFacadeBase::OnApplicationPause(bool isPause) {
    ec_.Emit(isPause ? LifeCycleEvent::OnAppHide : LifeCycleEvent::OnAppShow, engine::Box{});
}

// The flag has the opposite sense to the one for pause: true means shown here and hidden there.
// Both hooks raise the same two events, so a listener should cope with the same event arriving
// twice in a row.
void FrameworkFacadeBase::OnApplicationFocus(bool isFocus) {
    ec_.Emit(isFocus ? LifeCycleEvent::OnAppShow : LifeCycleEvent::OnAppHide, engine::Box{});
}

// ==== start-up ====

void FrameworkFacadeBase::OnInit() {
    // The start-up steps in their order, each with the label of its lap on the stopwatch.
    struct Step {
        const char* name;
        // A pointer to a virtual member still dispatches virtually, so each entry runs the
        // subclass's override.
        void (FrameworkFacadeBase::*run)();
        const char* lap;
    };
    static constexpr Step kSteps[] = {
        {"InitConfig", &FrameworkFacadeBase::InitConfig, "cfg"},
        {"InitData", &FrameworkFacadeBase::InitData, "data"},
        {"InitRes", &FrameworkFacadeBase::InitRes, "res"},
        {"InitUI", &FrameworkFacadeBase::InitUI, "ui"},
        {"InitInput", &FrameworkFacadeBase::InitInput, "input"},
        {"InitAudio", &FrameworkFacadeBase::InitAudio, "audio"},
        {"InitCtrlers", &FrameworkFacadeBase::InitCtrlers, "ctrler"},
        {"StartGameWithEndOfInit", &FrameworkFacadeBase::StartGameWithEndOfInit, "endofinit"},
        {"InitPlatform", &FrameworkFacadeBase::InitPlatform, "platform"},
    };
    Stopwatch sw("Game");
    sw.Record("ddol");
    const char* step = "";  // the step running, kept as FailedStep when it throws
    try {
        for (const Step& s : kSteps) {
            // Set before the call, so that a throw from InitRes, say, is recorded as "InitRes".
            // The lap is recorded only after the step returns.
            step = s.name;
            (this->*s.run)();
            sw.Record(s.lap);
        }
        step = "Listen";
        Listen(true);
    } catch (...) {
        // A view is enough to keep the name, since step points only at string literals, which live
        // as long as the program.
        failedStep_ = step;
        throw;
    }
    sw.Stop(true);
}

void FrameworkFacadeBase::InitUI() {
    ui3d_ = Owner().AddComponent<UIMgr>();
    ui3d_->Init(Init_GetUIMgrConfig());
    // Read once, after Init; uiCamera() keeps returning this reference. Without a camera there is
    // nothing to hang the light on, so the step ends quietly.
    _uiCamera = ui3d_->camera();
    if (!_uiCamera) return;
    engine::Ref<engine::SceneObject> light = engine::Resources::Load("Prefab/UI/Part/LightIn3D");
    if (!light) return;
    engine::Ref<engine::SceneObject> copy = engine::Instantiate(light);
    Util::SetParent001(engine::Ref<engine::Transform>(copy->GetTransform()),
                       engine::Ref<engine::Transform>(_uiCamera->GetTransform()));
}

void FrameworkFacadeBase::InitAudio() {
    audio_ = std::make_shared<AudioMgr>();
    std::shared_ptr<const AudioMgr::ClipTable> clips = Init_GetAudioClips();
    engine::Ref<engine::AudioSource> seAs = Owner().AddComponent<engine::AudioSource>();
    engine::Ref<engine::AudioSource> bgmAs = Owner().AddComponent<engine::AudioSource>();
    // Music and effects share one clip table, so a clip name means the same clip for both.
    audio_->Init({.bgmAs = bgmAs, .seAs = seAs, .bgmClips = clips, .seClips = clips});
}

void FrameworkFacadeBase::InitPlatform() {
    PlatformTools::InitAD(InitPlatformAD());
    PlatformTools::InitVibrate(InitPlatformVibrate());
}

// The default controller is given the UI manager, which is why InitPlatform has to come after
// InitUI.
std::shared_ptr<IADCtrler> FrameworkFacadeBase::InitPlatformAD() { return std::make_shared<FakeADCtrler>(ui()); }

std::shared_ptr<IVibrateCtrler> FrameworkFacadeBase::InitPlatformVibrate() {
    return std::make_shared<AndroidVibrateCtrler>();
}

UIMgr::Config FrameworkFacadeBase::Init_GetUIMgrConfig() {
    UIMgr::Config cfg;
    cfg.width = 750;
    cfg.height = 1334;
    cfg.is3D = true;
    cfg.root = engine::Ref<engine::Transform>(GetTransform());
    // The screen table comes from its own virtual hook, so a subclass can register screens without
    // replacing the rest of this configuration.
    cfg.createCfgs = Init_GetUIConfig();
    return cfg;
}

std::shared_ptr<UIMgr::CreateConfigs> FrameworkFacadeBase::Init_GetUIConfig() {
    return std::make_shared<UIMgr::CreateConfigs>();
}

std::shared_ptr<AudioMgr::ClipTable> FrameworkFacadeBase::Init_GetAudioClips() {
    return std::make_shared<AudioMgr::ClipTable>();
}

void FrameworkFacadeBase::On_isSound_VC(bool nv, bool) {
    isSound_ = nv;
    // Mute is the inverse of the switch: nv true gives mute(false). Before InitAudio there is no
    // manager, and only the flag is kept.
    if (audio_) audio_->mute(!isSound_);
}

void FrameworkFacadeBase::On_isVibrate_VC(bool nv, bool) {
    isVibrate_ = nv;
    PlatformTools::isVibrate = nv;
}
