#pragma once

#include "framework/app/ui/UISwitchEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/RectTransform.h"

#include <boost/describe.hpp>

#include <exception>
#include <string>
#include <string_view>

namespace engine {
class ClassRegistry;
}
class UIMgr;

// The base of every screen: a component on the root object of the screen's template whose life cycle (init at
// creation, show, hide, delete) the switches drive. Each step runs three hooks, each guarded: a failing hook is
// written to the error log and the next one still runs, so a broken screen never stops the UI.
class UIBase : public engine::Behaviour {
public:
    enum class UIState : int { Show = 0, Hide = 1, Delete = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(UIState, Show, Hide, Delete)

    // Starts at Show, the first member: a created screen that was never shown reads Show.
    UIState uiState() const { return uiState_; }
    const std::string& uiName() const { return uiName_; }

    // --- what a screen may change ---
    // Delete and destroy the screen whenever it is hidden.
    virtual bool destoryOnHide() const { return false; }
    // The screen itself runs the show record's completion action.
    virtual bool useAsyncShow() const { return false; }
    // Read by nothing.
    virtual bool useAsyncHide() const { return false; }

    // --- life cycle, driven by the switches ---
    virtual void Init(UIMgr& mgr) { Init("NoName", mgr); }
    virtual void Init(std::string uiName, UIMgr& mgr);
    virtual void Show(const UISwitchEvent& e);
    virtual void Hide(const UISwitchEvent& e);
    virtual void Delete();

    BOOST_DESCRIBE_CLASS(UIBase, (engine::Behaviour), (), (), ())

protected:
    UIBase() = default;
    friend class engine::ClassRegistry;

    // --- hooks, empty here ---
    virtual void OnPreInit() {}
    // Find parts and wire buttons here.
    virtual void OnInit() {}
    virtual void OnPreShow(const UISwitchEvent& e) {}
    // Read e.data here.
    virtual void OnShow(const UISwitchEvent& e) {}
    virtual void OnPreHide(const UISwitchEvent& e) {}
    virtual void OnHide(const UISwitchEvent& e) {}
    virtual void OnPreDelete() {}
    virtual void OnDelete() {}
    // Subscriptions that last while shown: true on every show, false on every hide.
    virtual void ListenOnShowHide(bool isOn) {}
    // Subscriptions for the screen's lifetime: true at init, false at delete (or when the screen's object is
    // destroyed without a delete, so that nothing it subscribed outlives it).
    virtual void ListenOnInitDelete(bool isOn) {}
    // Ends the lifetime subscriptions of a screen destroyed without its delete; a screen that has its own
    // OnDestroy calls this one too.
    void OnDestroy() override;

    // A red strip "EditorInfo" across the top of the screen showing msg.
    void ShowEditorInfo(std::string msg);

    engine::Ref<UIMgr> mgr;
    engine::Ref<engine::RectTransform> rectTransform;

private:
    template <class F>
    void Try(F&& hook, int errCode);
    void LogError(int errCode, std::exception_ptr e);

    UIState uiState_ = UIState::Show;
    bool listening_ = false;  // the lifetime subscriptions are on: from init to delete
    std::string uiName_;
};

// The base of pages.
class UIPageBase : public UIBase {
public:
    BOOST_DESCRIBE_CLASS(UIPageBase, (UIBase), (), (), ())

protected:
    UIPageBase() = default;
    friend class engine::ClassRegistry;
};

ENGINE_TYPE_NAME(UIBase, "UIBase")
ENGINE_TYPE_NAME(UIPageBase, "UIPageBase")

// The manager completes the handles above wherever a screen is made or destroyed.
#include "framework/app/ui/UIMgr.h"
