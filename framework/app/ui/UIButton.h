#pragma once

#include "framework/core/events/EventCenter.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Box.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/Button.h"

#include <boost/describe.hpp>

#include <vector>

// The button of every screen: one click callback set in code, a tap record naming the button, an optional caller
// and the screen that owns it, and two global taps. Every tap runs, in order: the event "ON_CLICK" on the static
// centre, the button's callback, the global tap hook with the button's style.
class UIButton : public engine::Button {
public:
    // The record of one tap.
    struct Event {
        engine::Ref<UIButton> btn;
        engine::Box caller;                        // the object given to AddClick, or none
        engine::Ref<engine::SceneObject> uiOwner;  // the screen object that owns the button, or none
    };
    using Callback = engine::Delegate<void()>;
    using TapHandler = engine::Delegate<void(const Event&)>;
    using BtnClickHook = engine::Delegate<void(UIButton&, int)>;

    // --- statics ---
    static void On(TapHandler cb);
    static void Off(const TapHandler& cb);
    static void Listen(bool isOn, TapHandler cb);
    // Buttons that got their callbacks before keep the owner found with the old values.
    static void Init(engine::Ref<engine::Transform> UIRoot, int UIDeep, int defaultStyle, BtnClickHook onBtnClick);

    // --- per button ---
    int style() const { return _style; }
    // All forms end in the full one; the owner is searched for (once, here) unless one is given alive.
    void AddClick(Callback callback);
    void AddClick(Callback callback, int style);
    void AddClick(Callback callback, engine::Box caller);
    void AddClick(Callback callback, engine::Box caller, int style);
    void AddClick(Callback callback, int style, engine::Box caller);
    void AddClick(Callback callback, engine::Ref<engine::SceneObject> owner);
    void AddClick(Callback callback, engine::Ref<engine::SceneObject> owner, int style);
    void AddClick(Callback callback, engine::Ref<engine::SceneObject> owner, engine::Box caller);
    void AddClick(Callback callback, engine::Ref<engine::SceneObject> owner, engine::Box caller, int style);
    void AddClick(Callback callback, engine::Ref<engine::SceneObject> owner, int style, engine::Box caller);
    void AddClick(Callback callback, int style, engine::Ref<engine::SceneObject> owner, engine::Box caller);
    // Clears the callback and every click listener added in code. The argument is not compared with anything.
    void RemoveClick();
    void RemoveClick(const Callback& callback);
    // Runs the tap sequence as a tap would.
    void EnumTouch();
    // For the next tap only: callback first, then the kept callback unless isQuiteOrg; then the kept one is back.
    void ClosureOneClick(Callback callback, bool isQuiteOrg);

    bool HasCallback() const { return static_cast<bool>(_callback); }
    const Event& TapRecord() const { return _e; }

    BOOST_DESCRIBE_CLASS(UIButton, (engine::Button), (), (), ())

private:
    static constexpr const char* EVENT = "ON_CLICK";
    static EventCenter<Event>& ec();
    static engine::Ref<engine::SceneObject> FindOwner(const engine::Transform& from);
    void OnTap();

    static inline BtnClickHook onBtnClick;
    static inline engine::Ref<engine::Transform> UIRoot;
    static inline int uiDeep = 0;
    static inline int defaultStyle = 0;
    static inline std::vector<engine::Transform*> stack;  // scratch of one owner search, emptied after it

    Callback _callback;
    Event _e;
    int _style = 0;
};

// A button with a red dot that reactive bools can switch; the dot is hidden when the button wakes.
class RedPointBtn : public UIButton {
public:
    engine::Ref<engine::SceneObject> redPoint;  // set in the template

    void On_RedPoint_IsOn_VC(bool nv, bool ov);
    void On_RedPoint_IsOff_VC(bool nv, bool ov);

    BOOST_DESCRIBE_CLASS(RedPointBtn, (UIButton), (redPoint), (), ())

protected:
    void Awake() override;
};

ENGINE_TYPE_NAME(UIButton, "UIButton")
ENGINE_TYPE_NAME(RedPointBtn, "RedPointBtn")
