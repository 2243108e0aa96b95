/*
 * Builds a log and a button column on an overlay canvas once, and afterwards only shows or hides
 * them. Open makes the canvas, BuildLog sets logTxt, and BuildButtons fills baseBO, the template
 * that is then cloned for each button. Each click goes through Tap, which writes to the log around
 * the action. The handles are static, so the whole process shares one panel; Log, Clear and Close
 * test theirs first, since the overlay may be gone.
 */
#include "framework/app/devtools/DebugPanel.h"

#include "framework/app/ui/UIMgrTools.h"
#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/res/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <fmt/format.h>

#include <typeinfo>

using engine::RectTransform;
using engine::Ref;
using engine::Vector2;

namespace {

constexpr int kFontSize = 30;

// Anchors, anchored position, size delta and pivot in one call, in that order.
void SetRect(RectTransform& rt, Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 sizeDelta,
             Vector2 pivot) {
    rt.Pivot(pivot);
    rt.Place(anchorMin, anchorMax, position, sizeDelta);
}

Ref<RectTransform> FullChild(const char* name, const Ref<RectTransform>& parent) {
    return UIMgr::Tools::AddEmptyFullChild(name, Ref<engine::Transform>(parent));
}

// The label style of the panel. NOTE: the default font stands for the system's "Arial": it has every glyph the
// log may show.
void Style(engine::Text& text) {
    text.font = "";
    text.fontSize = kFontSize;
}

}  // namespace

void DebugPanel::Open(const std::vector<BtnConfig>& cfgs) {
    if (root) {
        root->Owner().SetActive(true);
        return;
    }
    Ref<engine::Canvas> canvas = UIMgr::Tools::CreateCanvas_Overlay({}, 750, 1334);
    if (!canvas) throw engine::MissingObject("DebugPanel: the overlay canvas could not be made");
    // The cast relies on a canvas object carrying a RectTransform as its transform.
    root = Ref<RectTransform>(static_cast<RectTransform&>(canvas->GetTransform()));
    root->Owner().Name("DebugPanel");
    engine::Engine::Current().Scenes().KeepAcrossLoads(Ref<engine::SceneObject>(root->Owner()));
    canvas->sortingOrder = 999;
    BuildLog();
    BuildButtons();
    baseBO.Clone().Set(BtnConfig("Close", &DebugPanel::Close));
    baseBO.Clone().Set(BtnConfig("Clear", &DebugPanel::Clear));
    for (const BtnConfig& cfg : cfgs) baseBO.Clone().Set(cfg);
    // Hidden only after the last clone, so the copies are made from an active button.
    baseBO.btn->Owner().SetActive(false);
}

void DebugPanel::BuildLog() {
    Ref<RectTransform> sv = FullChild("sv", root);
    // Stretched over the root, then 200 narrower and moved 100 left about its centre: on a root
    // 750 wide it spans 0 to 550, which leaves the right 200 for the buttons.
    SetRect(*sv, {0, 0}, {1, 1}, {-100, 0}, {-200, 0}, {0.5f, 0.5f});
    Ref<engine::ScrollRect> scroll = sv->Owner().AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;

    Ref<RectTransform> vp = FullChild("vp", sv);
    vp->Owner().AddComponent<engine::Image>()->color = engine::Color(1, 1, 1, 0.5f);
    vp->Owner().AddComponent<engine::Mask>();
    scroll->viewport = vp;

    Ref<RectTransform> ct = FullChild("ct", vp);
    // Anchored to the top edge with a top-left pivot, so the content grows downwards as the log
    // gets longer. Its height comes from the size fitter below, not from the zero given here.
    SetRect(*ct, {0, 1}, {1, 1}, {20, 20}, {0, 0}, {0, 1});
    ct->Owner().AddComponent<engine::VerticalLayoutGroup>();
    ct->Owner().AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
    scroll->content = ct;

    Ref<RectTransform> txt = FullChild("txt", ct);
    logTxt = txt->Owner().AddComponent<engine::Text>();
    Style(*logTxt);
    txt->Owner().AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
}

void DebugPanel::BuildButtons() {
    Ref<RectTransform> btns = FullChild("btns", root);
    // A point of no size in the top right corner; the column's UpperRight alignment lays the
    // buttons out from there.
    SetRect(*btns, {1, 1}, {1, 1}, {0, 0}, {0, 0}, {1, 1});
    Ref<engine::VerticalLayoutGroup> column = btns->Owner().AddComponent<engine::VerticalLayoutGroup>();
    // With control and expansion off, the layout only positions the buttons, and each keeps the
    // 200 by 100 set below.
    column->childControlWidth = false;
    column->childControlHeight = false;
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    column->childAlignment = engine::TextAnchor::UpperRight;

    Ref<RectTransform> btn = FullChild("btn", btns);
    SetRect(*btn, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {0.5f, 0.5f});
    btn->Owner().AddComponent<engine::Image>();
    baseBO.btn = btn->Owner().AddComponent<engine::Button>();

    Ref<RectTransform> label = FullChild("txt", btn);
    baseBO.txt = label->Owner().AddComponent<engine::Text>();
    Style(*baseBO.txt);
    baseBO.txt->color = engine::Color(1, 1, 1, 1);
    baseBO.txt->alignment = engine::TextAnchor::MiddleCenter;
}

void DebugPanel::Log(const std::string& s) {
    if (!logTxt) return;  // not opened yet (or its overlay is gone): nowhere to write
    logTxt->text += s;
    logTxt->text += "\n";
}

void DebugPanel::Close() {
    if (root) root->Owner().SetActive(false);
}

void DebugPanel::Clear() {
    // Tapping "Clear" also wipes the start line Tap has just written, so the log then holds only
    // that tap's end line.
    if (logTxt) logTxt->text.clear();
}

void DebugPanel::Tap(const BtnConfig& cfg) {
    Log("\n>>[Btn][Tap]" + cfg.name);
    try {
        // Thrown inside the try, so a button without an action is reported in the log like an
        // action that failed.
        if (!cfg.onTap) throw engine::MissingObject("DebugPanel: button [" + cfg.name + "] has no action");
        cfg.onTap();
    } catch (const std::exception& e) {
        Log("[Error]" + cfg.name);
        // typeid on the reference gives the type actually thrown, not std::exception.
        Log(fmt::format("{}: {}", engine::DemangledTypeName(typeid(e)), e.what()));
    } catch (...) {
        Log("[Error]" + cfg.name);
        Log("unknown failure");
    }
    Log("<<[Btn][Tap]" + cfg.name);
}

DebugPanel::BtnObj DebugPanel::BtnObj::Clone() const {
    if (!btn) throw engine::MissingObject("DebugPanel: the template button is none or destroyed");
    Ref<engine::Transform> parent = btn->GetTransform().Parent();
    Ref<engine::SceneObject> copy = engine::Instantiate(Ref<engine::SceneObject>(btn->Owner()), parent);
    BtnObj made;
    // Both handles are looked up on the copy; taking over this object's txt would make Set relabel
    // the template.
    made.btn = copy->GetComponent<engine::Button>();
    if (copy->GetTransform().ChildCount() > 0)
        made.txt = copy->GetTransform().Child(0)->Owner().GetComponent<engine::Text>();
    return made;
}

void DebugPanel::BtnObj::Set(const BtnConfig& config) {
    cfg = std::make_shared<BtnConfig>(config);
    if (txt) txt->text = cfg->name;
    if (!btn) throw engine::MissingObject("DebugPanel: button [" + cfg->name + "] is none or destroyed");
    // The handler holds the configuration and not this BtnObj, because Open calls Set on
    // temporaries that are gone before the first click. Each call adds a further handler, so Set
    // is meant for a fresh clone.
    std::shared_ptr<BtnConfig> kept = cfg;
    btn->onClick.Add([kept] { DebugPanel::Tap(*kept); });
}
