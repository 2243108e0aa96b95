/*
 * Sets up the UI under one canvas and turns calls by screen name into UISwitchEvent records for
 * three switches: pages, panels and common panels. Init builds the roots, the switches and the
 * event centre they share; until it has run, Pages, Panels and Commons throw. The notice, choice,
 * wait, toast and fade calls build their data and pass it through ShowCommon or HideCommon. When
 * the canvas has a camera, show and hide events also re-sort the depth of the three roots.
 */
#include "framework/app/ui/UIMgr.h"

#include "framework/app/ui/ChoosePanel.h"
#include "framework/app/ui/FadePanel.h"
#include "framework/app/ui/NotifyPanel.h"
#include "framework/app/ui/ToasePanel.h"
#include "framework/app/ui/UIBase.h"
#include "framework/app/ui/UIMgrTools.h"
#include "framework/app/ui/UISwitch.h"
#include "framework/app/ui/WaitPanel.h"
#include "framework/core/util/Util.h"
#include "engine/base/Failure.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

using engine::Ref;

// Both are defined here, with UISwitch.h included, because destroying a switch held by unique_ptr
// needs its full type.
UIMgr::UIMgr() = default;
UIMgr::~UIMgr() = default;

namespace {

// Builds one switch and wires in what all three have in common. The event centre goes in as a
// plain pointer, so it must live as long as the switch uses it.
template <class S>
std::unique_ptr<S> MakeSwitch(UIMgr& mgr, const std::shared_ptr<UIMgr::CreateConfigs>& cfgs,
                              const Ref<engine::RectTransform>& root, EventCenter<UISwitchEvent>& ec) {
    auto sw = std::make_unique<S>();
    sw->mgr = Ref<UIMgr>(mgr);
    sw->cfgs = cfgs;
    sw->root = root;
    sw->ec = &ec;
    return sw;
}

}  // namespace

// ==== set-up ====

Ref<engine::Canvas> UIMgr::Init(const Config& cfg) {
    layer_ = engine::SceneObject::NameToLayer(cfg.layer);
    Ref<engine::Canvas> canvas = cfg.canvas;
    // A canvas given in the configuration is taken as it is: no event system or camera is made,
    // and is3D, width and height are not read.
    if (!canvas) {
        Tools::CreateEventSystem(cfg.root);
        if (cfg.is3D) {
            Ref<engine::Camera> uiCamera = Tools::CreateUICamera(layer_);
            canvas = Tools::CreateCanvas_Camera(cfg.root, cfg.width, cfg.height, uiCamera, 100);
        } else {
            canvas = Tools::CreateCanvas_Overlay(cfg.root, cfg.width, cfg.height);
        }
    }
    canvas_ = canvas;
    // Read back from the canvas, so is3D_ follows the camera the canvas really has and not
    // cfg.is3D. A given canvas without a camera counts as 2D even when cfg.is3D is true.
    camera_ = engine::RefCast<engine::Camera>(canvas->worldCamera);
    is3D_ = static_cast<bool>(camera_);
    if (camera_) {
        Ref<engine::Transform> cameraTransform(camera_->GetTransform());
        if (cfg.root) Util::SetParent001(cameraTransform, cfg.root);
        // Comes after the parenting because the position is local to the parent.
        camera_->GetTransform().LocalPosition({0, 100, 0});
    }
    root_ = Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(&canvas->GetTransform()));
    if (!root_) throw engine::Usage("[UIMgr] the canvas has no rect transform");
    // The order of these calls is the order in which the children are added: pages, panels, the
    // input block, common panels. The block thus stands between the panels and the common panels.
    pageRoot_ = Tools::AddEmptyFullChild("PageRoot", Ref<engine::Transform>(root_));
    panelRoot_ = Tools::AddEmptyFullChild("PanelRoot", Ref<engine::Transform>(root_));
    inputBlock =
        Ref<engine::SceneObject>(Tools::AddEmptyFullChild("InputBlock", Ref<engine::Transform>(root_))->Owner());
    commonRoot_ = Tools::AddEmptyFullChild("CommonRoot", Ref<engine::Transform>(root_));
    // Stays off until SetInputBlock turns it on.
    inputBlock->SetActive(false);
    Tools::AddInputBlock(*inputBlock);
    // With a negative index the objects keep the layers they have. The call comes after the roots
    // are made, so that they are covered too.
    if (layer_ >= 0) Util::SetLayerAllChild(canvas->GetTransform(), layer_);
    // The roots that ResortZOrder works on; the input block is not among them.
    roots = {Ref<engine::Transform>(pageRoot_), Ref<engine::Transform>(panelRoot_),
             Ref<engine::Transform>(commonRoot_)};
    // Must exist before the switches are made, since each keeps its address.
    ec = std::make_unique<EventCenter<UISwitchEvent>>();
    pageSW = MakeSwitch<PageSwitch>(*this, cfg.createCfgs, pageRoot_, *ec);
    pageSW->mask = cfg.mask;
    panelSW = MakeSwitch<PanelSwitch>(*this, cfg.createCfgs, panelRoot_, *ec);
    // A second PanelSwitch with its own root: HideAllPanel and GetPanel go to panelSW and do not
    // ask this one.
    commonSW = MakeSwitch<PanelSwitch>(*this, cfg.createCfgs, commonRoot_, *ec);
    if (is3D_) {
        // First subscriber: the depth is settled before any other listener sees the show or hide.
        ec->On(Event::UI_SHOW, Handler::Bind<&UIMgr::OnSwitch>(*this));
        ec->On(Event::UI_HIDE, Handler::Bind<&UIMgr::OnSwitch>(*this));
    }
    return canvas;
}

// Turns a world point seen by the main camera into a point in the local space of root_, with z 0.
// The zero vector also stands for failure (no main camera, no root yet, or a failed conversion),
// so a caller cannot tell that from a point at the origin.
engine::Vector3 UIMgr::World2Screen(engine::Vector3 wPos) const {
    Ref<engine::Camera> main = engine::Camera::Main();
    if (!main || !root_) return {};
    engine::Vector3 screen = main->WorldToScreenPoint(wPos);
    engine::Vector2 local;
    // Two cameras take part: the main one projected the world point, the canvas camera, null when
    // the canvas has none, maps the screen point into the root.
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*root_, {screen.x, screen.y}, camera_.Get(),
                                                                          local))
        return {};
    return {local.x, local.y, 0};
}

void UIMgr::OnSwitch(const UISwitchEvent&) { ResortZOrder(); }

void UIMgr::ResortZOrder() { Tools::SortToZOrder(roots, 1000); }

void UIMgr::SetLayer(engine::SceneObject& go) const { go.Layer(layer_); }
void UIMgr::SetLayer(const engine::Component& component) const { component.Owner().Layer(layer_); }
void UIMgr::SetLayerAllChild(engine::SceneObject& go) const { Util::SetLayerAllChild(go.GetTransform(), layer_); }
void UIMgr::SetLayerAllChild(const engine::Component& component) const {
    Util::SetLayerAllChild(component.GetTransform(), layer_);
}

// The text argument is ignored and calls are not counted: after two calls with true, a single
// false lifts the block. Without an input block the call does nothing.
void UIMgr::SetInputBlock(bool isOn, std::string_view) {
    if (inputBlock) inputBlock->SetActive(isOn);
}

UIMgr::PageSwitch& UIMgr::Pages() const {
    if (!pageSW) throw engine::Usage("[UIMgr] used before Init");
    return *pageSW;
}
UIMgr::PanelSwitch& UIMgr::Panels() const {
    if (!panelSW) throw engine::Usage("[UIMgr] used before Init");
    return *panelSW;
}
UIMgr::PanelSwitch& UIMgr::Commons() const {
    if (!commonSW) throw engine::Usage("[UIMgr] used before Init");
    return *commonSW;
}

// ==== pages and panels ====

Ref<UIBase> UIMgr::curPage() const { return pageSW ? pageSW->curPage() : Ref<UIBase>{}; }

// The name is copied into the record, so the caller's view need not outlive the call. onCpl
// travels as the record's completion action, which a page with useAsyncShow runs itself.
Ref<UIBase> UIMgr::NavigateTo(std::string_view name, engine::Box data, Action onCpl) {
    UISwitchEvent e;
    e.showUiName = std::string(name);
    e.data = std::move(data);
    e.onAsyncCpl = std::move(onCpl);
    return Pages().NavigateTo(e);
}

Ref<UIBase> UIMgr::GetPage(std::string_view name) const { return Pages().GetUI(name); }

Ref<UIBase> UIMgr::ShowPanel(std::string_view name, engine::Box data) {
    UISwitchEvent e;
    e.showUiName = std::string(name);
    e.data = std::move(data);
    return Panels().ShowUI(e);
}

void UIMgr::HidePanel(std::string_view name, engine::Box data) {
    UISwitchEvent e;
    // A hide names its screen in hideUiName and leaves showUiName unset; a show does the reverse.
    e.hideUiName = std::string(name);
    e.data = std::move(data);
    Panels().HideUI(e);
}

void UIMgr::HideAllPanel() { Panels().HideAll(); }

Ref<UIBase> UIMgr::GetPanel(std::string_view name) const { return Panels().GetUI(name); }

// Counts in the scene, not in the switches: each direct child of a root whose own active flag is
// set. Two active children under PanelRoot and one under CommonRoot give 2, or 3 with
// includeCommon. A missing root counts 0, so the call also works before Init.
int UIMgr::GetActivePanelCount(bool includeCommon) const {
    auto count = [](const Ref<engine::RectTransform>& root) {
        int n = 0;
        if (!root) return n;
        for (std::size_t i = 0; i < root->ChildCount(); ++i) n += root->Child(i)->Owner().ActiveSelf() ? 1 : 0;
        return n;
    };
    return count(panelRoot_) + (includeCommon ? count(commonRoot_) : 0);
}

// ==== common panels ====

void UIMgr::ShowCommon(std::string_view name, engine::Box data) {
    UISwitchEvent e;
    e.showUiName = std::string(name);
    e.data = std::move(data);
    Commons().ShowUI(e);
}

void UIMgr::HideCommon(std::string_view name, engine::Box data) {
    UISwitchEvent e;
    e.hideUiName = std::string(name);
    e.data = std::move(data);
    Commons().HideUI(e);
}

namespace {
constexpr const char* kNotice = "Notice";
constexpr const char* kOk = "OK";
constexpr const char* kCancel = "Cancel";
}  // namespace

// The boxed type must be the one the panel reads: ToasePanel takes the record by value with
// As<VO>, NotifyPanel takes a shared_ptr to its record.
void UIMgr::ShowToase(std::string msg, float time) {
    ShowCommon(engine::EnumName(CommonUIName::ToasePanel), ToasePanel::VO(std::move(msg), time));
}

void UIMgr::ShowNotify(std::shared_ptr<NotifyPanelVO> vo) {
    ShowCommon(engine::EnumName(CommonUIName::NotifyPanel), std::move(vo));
}
// The shorter forms fill in the defaults: a call with "Saved" and an action f ends as title
// "Notice", msg "Saved", button "OK" and onClose f.
void UIMgr::ShowNotify(std::string msg, Action onTap) { ShowNotify(std::move(msg), kNotice, kOk, std::move(onTap)); }
void UIMgr::ShowNotify(std::string msg, std::string title, Action onTap) {
    ShowNotify(std::move(msg), std::move(title), kOk, std::move(onTap));
}
void UIMgr::ShowNotify(std::string msg, std::string title, std::string btnInfo, Action onTap) {
    auto vo = std::make_shared<NotifyPanelVO>();
    vo->title = std::move(title);
    vo->msg = std::move(msg);
    vo->okBtnInfo = std::move(btnInfo);
    vo->onClose = std::move(onTap);
    ShowNotify(std::move(vo));
}

void UIMgr::ShowChoose(std::shared_ptr<ChoosePanelVO> vo) {
    ShowCommon(engine::EnumName(CommonUIName::ChoosePanel), std::move(vo));
}
void UIMgr::ShowChoose(std::string msg, Action onYes, Action onNo) {
    ShowChoose(kNotice, std::move(msg), std::move(onYes), kOk, kCancel, std::move(onNo));
}
// The title form with four arguments differs by the type of the second one: an action there picks
// this form, a text picks the other.
void UIMgr::ShowChoose(std::string msg, Action onYes, std::string yesBtnInfo, Action onNo) {
    ShowChoose(kNotice, std::move(msg), std::move(onYes), std::move(yesBtnInfo), kCancel, std::move(onNo));
}
void UIMgr::ShowChoose(std::string msg, Action onYes, std::string yesBtnInfo, std::string noBtnInfo, Action onNo) {
    ShowChoose(kNotice, std::move(msg), std::move(onYes), std::move(yesBtnInfo), std::move(noBtnInfo), std::move(onNo));
}
// In the forms that take a title, it comes before the message, the reverse of ShowNotify.
void UIMgr::ShowChoose(std::string title, std::string msg, Action onYes, Action onNo) {
    ShowChoose(std::move(title), std::move(msg), std::move(onYes), kOk, kCancel, std::move(onNo));
}
void UIMgr::ShowChoose(std::string title, std::string msg, Action onYes, std::string yesBtnInfo, Action onNo) {
    ShowChoose(std::move(title), std::move(msg), std::move(onYes), std::move(yesBtnInfo), kCancel, std::move(onNo));
}
void UIMgr::ShowChoose(std::string title, std::string msg, Action onYes, std::string yesBtnInfo, std::string noBtnInfo,
                       Action onNo) {
    auto vo = std::make_shared<ChoosePanelVO>();
    vo->title = std::move(title);
    vo->msg = std::move(msg);
    vo->yesBtnInfo = std::move(yesBtnInfo);
    vo->noBtnInfo = std::move(noBtnInfo);
    vo->onYes = std::move(onYes);
    vo->onNo = std::move(onNo);
    ShowChoose(std::move(vo));
}

// WaitPanel gets an empty box here and a WaitPanel::VO from the form with a text, so it has to
// handle both.
void UIMgr::ShowWait() { ShowCommon(engine::EnumName(CommonUIName::WaitPanel), {}); }
void UIMgr::ShowWait(std::string msg) {
    ShowCommon(engine::EnumName(CommonUIName::WaitPanel), WaitPanel::VO(std::move(msg)));
}
void UIMgr::HideWait() { HideCommon(engine::EnumName(CommonUIName::WaitPanel), {}); }
// Does not run the record's onClose: NotifyPanel calls that on a button tap, and its OnHide just
// drops the record.
void UIMgr::HideNotify() { HideCommon(engine::EnumName(CommonUIName::NotifyPanel), {}); }
void UIMgr::HideChoose() { HideCommon(engine::EnumName(CommonUIName::ChoosePanel), {}); }

namespace {
// Leaves both actions unset; each caller adds those it was given.
std::shared_ptr<FadePanelVO> FadeRecord(FadePanelVO::Type type, float time) {
    auto vo = std::make_shared<FadePanelVO>();
    vo->type = type;
    vo->duration = time;
    return vo;
}
}  // namespace

void UIMgr::Fade(Action onFade, float time) {
    auto vo = FadeRecord(FadePanelVO::Type::AutoFade, time);
    vo->onFadeIn = std::move(onFade);
    ShowCommon(engine::EnumName(CommonUIName::FadePanel), std::move(vo));
}
// One AutoFade record carries both actions: onFade goes in as onFadeIn and onFadeEnd as onFadeOut.
// The form with a single action leaves onFadeOut unset.
void UIMgr::Fade(Action onFade, Action onFadeEnd, float time) {
    auto vo = FadeRecord(FadePanelVO::Type::AutoFade, time);
    vo->onFadeIn = std::move(onFade);
    vo->onFadeOut = std::move(onFadeEnd);
    ShowCommon(engine::EnumName(CommonUIName::FadePanel), std::move(vo));
}
void UIMgr::FadeIn(Action onFadeIn, float time) {
    auto vo = FadeRecord(FadePanelVO::Type::FadeIn, time);
    vo->onFadeIn = std::move(onFadeIn);
    ShowCommon(engine::EnumName(CommonUIName::FadePanel), std::move(vo));
}
void UIMgr::FadeOut(Action onFadeOut, float time) {
    auto vo = FadeRecord(FadePanelVO::Type::FadeOut, time);
    vo->onFadeOut = std::move(onFadeOut);
    ShowCommon(engine::EnumName(CommonUIName::FadePanel), std::move(vo));
}

// ==== events ====

void UIMgr::On(Event name, Handler handler) { Listen(true, name, std::move(handler)); }
void UIMgr::Off(Event name, const Handler& handler) { Listen(false, name, handler); }
void UIMgr::Listen(bool isOn, Event name, Handler handler) {
    // On and Off end here too, so no handler can be added before Init has made the centre and put
    // OnSwitch first in it.
    if (!ec) throw engine::Usage("[UIMgr] used before Init");
    ec->Listen(isOn, name, std::move(handler));
}
