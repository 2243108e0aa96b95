#pragma once

#include "game/stage/stage/Phase.h"
#include "framework/core/reactive/Observable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

#include <boost/describe.hpp>

#include <memory>
#include <vector>

namespace Orvane::PlayStage {
class Stage;
}

namespace Orvane::PlayStage::UI {

// The key tracker: one icon per key the match needs, lit as the escapers take them, and a banner once the escape
// doors can be opened.
// - Init builds the row from keyIcon (the first icon and the template of the others, placed after it) and
//   follows the stage model's taken keys and phase; an icon once lit stays lit.
// - Its listeners on the stage model end when it is destroyed and when the stage goes (the model is cleared).
class TargetGuide : public engine::Behaviour {
public:
    std::shared_ptr<const engine::Sprite> lightKeySp;  // a taken key
    engine::Ref<engine::Image> keyIcon;
    engine::Ref<engine::SceneObject> escpFx;  // shown when the escape doors open for use
    std::vector<engine::Ref<engine::Image>> keyIcons;

    // Builds the row for stage.keyNeed keys and follows the stage model. A second call keeps the row it built.
    void Init(Stage& stage);
    // Stops following the stage model (the HUD calls it when it goes: a tracker that never woke is not told of
    // its own destruction).
    void Unlisten();

    BOOST_DESCRIBE_CLASS(TargetGuide, (engine::Behaviour), (lightKeySp, keyIcon, escpFx), (), ())

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void On_gettedKey_VC(const int& nv, const int& ov);
    void On_phase_VC(const Phase& nv, const Phase& ov);

    bool listening_ = false;
};
ENGINE_TYPE_NAME(TargetGuide, "Orvane.PlayStage.UI.TargetGuide")

}  // namespace Orvane::PlayStage::UI
