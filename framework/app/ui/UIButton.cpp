#include "framework/app/ui/UIButton.h"

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"

// --- statics ---

// Made on first use, so that no order of static initialisation across libraries can reach it unmade.
EventCenter<UIButton::Event>& UIButton::ec() {
    static EventCenter<Event> centre;
    return centre;
}

void UIButton::On(TapHandler cb) { ec().On(EVENT, std::move(cb)); }
void UIButton::Off(const TapHandler& cb) { ec().Off(EVENT, cb); }
void UIButton::Listen(bool isOn, TapHandler cb) { ec().Listen(isOn, EVENT, std::move(cb)); }

void UIButton::Init(engine::Ref<engine::Transform> root, int depth, int style, BtnClickHook hook) {
    UIRoot = std::move(root);
    uiDeep = depth;
    defaultStyle = style;
    onBtnClick = std::move(hook);
}

// The ancestor uiDeep levels below UIRoot (counted from the top of the hierarchy when the button is not below it).
engine::Ref<engine::SceneObject> UIButton::FindOwner(const engine::Transform& from) {
    stack.clear();
    const engine::Transform* uiRoot = UIRoot.Get();
    for (engine::Transform* t = from.Parent().Get(); t != nullptr && t != uiRoot; t = t->Parent().Get())
        stack.push_back(t);
    // NOTE: with no ancestor at all there is nothing to pop, whatever the depth: no owner rather than a failure.
    if (stack.size() < static_cast<std::size_t>(uiDeep < 0 ? 0 : uiDeep) || stack.empty()) {
        stack.clear();
        return {};
    }
    for (int i = 0; i < uiDeep - 1; ++i) stack.pop_back();
    engine::Transform* owner = stack.back();
    stack.clear();
    return engine::Ref<engine::SceneObject>(owner->Owner());
}

// --- per button ---

void UIButton::AddClick(Callback callback) { AddClick(std::move(callback), defaultStyle, {}, {}); }
void UIButton::AddClick(Callback callback, int style) { AddClick(std::move(callback), style, {}, {}); }
void UIButton::AddClick(Callback callback, engine::Box caller) {
    AddClick(std::move(callback), defaultStyle, {}, std::move(caller));
}
void UIButton::AddClick(Callback callback, engine::Box caller, int style) {
    AddClick(std::move(callback), style, {}, std::move(caller));
}
void UIButton::AddClick(Callback callback, int style, engine::Box caller) {
    AddClick(std::move(callback), style, {}, std::move(caller));
}
void UIButton::AddClick(Callback callback, engine::Ref<engine::SceneObject> owner) {
    AddClick(std::move(callback), defaultStyle, std::move(owner), {});
}
void UIButton::AddClick(Callback callback, engine::Ref<engine::SceneObject> owner, int style) {
    AddClick(std::move(callback), style, std::move(owner), {});
}
void UIButton::AddClick(Callback callback, engine::Ref<engine::SceneObject> owner, engine::Box caller) {
    AddClick(std::move(callback), defaultStyle, std::move(owner), std::move(caller));
}
void UIButton::AddClick(Callback callback, engine::Ref<engine::SceneObject> owner, engine::Box caller, int style) {
    AddClick(std::move(callback), style, std::move(owner), std::move(caller));
}
void UIButton::AddClick(Callback callback, engine::Ref<engine::SceneObject> owner, int style, engine::Box caller) {
    AddClick(std::move(callback), style, std::move(owner), std::move(caller));
}

void UIButton::AddClick(Callback callback, int style, engine::Ref<engine::SceneObject> owner, engine::Box caller) {
    if (_callback) {
        engine::Log::Warning("[UIButton] not support AddClick over once now.");
        return;
    }
    _e = Event{engine::Ref<UIButton>(*this), std::move(caller), owner ? owner : FindOwner(GetTransform())};
    _callback = std::move(callback);
    _style = style;
    onClick += Callback::Bind<&UIButton::OnTap>(*this);
}

void UIButton::RemoveClick() {
    _callback = {};
    onClick.Clear();
}

void UIButton::RemoveClick(const Callback&) { RemoveClick(); }

void UIButton::EnumTouch() { OnTap(); }

void UIButton::OnTap() {
    ec().Emit(EVENT, _e);
    Callback callback = _callback;  // held: the callback may replace itself while it runs
    if (callback) callback();
    if (onBtnClick) onBtnClick(*this, _style);
}

void UIButton::ClosureOneClick(Callback callback, bool isQuiteOrg) {
    Callback kept = _callback;
    _callback = Callback(*this, [this, callback = std::move(callback), kept, isQuiteOrg] {
        // Put back first: the calls below may install a new one-shot, which must not be overwritten afterwards.
        _callback = kept;
        if (callback) callback();
        if (kept && !isQuiteOrg) kept();
    });
}

// --- red dot ---

void RedPointBtn::Awake() {
    UIButton::Awake();
    if (redPoint) redPoint->SetActive(false);
}

void RedPointBtn::On_RedPoint_IsOn_VC(bool nv, bool) {
    if (redPoint) redPoint->SetActive(nv);
}

void RedPointBtn::On_RedPoint_IsOff_VC(bool nv, bool) {
    if (redPoint) redPoint->SetActive(!nv);
}
