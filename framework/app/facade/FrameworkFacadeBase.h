#pragma once

#include "framework/app/audio/AudioMgr.h"
#include "framework/app/facade/IFrameworkFacade.h"
#include "framework/app/ui/UIMgr.h"
#include "framework/core/events/EventCenter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Box.h"
#include "engine/reflect/Enum.h"

#include <boost/describe/enum.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class IADCtrler;
class IVibrateCtrler;

namespace engine {
class Camera;
class ClassEntry;
class ClassRegistry;
class SceneObject;
}  // namespace engine

// Everything of the application root but the making of the single instance (FrameworkFacade<T>, which derives from
// this): the start-up steps in a fixed order, the event centre, the UI manager, the audio manager, the sound and
// vibration switches and the scene loads behind a fade or with a progress receiver.
// - The steps are not guarded: a failing step ends the start-up there, its failure reaches the caller of OnInit and
//   the failed step's name stays in FailedStep.
// - Frame-loop thread only.
class FrameworkFacadeBase : public engine::Behaviour, public IFrameworkFacade {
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

    ~FrameworkFacadeBase() override;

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
    void LoadScene(const std::string& name);
    // Covers the screen in 0.25 s, hides every panel and runs onFade (required), then uncovers it in 0.25 s.
    void Fade(std::function<void()> onFade);

protected:
    FrameworkFacadeBase();

    // The persistent object a new root is added to; named by NameAndStart.
    static engine::Ref<engine::SceneObject> MakeRootObject();
    // Names root's object "<projectName>_ddol", then runs the start-up (OnInit).
    static void NameAndStart(FrameworkFacadeBase& root);

    // A routine, not started, that loads name asynchronously in single mode: lp (optional) hears 0, the loader's
    // progress once per frame and 1, then onCpl (optional) runs in the frame the load is seen done. A receiver
    // that is a scene object or component and is destroyed meanwhile hears nothing more.
    engine::Coroutine LoadSceneAsync(std::string name, ILoadingProgress* lp, std::function<void()> onCpl);

    // Calls onType with each class nameSpace + member name of E found in asmb, in member order.
    template <engine::DescribedEnum E>
    static void GetUITypeWithEnum(const engine::ClassRegistry& asmb, std::string_view nameSpace,
                                  const std::function<void(const engine::ClassEntry*)>& onType) {
        for (const auto& member : engine::EnumMembers<E>()) {
            const engine::ClassEntry* type = FindUIType(asmb, nameSpace, member.name);
            if (type && onType) onType(type);
        }
    }
    // A new registry entry {type, name, path} under name, replacing any of that name.
    static void CollotUIDict(UIMgr::CreateConfigs& dict, std::string path, std::string name,
                             const engine::ClassEntry* type);

    // --- engine hooks ---
    void OnDestroy() override {}
    void OnApplicationQuit() override;
    void OnApplicationPause(bool isPause) override;
    void OnApplicationFocus(bool isFocus) override;

    // --- start-up ---
    // The steps below in this order, each timed on one stopwatch, then Listen(true).
    virtual void OnInit();
    virtual void InitConfig() {}
    virtual void InitData() {}
    virtual void InitRes() {}
    // A UIMgr on the root's object set up from Init_GetUIMgrConfig, and the 3D light under its camera when the
    // template "Prefab/UI/Part/LightIn3D" exists.
    virtual void InitUI();
    virtual void InitInput() {}
    // The audio manager over two new sources of the root's object (effects first, then music) and one clip table.
    virtual void InitAudio();
    virtual void InitCtrlers() {}
    virtual void InitPlatform();
    virtual std::shared_ptr<IADCtrler> InitPlatformAD();
    virtual std::shared_ptr<IVibrateCtrler> InitPlatformVibrate();
    virtual UIMgr::Config Init_GetUIMgrConfig();
    virtual std::shared_ptr<UIMgr::CreateConfigs> Init_GetUIConfig();
    virtual std::shared_ptr<AudioMgr::ClipTable> Init_GetAudioClips();
    virtual void StartGameWithEndOfInit() {}
    virtual void Listen(bool) {}
    virtual void On_isSound_VC(bool nv, bool);
    virtual void On_isVibrate_VC(bool nv, bool);

    // Written by the application's steps.
    void ui3d(engine::Ref<UIMgr> value) { ui3d_ = std::move(value); }
    void ui2d(engine::Ref<UIMgr> value) { ui2d_ = std::move(value); }
    void audio(std::shared_ptr<AudioMgr> value) { audio_ = std::move(value); }
    void isSound(bool value) { isSound_ = value; }
    void isVibrate(bool value) { isVibrate_ = value; }

private:
    // The class nameSpace + name of asmb; none when it has no such class.
    static const engine::ClassEntry* FindUIType(const engine::ClassRegistry& asmb, std::string_view nameSpace,
                                                std::string_view name);

    EventCenter<engine::Box> ec_;  // made with the root, before any step
    engine::Ref<UIMgr> ui3d_;
    engine::Ref<UIMgr> ui2d_;
    engine::Ref<engine::Camera> _uiCamera;
    std::shared_ptr<AudioMgr> audio_;
    bool isSound_ = false;
    bool isVibrate_ = false;
    std::string_view failedStep_;  // names one of OnInit's literals
};
