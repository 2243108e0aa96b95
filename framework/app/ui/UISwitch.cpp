/*
 * Turns screen names into live instances and moves them between shown and hidden. A name leads to
 * its shared registry entry; showing creates the instance if the entry has none, activates it,
 * calls its Show and announces it, while hiding runs the matching steps and may destroy it. The
 * UISwitchEvent travels through all of this and carries the screens found along the way to the
 * listeners and back to NavigateTo. The public fields must be set before the first show.
 */
#include "framework/app/ui/UISwitch.h"

#include "framework/app/ui/UIBase.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "engine/ui/RectTransform.h"

#include <typeindex>

// The returned pointer shares ownership, so an entry stays valid for the caller even while hooks
// and listeners run.
template <class UI>
std::shared_ptr<UIMgr::CreateConfig> UIMgr::UISwitch<UI>::_GetCtx(std::string_view uiName) const {
    if (!cfgs) return nullptr;
    auto it = cfgs->find(uiName);
    return it == cfgs->end() ? nullptr : it->second;
}

template <class UI>
engine::Ref<UI> UIMgr::UISwitch<UI>::GetUI(std::string_view uiName) const {
    std::shared_ptr<CreateConfig> ctx = _GetCtx(uiName);
    return ctx ? engine::RefCast<UI>(ctx->ui) : engine::Ref<UI>{};
}

template <class UI>
engine::Ref<UI> UIMgr::UISwitch<UI>::_GetCacheUI(std::string_view uiName) {
    std::shared_ptr<CreateConfig> ctx = _GetCtx(uiName);
    if (!ctx) {
        engine::Log::Error("[UIMgr][GetCacheUI] can not find ui context with name : {}", uiName);
        return {};
    }
    // An instance destroyed elsewhere also tests as none and is built anew. Creation can fail, in
    // which case the result is none and the next call tries again.
    if (!ctx->ui) _createUI(*ctx);
    return engine::RefCast<UI>(ctx->ui);
}

namespace {

// The first component of copy whose class is type or derives from it.
engine::Ref<UIBase> FindScreen(const engine::SceneObject& copy, const engine::ClassEntry& type) {
    const engine::ClassRegistry& registry = engine::ClassRegistry::Global();
    for (std::size_t i = 0; i < copy.ComponentCount(); ++i) {
        engine::Ref<engine::Component> c = copy.ComponentAt(i);
        const engine::Component& component = *c;
        // typeid on the reference yields the component's actual class; classes unknown to the
        // registry are passed over.
        const engine::ClassEntry* entry = registry.FindByType(std::type_index(typeid(component)));
        if (entry != nullptr && entry->IsA(type.Name())) return engine::RefCast<UIBase>(c);
    }
    return {};
}

}  // namespace

template <class UI>
void UIMgr::UISwitch<UI>::_createUI(CreateConfig& ctx) {
    if (ctx.type == nullptr) {
        engine::Log::Error("[UIMgr][creatUi] can not find ui class type with name : {}", ctx.name);
        return;
    }
    if (!ctx.pfb) {
        // Path and name are simply joined, "ui/" and "Shop" giving "ui/Shop". A failed load leaves
        // pfb empty, so a later show loads again.
        ctx.pfb = engine::Resources::Load(ctx.path + ctx.name);
        if (!ctx.pfb) {
            engine::Log::Error("[UIMgr][creatUi] can not load ui prefab in resources with path : {}{}", ctx.path,
                               ctx.name);
            return;
        }
    }
    engine::Ref<engine::SceneObject> copy;
    try {
        copy = engine::Instantiate(ctx.pfb);
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
    if (!copy) {
        engine::Log::Error("[UIMgr][creatUi] can not instantiate ui prefab with name : {}", ctx.name);
        return;
    }
    // A screen component already on the template wins; only otherwise is one created from the
    // registered class and added.
    engine::Ref<UIBase> screen = FindScreen(*copy, *ctx.type);
    if (!screen) {
        try {
            std::unique_ptr<engine::Object> made = ctx.type->Create();
            auto* component = dynamic_cast<engine::Component*>(made.get());
            if (component == nullptr || dynamic_cast<UIBase*>(component) == nullptr)
                throw engine::InvalidCast(fmt::format("[{}] is not a screen component", ctx.type->Name()));
            // Ownership moves to the pointer handed to AddComponent. Releasing only after the
            // check lets made still free the object when the check throws.
            made.release();
            screen = engine::RefCast<UIBase>(copy->AddComponent(std::unique_ptr<engine::Component>(component)));
            if (!screen) throw engine::Usage(fmt::format("[{}] could not be added", ctx.type->Name()));
        } catch (const std::exception& e) {
            engine::Log::Error("[UIMgr][creatUi] can not add ui component with name : {}", ctx.name);
            engine::Log::Exception(e);
            engine::Destroy(copy);
            return;
        }
    }
    // Stored before Init, so a lookup of this name from within Init finds this instance instead of
    // creating a second one.
    ctx.ui = screen;
    copy->GetTransform().SetParent(engine::Ref<engine::Transform>(root), false);
    screen->Init(ctx.name, *mgr);
}

template <class UI>
void UIMgr::UISwitch<UI>::SetSibling(std::string_view uiName, int index) {
    // This may create the screen without calling its Show or announcing it.
    if (engine::Ref<UI> ui = _GetCacheUI(uiName)) ui->GetTransform().SetSiblingIndex(index);
}

template <class UI>
engine::Ref<UI> UIMgr::UISwitch<UI>::ShowUI(UISwitchEvent& e) {
    // A screen that is already shown goes through all the steps again: it moves to the top and
    // UI_SHOW is sent once more.
    engine::Ref<UI> ui = _GetCacheUI(e.showUiName);
    if (!ui) return {};
    e.showUi = ui;
    ui->Owner().SetActive(true);
    ui->GetTransform().SetAsLastSibling();
    ui->Show(e);
    ec->Emit(UIMgr::Event::UI_SHOW, e);
    // The screen and the record may be gone after the listeners; ui is a handle, e the caller's.
    if (ui && !ui->useAsyncShow() && e.onAsyncCpl) e.onAsyncCpl();
    return ui;
}

template <class UI>
void UIMgr::UISwitch<UI>::HideUI(UISwitchEvent& e) {
    std::shared_ptr<CreateConfig> ctx = _GetCtx(e.hideUiName);
    if (!ctx) return;
    engine::Ref<UI> ui = engine::RefCast<UI>(ctx->ui);
    // A screen already in the Hide state sends no second UI_HIDE.
    if (!ui || ui->uiState() == UIBase::UIState::Hide) return;
    e.hideUi = ui;
    ui->Hide(e);
    ui->Owner().SetActive(false);
    ec->Emit(UIMgr::Event::UI_HIDE, e);
    // Destruction waits until the listeners have run, so they still receive a live screen in
    // hideUi. The entry keeps its template, and the next show only has to instantiate it.
    if (ui && ui->destoryOnHide()) {
        ui->Delete();
        ctx->ui = {};
        engine::Destroy(engine::Ref<engine::SceneObject>(ui->Owner()));
    }
}

engine::Ref<UIBase> UIMgr::PageSwitch::NavigateTo(UISwitchEvent& e) {
    // Naming the current page ends here, with no events and no onAsyncCpl call.
    if (curPage_ && curPage_->uiName() == e.showUiName) return curPage_;
    if (curPage_) {
        e.hideUiName = curPage_->uiName();
        e.hideUi = curPage_;
        HideUI(e);
        // Cleared before the show, so curPage() gives none while the new page's Show and the
        // UI_SHOW listeners run. Since the same record serves both steps, those listeners also see
        // the page that was left.
        curPage_ = {};
    }
    ShowUI(e);
    curPage_ = e.showUi;
    return curPage_;
}

void UIMgr::PanelSwitch::HideAll() {
    if (!root) return;
    // The handles are taken first: hiding may destroy screens and their hooks may show others.
    std::vector<engine::Ref<UIBase>> shown;
    for (std::size_t i = 0; i < root->ChildCount(); ++i) {
        engine::SceneObject& child = root->Child(i)->Owner();
        if (!child.ActiveSelf()) continue;
        engine::Ref<UIBase> ui = child.GetComponent<UIBase>();
        if (ui && ui->uiState() == UIBase::UIState::Show) shown.push_back(ui);
    }
    for (const engine::Ref<UIBase>& ui : shown) {
        // Hiding an earlier screen may have destroyed this one.
        if (!ui) continue;
        UISwitchEvent e;
        e.hideUiName = ui->uiName();
        HideUI(e);
    }
}

// The member bodies are defined in this .cpp, so other sources link against this instantiation; a
// switch over another screen type would need its own line here.
template class UIMgr::UISwitch<UIBase>;
