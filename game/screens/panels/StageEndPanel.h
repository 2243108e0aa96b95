#pragma once

#include "game/screens/panels/UIPanelBase.h"
#include "framework/app/ui/UIButton.h"
#include "framework/core/pool/ComponentPool.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe/class.hpp>

#include <memory>

namespace Orvane::UI {

// The end of every match: one more treasure box (while fewer than four are held), the four box places with the
// won ones full, and the way back home.
class StageEndPanel : public UIPanelBase {
public:
    // Set in the template.
    engine::Ref<UIButton> adBtn;  // hidden
    engine::Ref<UIButton> returnBtn;
    engine::Ref<engine::Transform> boxPfb;  // a box place: children "FullImg" and "EmptyImg"

    float maskAlpha() const override { return 0.75f; }

    // Adds a box to the saved count when fewer than four are held, then shows four places, the held ones full.
    void AddBox();

    BOOST_DESCRIBE_CLASS(StageEndPanel, (UIPanelBase), (adBtn, returnBtn, boxPfb), (), ())

protected:
    void OnInit() override;
    void OnShow(const UISwitchEvent& e) override;

private:
    void OnReturn();

    std::unique_ptr<ComponentPool<engine::Transform>> pool_;
};

ENGINE_TYPE_NAME(StageEndPanel, "Orvane.UI.StageEndPanel")

}  // namespace Orvane::UI
