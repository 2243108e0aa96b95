#pragma once

#include "game/screens/panels/UIPanelBase.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe/class.hpp>

namespace Orvane::UI {

// A home panel that slides: in from above when it shows (the subclass starts it), out upwards before it hides
// through its own HideSelf (the close button too). Hiding it through the UI manager directly does not slide it.
class AnimePanel : public UIPanelBase {
public:
    engine::Ref<engine::SceneObject> panelAni;  // the part that slides, set in the template

    void HideSelf() override;

    BOOST_DESCRIBE_CLASS(AnimePanel, (UIPanelBase), (panelAni), (), ())

protected:
    AnimePanel() = default;
    friend class engine::ClassRegistry;
};

ENGINE_TYPE_NAME(AnimePanel, "Orvane.UI.AnimePanel")

}  // namespace Orvane::UI
