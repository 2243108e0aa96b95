#pragma once

#include "framework/app/ui/UIBase.h"
#include "framework/app/ui/UISwitchEvent.h"
#include "framework/core/events/EventCenter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/math/Color.h"
#include "engine/reflect/Enum.h"
#include "engine/reflect/TypeName.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class ClassEntry;
}

struct NotifyPanelVO;
struct ChoosePanelVO;

// The whole UI of the application: the UI camera, the canvas with its four roots, the screen registry and the
// three switches (pages, panels, common panels) through which screens are shown and hidden by name.
// - Added by the application to its persistent root object and set up once with Init; everything it builds lives
//   under cfg.root, so the UI survives scene loads.
// - Screens are made from their templates at their first show (see UISwitch); UI_SHOW and UI_HIDE announce every
//   show and hide, the depth sort of a 3D UI running first.
// - Frame-loop thread only.
class UIMgr : public engine::Behaviour {
public:
    enum class Event : int { UI_SHOW = 0, UI_HIDE = 1 };
    BOOST_DESCRIBE_NESTED_ENUM(Event, UI_SHOW, UI_HIDE)

    // A member name is the registry name and the class name of a common panel.
    enum class CommonUIName : int { ToasePanel = 0, NotifyPanel = 1, ChoosePanel = 2, WaitPanel = 3, FadePanel = 4 };
    BOOST_DESCRIBE_NESTED_ENUM(CommonUIName, ToasePanel, NotifyPanel, ChoosePanel, WaitPanel, FadePanel)

    // One registry entry: the screen's class, its name and template folder, then what the switches cache.
    struct CreateConfig {
        const engine::ClassEntry* type = nullptr;  // the class of the screen component
        std::string name;                          // registry key and last part of the template's path
        std::string path;                          // resource folder of the template, ending with "/"
        engine::Ref<engine::SceneObject> pfb;      // the template, cached after its first load
        engine::Ref<UIBase> ui;                    // the one live instance, or none
    };
    // Shared by the three switches: entries stay where they are, so the switches may hold them across calls.
    using CreateConfigs = std::map<std::string, std::shared_ptr<CreateConfig>, std::less<>>;

    // Set-up of Init.
    struct Config {
        engine::Ref<engine::Canvas> canvas;   // an existing canvas to use instead of building one
        engine::Ref<engine::Transform> root;  // parent of everything Init builds
        bool is3D = false;                    // a canvas drawn by its own UI camera, else an overlay canvas
        std::string layer = "UI";
        int width = 750;
        int height = 1334;
        std::shared_ptr<CreateConfigs> createCfgs = std::make_shared<CreateConfigs>();
        engine::Ref<UIBase> mask;  // kept by the page switch, read nowhere
    };

    template <class UI>
    class UISwitch;
    class PageSwitch;
    class PanelSwitch;
    class Tools;

    using Handler = engine::Delegate<void(const UISwitchEvent&)>;
    using Action = std::function<void()>;

    UIMgr();
    ~UIMgr() override;

    // --- set-up and geometry ---
    // Builds the UI as cfg says (see the .cpp) and returns the canvas.
    engine::Ref<engine::Canvas> Init(const Config& cfg);
    bool is3D() const { return is3D_; }
    engine::Ref<engine::Canvas> canvas() const { return canvas_; }
    engine::Ref<engine::Camera> camera() const { return camera_; }
    engine::Ref<engine::RectTransform> root() const { return root_; }
    engine::Ref<engine::RectTransform> pageRoot() const { return pageRoot_; }
    engine::Ref<engine::RectTransform> panelRoot() const { return panelRoot_; }
    engine::Ref<engine::RectTransform> commonRoot() const { return commonRoot_; }
    int layer() const { return layer_; }
    // The point of the scene's main camera's view at wPos, as a local point of root (z 0) seen through the UI
    // camera; zero when there is no main camera or the point is not over the canvas.
    engine::Vector3 World2Screen(engine::Vector3 wPos) const;
    void SetLayer(engine::SceneObject& go) const;
    void SetLayer(const engine::Component& component) const;
    void SetLayerAllChild(engine::SceneObject& go) const;
    void SetLayerAllChild(const engine::Component& component) const;
    // Re-assigns the depth of the shown screens; runs by itself after every show and hide of a 3D UI.
    void ResortZOrder();
    // One switch: the key is not counted, the last call decides.
    void SetInputBlock(bool isOn, std::string_view key);

    // --- pages ---
    engine::Ref<UIBase> curPage() const;
    engine::Ref<UIBase> NavigateTo(std::string_view name, engine::Box data = {}, Action onCpl = {});
    template <engine::DescribedEnum E>
    engine::Ref<UIBase> NavigateTo(E name, engine::Box data = {}, Action onCpl = {}) {
        return NavigateTo(std::string_view(engine::EnumName(name)), std::move(data), std::move(onCpl));
    }
    engine::Ref<UIBase> GetPage(std::string_view name) const;
    template <engine::DescribedEnum E>
    engine::Ref<UIBase> GetPage(E name) const {
        return GetPage(std::string_view(engine::EnumName(name)));
    }
    template <class T>
    engine::Ref<T> GetPage(std::string_view name) const {
        return engine::RefCast<T>(GetPage(name));
    }
    template <class T, engine::DescribedEnum E>
    engine::Ref<T> GetPage(E name) const {
        return engine::RefCast<T>(GetPage(name));
    }

    // --- panels ---
    engine::Ref<UIBase> ShowPanel(std::string_view name, engine::Box data = {});
    template <engine::DescribedEnum E>
    engine::Ref<UIBase> ShowPanel(E name, engine::Box data = {}) {
        return ShowPanel(std::string_view(engine::EnumName(name)), std::move(data));
    }
    // Hides the screen of that name wherever it lives (the registry is shared): also a common panel or a page.
    void HidePanel(std::string_view name, engine::Box data = {});
    template <engine::DescribedEnum E>
    void HidePanel(E name, engine::Box data = {}) {
        HidePanel(std::string_view(engine::EnumName(name)), std::move(data));
    }
    void HideAllPanel();
    engine::Ref<UIBase> GetPanel(std::string_view name) const;
    template <engine::DescribedEnum E>
    engine::Ref<UIBase> GetPanel(E name) const {
        return GetPanel(std::string_view(engine::EnumName(name)));
    }
    template <class T>
    engine::Ref<T> GetPanel(std::string_view name) const {
        return engine::RefCast<T>(GetPanel(name));
    }
    template <class T, engine::DescribedEnum E>
    engine::Ref<T> GetPanel(E name) const {
        return engine::RefCast<T>(GetPanel(name));
    }
    // Looks up the class's registered name.
    template <class T>
    engine::Ref<T> GetPanel() const {
        return engine::RefCast<T>(GetPanel(engine::SimpleTypeName(engine::TypeName<T>())));
    }
    int GetActivePanelCount(bool includeCommon) const;

    // --- common panels ---
    void ShowToase(std::string msg, float time);
    void ShowNotify(std::shared_ptr<NotifyPanelVO> vo);
    void ShowNotify(std::string msg, Action onTap);
    void ShowNotify(std::string msg, std::string title, Action onTap);
    void ShowNotify(std::string msg, std::string title, std::string btnInfo, Action onTap);
    void ShowChoose(std::shared_ptr<ChoosePanelVO> vo);
    void ShowChoose(std::string msg, Action onYes, Action onNo);
    void ShowChoose(std::string msg, Action onYes, std::string yesBtnInfo, Action onNo);
    void ShowChoose(std::string msg, Action onYes, std::string yesBtnInfo, std::string noBtnInfo, Action onNo);
    void ShowChoose(std::string title, std::string msg, Action onYes, Action onNo);
    void ShowChoose(std::string title, std::string msg, Action onYes, std::string yesBtnInfo, Action onNo);
    void ShowChoose(std::string title, std::string msg, Action onYes, std::string yesBtnInfo, std::string noBtnInfo,
                    Action onNo);
    void ShowWait();
    void ShowWait(std::string msg);
    void HideWait();
    void HideNotify();
    void HideChoose();
    void Fade(Action onFade, float time);
    void Fade(Action onFade, Action onFadeEnd, float time);
    void FadeIn(Action onFadeIn, float time);
    void FadeOut(Action onFadeOut, float time);

    // --- events (UI_SHOW, UI_HIDE) ---
    void On(Event name, Handler handler);
    void Off(Event name, const Handler& handler);
    void Listen(bool isOn, Event name, Handler handler);

    // --- data (see Init) ---
    engine::Ref<engine::SceneObject> inputBlock;
    std::array<engine::Ref<engine::Transform>, 3> roots;  // pageRoot, panelRoot, commonRoot
    std::unique_ptr<PageSwitch> pageSW;
    std::unique_ptr<PanelSwitch> panelSW;
    std::unique_ptr<PanelSwitch> commonSW;
    std::unique_ptr<EventCenter<UISwitchEvent>> ec;

    BOOST_DESCRIBE_CLASS(UIMgr, (engine::Behaviour), (), (), ())

private:
    void ShowCommon(std::string_view name, engine::Box data);
    void HideCommon(std::string_view name, engine::Box data);
    void OnSwitch(const UISwitchEvent& e);
    // Checked access for the calls that need Init to have run.
    PageSwitch& Pages() const;
    PanelSwitch& Panels() const;
    PanelSwitch& Commons() const;

    bool is3D_ = false;
    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::RectTransform> root_;
    engine::Ref<engine::RectTransform> pageRoot_;
    engine::Ref<engine::RectTransform> panelRoot_;
    engine::Ref<engine::RectTransform> commonRoot_;
    int layer_ = 0;
};

ENGINE_TYPE_NAME(UIMgr, "UIMgr")
