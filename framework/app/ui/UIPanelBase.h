#pragma once

#include "framework/app/ui/UIBase.h"
#include "framework/app/ui/UIButton.h"
#include "engine/core/math/Color.h"
#include "engine/ui/Image.h"

namespace engine {
class ClassRegistry;
}

// The base of panels: a backdrop mask built before the panel's own init (dimming what lies behind and taking its
// touches), hiding by a tap on the mask, an optional close button from the template, and HideSelf.
class UIPanelBase : public UIBase {
public:
    engine::Ref<UIButton> autoClockBtn;  // set in the template; hides the panel when tapped (with a mask)

    virtual bool useMask() const { return true; }
    virtual float maskAlpha() const { return 0.25f; }
    virtual engine::Color maskColor() const { return engine::Color::black; }
    virtual bool isHideByMask() const { return true; }
    // Hides this panel by its name through the manager, wherever it lives.
    virtual void HideSelf();

    BOOST_DESCRIBE_CLASS(UIPanelBase, (UIBase), (autoClockBtn), (), ())

protected:
    UIPanelBase() = default;
    friend class engine::ClassRegistry;
    void OnPreInit() override;

    engine::Ref<engine::Image> mask;
};

ENGINE_TYPE_NAME(UIPanelBase, "UIPanelBase")
