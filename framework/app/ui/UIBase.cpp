/*
 * Runs a screen's life cycle: Init, Show, Hide and Delete each call three hooks in a fixed order
 * through Try, which logs an exception and lets the next hook run. The listening_ flag is shared
 * by Delete and OnDestroy, so whichever comes first ends the lifetime subscriptions and OnDestroy
 * does not end them twice.
 */
#include "framework/app/ui/UIBase.h"

#include "framework/app/ui/UIMgr.h"
#include "framework/app/ui/UIMgrTools.h"
#include "framework/core/log/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

template <class F>
void UIBase::Try(F&& hook, int errCode) {
    try {
        hook();
    } catch (...) {
        LogError(errCode, std::current_exception());
    }
}

// NOTE: the code tells the steps apart in a debugger; the log carries the failure alone.
void UIBase::LogError(int errCode, std::exception_ptr e) {
    (void)errCode;
    Console::Error(e);
}

void UIBase::Init(std::string uiName, UIMgr& mgr) {
    uiName_ = std::move(uiName);
    this->mgr = engine::Ref<UIMgr>(mgr);
    rectTransform = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(&GetTransform()));
    Try([&] { OnPreInit(); }, 101);
    // Set before the hook: if it throws halfway, the subscriptions it did make are still ended by
    // Delete or OnDestroy.
    listening_ = true;
    Try([&] { ListenOnInitDelete(true); }, 102);
    Try([&] { OnInit(); }, 103);
}

void UIBase::Show(const UISwitchEvent& e) {
    Try([&] { OnPreShow(e); }, 201);
    Try([&] { ListenOnShowHide(true); }, 202);
    Try([&] { OnShow(e); }, 203);
    // Set last, so the show hooks still read the former state, and set even when one of them
    // failed.
    uiState_ = UIState::Show;
}

void UIBase::Hide(const UISwitchEvent& e) {
    Try([&] { OnPreHide(e); }, 301);
    Try([&] { ListenOnShowHide(false); }, 302);
    Try([&] { OnHide(e); }, 303);
    uiState_ = UIState::Hide;
}

void UIBase::Delete() {
    Try([&] { OnPreDelete(); }, 401);
    listening_ = false;
    Try([&] { ListenOnInitDelete(false); }, 402);
    Try([&] { OnDelete(); }, 403);
    uiState_ = UIState::Delete;
}

void UIBase::OnDestroy() {
    if (!listening_) return;
    listening_ = false;
    Try([&] { ListenOnInitDelete(false); }, 402);
}

void UIBase::ShowEditorInfo(std::string msg) {
    engine::Ref<engine::RectTransform> strip =
        UIMgr::Tools::AddEmptyTopChild("EditorInfo", engine::Ref<engine::Transform>(GetTransform()), 30);
    UIMgr::Tools::AddCenterImgText(*strip, 20, engine::Color::red, std::move(msg));
}
