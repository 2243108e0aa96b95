/*
 * Dims the screen behind a tutorial step, keeps a hand on the object pointed at, and can turn one
 * tap on the mask into closing the overlay. PointAt stores the target, and LateUpdate runs
 * PlaceFinger again after it, so the hand follows a moving target. AddOneClickMask arms a flag and
 * an action that OnMaskTap uses up. OnInit has to run first, as it puts the tap handler on the
 * mask.
 */
#include "game/screens/tutorial/GuidePanel.h"

#include "framework/app/ui/UIButton.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <utility>

namespace Orvane::UI {

void GuidePanel::OnInit() {
    if (!mask) return;
    // The text line lies on the mask, so that it is drawn wherever the mask is: above every screen.
    if (infoTxt)
        if (engine::Ref<engine::Transform> line = infoTxt->GetTransform().Parent();
            line && line != engine::Ref<engine::Transform>(GetTransform()))
            line->SetParent(engine::Ref<engine::Transform>(mask->GetTransform()), false);
    engine::Ref<UIButton> button = mask->Owner().GetComponent<UIButton>();
    if (!button) button = mask->Owner().AddComponent<UIButton>();
    if (button) button->AddClick(UIButton::Callback(*this, [this] { OnMaskTap(); }));
}

// The flag is cleared and the overlay switched off before the action runs, so an action that shows
// the overlay again or arms a new one-click mask is not undone here.
void GuidePanel::OnMaskTap() {
    if (!isOneClickHide) return;
    isOneClickHide = false;
    Owner().SetActive(false);
    if (std::function<void()> action = std::exchange(onMaskClick, {})) action();
}

void GuidePanel::SetMaskAlpha(float alpha) {
    if (!mask || mask->color.a == alpha) return;
    engine::Color color = mask->color;
    color.a = alpha;
    mask->color = color;
}

void GuidePanel::PointAt(engine::Transform& target, const std::string& info) {
    SetMaskAlpha(kMaskAlpha);
    if (infoTxt) {
        infoTxt->text = info;
        if (engine::Ref<engine::Transform> line = infoTxt->GetTransform().Parent())
            line->Owner().SetActive(!info.empty());
    }
    target_ = engine::Ref<engine::Transform>(target);
    PlaceFinger();
    if (finger) finger->ShowTap();
}

void GuidePanel::LateUpdate() { PlaceFinger(); }

// NOTE: the screens slide in after they show, so a hand placed once would stay where the button was at the show.
void GuidePanel::PlaceFinger() {
    if (!finger || !target_) return;
    const engine::Transform& target = *target_;
    engine::Vector3 p = target.Position();
    // Position() is the pivot, so the offset leads from there to the centre: at scale 1 and width
    // 200, pivot x 0 adds 100, 0.5 adds 0 and 1 takes 100 away.
    if (const auto* rect = dynamic_cast<const engine::RectTransform*>(&target)) {
        const engine::Vector3 s = rect->LossyScale();
        const engine::Vector2 v = rect->Pivot();
        const engine::Rect r = rect->Rect();
        p.x += s.x * (0.5f - v.x) * r.width;
        p.y += s.y * (0.5f - v.y) * r.height;
    }
    engine::Transform& hand = finger->GetTransform();
    // The hand keeps its own z, so its depth does not depend on the target.
    const engine::Vector3 at{p.x, p.y, hand.Position().z};
    if (hand.Position() != at) hand.Position(at);
}

void GuidePanel::AddOneClickMask(std::function<void()> action) {
    isOneClickHide = true;
    onMaskClick = std::move(action);
    SetMaskAlpha(0);
}

}  // namespace Orvane::UI
