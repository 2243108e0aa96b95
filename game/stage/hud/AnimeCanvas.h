#pragma once

#include "game/shell/common/Lineup.h"
#include "engine/anim/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage::UI {

// The overlay of the opening flight: a banner for the player's side, shown by the stage while the camera flies
// and hidden when it lands. Hidden with both banners when it wakes.
class AnimeCanvas : public engine::Behaviour {
public:
    engine::Ref<engine::Animation> hunterAnmn;   // the hunter's banner, on its own object
    engine::Ref<engine::Animation> escaperAnmn;  // the escaper's banner

    // Shows the overlay and the banner of the side.
    void Show(Lineup lineup);
    // Hides the overlay and both banners.
    void Hide();

    BOOST_DESCRIBE_CLASS(AnimeCanvas, (engine::Behaviour), (hunterAnmn, escaperAnmn), (), ())

protected:
    void Awake() override;
};
ENGINE_TYPE_NAME(AnimeCanvas, "Orvane.PlayStage.UI.AnimeCanvas")

}  // namespace Orvane::PlayStage::UI
