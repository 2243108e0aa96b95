#pragma once

#include "framework/app/audio/AudioMgr.h"
#include "framework/app/facade/IFrameworkFacade.h"
#include "framework/app/platform/AndroidVibrateCtrler.h"
#include "framework/app/platform/FakeADCtrler.h"
#include "framework/app/platform/PlatformTools.h"
#include "framework/app/ui/UIMgr.h"
#include "framework/core/events/EventCenter.h"
#include "framework/core/log/Console.h"
#include "framework/core/timer/Stopwatch.h"
#include "framework/core/util/Util.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Failure.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "engine/core/SceneLoadOperation.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/Enum.h"
#include "engine/render/Camera.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"

#include <boost/describe/enum.hpp>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

// The application root: one component on a persistent object "<projectName>_ddol", made by the first Instance.
// It runs the start-up steps in a fixed order, owns the event centre, the UI manager, the audio manager and the
// sound and vibration switches, and loads scenes behind a fade or with a progress receiver.
// - T is the application's root class itself (class GameMgr : public FrameworkFacade<GameMgr>).
// - The root is registered before its start-up runs, so every step may use Instance and gets the root under
//   construction with ec already made. The steps are not guarded: a failing step ends the start-up there, its
//   failure reaches whoever touched Instance first, and the root stays registered with the later steps not run
//   and the failed step's name in FailedStep.
// - A destroyed root counts as absent: the next Instance makes a new one. Frame-loop thread only.
template <class T>
class FrameworkFacade : public engine::Behaviour, public IFrameworkFacade {
public:
    // Announced on ec under the member names, with no data.
    enum class LifeCycleEvent : int { OnAppKill = 0, OnAppHide = 1, OnAppShow = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(LifeCycleEvent, OnAppKill, OnAppHide, OnAppShow)

    // Receives the progress of a scene load, 0 to 1.
    class ILoadingProgress {
    public:
        virtual ~ILoadingProgress() = default;
        virtual void SetProgress(float pcs) = 0;
    };

    // --- the root ---
    static bool HasInstance() { return bool(_instance); }
    static engine::Ref<T> Instance() {
        if (_instance) return _instance;
        engine::Ref<engine::SceneObject> go = engine::SceneObject::Create("");
        engine::Engine::Current().Scenes().KeepAcrossLoads(go);
        _instance = go->AddComponent<T>();
        go->Name(_instance->projectName() + "_ddol");
        static_cast<FrameworkFacade&>(*_instance).OnInit();
        return _instance;
    }

    // --- IFrameworkFacade ---
    EventCenter<engine::Box>& ec() override { return ec_; }
    engine::Ref<UIMgr> ui() const override { return ui3d(); }
    engine::Ref<UIMgr> ui3d() const override { return ui3d_; }
    engine::Ref<UIMgr> ui2d() const override { return ui2d_; }
    engine::Ref<engine::Camera> uiCamera() const override { return _uiCamera; }
    std::shared_ptr<AudioMgr> audio() const override { return audio_; }
    bool isSound() const override { return isSound_; }
    bool isVibrate() const override { return isVibrate_; }

    virtual std::string projectName() const = 0;
    // The start-up step that threw ("InitConfig" ... "Listen"); empty while none has.
    std::string_view FailedStep() const { return failedStep_; }

    // --- scenes ---
    // Loads name in single mode now; a failing load is logged and not passed on.
    void LoadScene(const std::string& name) {
        try {
            engine::Engine::Current().Scenes().LoadScene(name);
        } catch (const std::exception& e) {
            Console::Error(e);
        }
    }
    // Covers the screen in 0.25 s, hides every panel and runs onFade (required), then uncovers it in 0.25 s.
    void Fade(std::function<void()> onFade) {
        if (!onFade) throw engine::InvalidArgument("FrameworkFacade.Fade: onFade is required");
        engine::Ref<UIMgr> mgr = ui();
        if (!mgr) throw engine::MissingObject("FrameworkFacade.Fade: there is no UI manager");
        mgr->Fade(
            [mgr, onFade = std::move(onFade)] {
                if (mgr) mgr->HideAllPanel();
                onFade();
            },
            0.25f);
    }

protected:
    FrameworkFacade() = default;

    // A routine, not started, that loads name asynchronously in single mode: lp (optional) hears 0, the loader's
    // progress once per frame and 1, then onCpl (optional) runs in the frame the load is seen done. A receiver
    // that is a scene object or component and is destroyed meanwhile hears nothing more.
    engine::Coroutine LoadSceneAsync(std::string name, ILoadingProgress* lp, std::function<void()> onCpl) {
        const auto* object = dynamic_cast<const engine::Object*>(lp);
        const engine::WeakLife life = object ? object->Life() : engine::WeakLife{};
        const auto report = [lp, object, life](float p) {
            if (lp && (!object || life.Alive())) lp->SetProgress(p);
        };
        std::shared_ptr<engine::SceneLoadOperation> op = engine::Engine::Current().Scenes().LoadSceneAsync(name);
        report(0);
        while (!op->IsDone()) {
            report(op->Progress());
            co_await engine::NextFrame();
        }
        report(1);
        if (onCpl) onCpl();
    }

    // Calls onType with each class nameSpace + member name of E found in asmb, in member order.
    template <engine::DescribedEnum E>
    static void GetUITypeWithEnum(const engine::ClassRegistry& asmb, std::string_view nameSpace,
                                  const std::function<void(const engine::ClassEntry*)>& onType) {
        for (const auto& member : engine::EnumMembers<E>()) {
            const engine::ClassEntry* type = asmb.Find(std::string(nameSpace) + std::string(member.name));
            if (type && onType) onType(type);
        }
    }
    // A new registry entry {type, name, path} under name, replacing any of that name.
    static void CollotUIDict(UIMgr::CreateConfigs& dict, std::string path, std::string name,
                             const engine::ClassEntry* type) {
        auto entry = std::make_shared<UIMgr::CreateConfig>();
        entry->type = type;
        entry->name = name;
        entry->path = std::move(path);
        dict.insert_or_assign(std::move(name), std::move(entry));
    }

    // --- engine hooks ---
    void OnDestroy() override {}
    void OnApplicationQuit() override { ec_.Emit(LifeCycleEvent::OnAppKill, engine::Box{}); }
    void OnApplicationPause(bool isPause) override {
        ec_.Emit(isPause ? LifeCycleEvent::OnAppHide : LifeCycleEvent::OnAppShow, engine::Box{});
    }
    void OnApplicationFocus(bool isFocus) override {
        ec_.Emit(isFocus ? LifeCycleEvent::OnAppShow : LifeCycleEvent::OnAppHide, engine::Box{});
    }

    // --- start-up ---
    virtual void OnInit() {
        Stopwatch sw("Game");
        sw.Record("ddol");
        const char* step = "";  // the step running, kept as FailedStep when it throws
        try {
            step = "InitConfig";
            InitConfig();
            sw.Record("cfg");
            step = "InitData";
            InitData();
            sw.Record("data");
            step = "InitRes";
            InitRes();
            sw.Record("res");
            step = "InitUI";
            InitUI();
            sw.Record("ui");
            step = "InitInput";
            InitInput();
            sw.Record("input");
            step = "InitAudio";
            InitAudio();
            sw.Record("audio");
            step = "InitCtrlers";
            InitCtrlers();
            sw.Record("ctrler");
            step = "StartGameWithEndOfInit";
            StartGameWithEndOfInit();
            sw.Record("endofinit");
            step = "InitPlatform";
            InitPlatform();
            sw.Record("platform");
            step = "Listen";
            Listen(true);
        } catch (...) {
            failedStep_ = step;
            throw;
        }
        sw.Stop(true);
    }
    virtual void InitConfig() {}
    virtual void InitData() {}
    virtual void InitRes() {}
    // A UIMgr on the root's object set up from Init_GetUIMgrConfig, and the 3D light under its camera when the
    // template "Prefab/UI/Part/LightIn3D" exists.
    virtual void InitUI() {
        ui3d_ = Owner().template AddComponent<UIMgr>();
        ui3d_->Init(Init_GetUIMgrConfig());
        _uiCamera = ui3d_->camera();
        if (!_uiCamera) return;
        engine::Ref<engine::SceneObject> light = engine::Resources::Load("Prefab/UI/Part/LightIn3D");
        if (!light) return;
        engine::Ref<engine::SceneObject> copy = engine::Instantiate(light);
        Util::SetParent001(engine::Ref<engine::Transform>(copy->GetTransform()),
                           engine::Ref<engine::Transform>(_uiCamera->GetTransform()));
    }
    virtual void InitInput() {}
    // The audio manager over two new sources of the root's object (effects first, then music) and one clip table.
    virtual void InitAudio() {
        audio_ = std::make_shared<AudioMgr>();
        std::shared_ptr<const AudioMgr::ClipTable> clips = Init_GetAudioClips();
        engine::Ref<engine::AudioSource> seAs = Owner().template AddComponent<engine::AudioSource>();
        engine::Ref<engine::AudioSource> bgmAs = Owner().template AddComponent<engine::AudioSource>();
        audio_->Init({.bgmAs = bgmAs, .seAs = seAs, .bgmClips = clips, .seClips = clips});
    }
    virtual void InitCtrlers() {}
    virtual void InitPlatform() {
        PlatformTools::InitAD(InitPlatformAD());
        PlatformTools::InitVibrate(InitPlatformVibrate());
    }
    virtual std::shared_ptr<IADCtrler> InitPlatformAD() { return std::make_shared<FakeADCtrler>(ui()); }
    virtual std::shared_ptr<IVibrateCtrler> InitPlatformVibrate() { return std::make_shared<AndroidVibrateCtrler>(); }
    virtual UIMgr::Config Init_GetUIMgrConfig() {
        UIMgr::Config cfg;
        cfg.width = 750;
        cfg.height = 1334;
        cfg.is3D = true;
        cfg.root = engine::Ref<engine::Transform>(GetTransform());
        cfg.createCfgs = Init_GetUIConfig();
        return cfg;
    }
    virtual std::shared_ptr<UIMgr::CreateConfigs> Init_GetUIConfig() {
        return std::make_shared<UIMgr::CreateConfigs>();
    }
    virtual std::shared_ptr<AudioMgr::ClipTable> Init_GetAudioClips() {
        return std::make_shared<AudioMgr::ClipTable>();
    }
    virtual void StartGameWithEndOfInit() {}
    virtual void Listen(bool) {}
    virtual void On_isSound_VC(bool nv, bool) {
        isSound_ = nv;
        if (audio_) audio_->mute(!isSound_);
    }
    virtual void On_isVibrate_VC(bool nv, bool) {
        isVibrate_ = nv;
        PlatformTools::isVibrate = nv;
    }

    // Written by the application's steps.
    void ui3d(engine::Ref<UIMgr> value) { ui3d_ = std::move(value); }
    void ui2d(engine::Ref<UIMgr> value) { ui2d_ = std::move(value); }
    void audio(std::shared_ptr<AudioMgr> value) { audio_ = std::move(value); }
    void isSound(bool value) { isSound_ = value; }
    void isVibrate(bool value) { isVibrate_ = value; }

private:
    static inline engine::Ref<T> _instance;

    EventCenter<engine::Box> ec_;  // made with the root, before any step
    engine::Ref<UIMgr> ui3d_;
    engine::Ref<UIMgr> ui2d_;
    engine::Ref<engine::Camera> _uiCamera;
    std::shared_ptr<AudioMgr> audio_;
    bool isSound_ = false;
    bool isVibrate_ = false;
    std::string_view failedStep_;  // names one of OnInit's literals
};
