#pragma once

#include "game/screens/panels/UIPanelBase.h"
#include "framework/app/widgets/Finger.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <boost/describe/class.hpp>

#include <functional>
#include <string>

namespace Orvane::UI {

// The tutorial's overlay: a black mask over every screen, a pointing hand and a line of text. The tutorial moves
// it above all screens when it builds it; the pointed object is raised above the mask by the tutorial itself.
// - Destroyed whenever the UI manager hides it; the tutorial switches it off and on by itself in between.
// - A one-click mask makes the mask clear and lets the next tap anywhere close the overlay and run an action.
class GuidePanel : public UIPanelBase {
public:
    static constexpr float kMaskAlpha = 0.5f;

    // Set in the template.
    engine::Ref<Finger> finger;
    engine::Ref<engine::Text> infoTxt;

    bool isOneClickHide = false;
    std::function<void()> onMaskClick;

    engine::Ref<engine::Image> Mask() const { return mask; }

    bool destoryOnHide() const override { return true; }
    float maskAlpha() const override { return kMaskAlpha; }

    // The mask at its usual alpha, the text, and the hand tapping at the centre of the target's rectangle. The hand
    // stays on the target while it moves (a panel sliding in), until the next pointer.
    void PointAt(engine::Transform& target, const std::string& info);
    // The object pointed at last; none once it has gone.
    engine::Ref<engine::Transform> Target() const { return target_; }
    // Arms the one-click mask with action and makes the mask clear.
    void AddOneClickMask(std::function<void()> action);

    BOOST_DESCRIBE_CLASS(GuidePanel, (UIPanelBase), (finger, infoTxt), (), ())

protected:
    void OnInit() override;
    void LateUpdate() override;

private:
    void PlaceFinger();
    void SetMaskAlpha(float alpha);
    void OnMaskTap();

    engine::Ref<engine::Transform> target_;
};

ENGINE_TYPE_NAME(GuidePanel, "Orvane.UI.GuidePanel")

}  // namespace Orvane::UI
