#pragma once

#include "framework/app/ui/UIMgr.h"

#include <string_view>

// Shows and hides screens of one root by name, creating each from its template at its first show. The registry
// and the event centre are shared with the manager's other switches, so any switch can hide any screen by name;
// the switch that creates a screen decides the root it lives under.
template <class UI>
class UIMgr::UISwitch {
public:
    virtual ~UISwitch() = default;

    // The screen named e.showUiName, shown (made at its first show); none when not registered or not creatable.
    virtual engine::Ref<UI> ShowUI(UISwitchEvent& e);
    // Hides the screen named e.hideUiName when it is shown; nothing otherwise.
    virtual void HideUI(UISwitchEvent& e);
    // The live instance, or none; never creates.
    engine::Ref<UI> GetUI(std::string_view uiName) const;
    // Creates the instance when needed and sets its sibling index.
    void SetSibling(std::string_view uiName, int index);

    // Set by the manager right after construction.
    engine::Ref<UIMgr> mgr;
    std::shared_ptr<CreateConfigs> cfgs;
    engine::Ref<engine::RectTransform> root;
    EventCenter<UISwitchEvent>* ec = nullptr;  // the manager's, which owns this switch

protected:
    std::shared_ptr<CreateConfig> _GetCtx(std::string_view uiName) const;
    engine::Ref<UI> _GetCacheUI(std::string_view uiName);
    void _createUI(CreateConfig& ctx);
};

// Exactly one current page.
class UIMgr::PageSwitch : public UIMgr::UISwitch<UIBase> {
public:
    // Hides the current page (unless it is the one named) and shows the named one; returns the current page.
    engine::Ref<UIBase> NavigateTo(UISwitchEvent& e);
    engine::Ref<UIBase> curPage() const { return curPage_; }

    engine::Ref<UIBase> mask;  // from the manager's configuration; read nowhere

protected:
    engine::Ref<UIBase> curPage_;
};

// Any number of screens at once, the latest on top.
class UIMgr::PanelSwitch : public UIMgr::UISwitch<UIBase> {
public:
    // Hides every shown screen under the root, from the first sibling to the last.
    void HideAll();
};
