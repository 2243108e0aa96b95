#pragma once

#include "game/stage/buff/BuffBase.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/Image.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage {

// One icon of the buff row: the buff's picture and a fill that empties over the buff's running duration.
// - Lent by the row's pool while its buff is on (OnShow) and given back when the buff goes off (OnHide); it hides
//   itself when the duration it counts runs out first.
// - Follows the buff's duration starts while shown; the subscription ends with OnHide, with the icon's
//   destruction and with the buff's (a dead buff is never touched).
class BuffItem : public engine::Behaviour {
public:
    static constexpr const char* kIconRoot = "Image/Stage/BuffIcon/";

    engine::Ref<engine::Image> icon;    // the buff's picture
    engine::Ref<engine::Image> pcsImg;  // filled: the share of the duration left (1 = all of it)

    float totle = 0;  // seconds: the length of the running duration
    float cur = 0;    // seconds left

    virtual void OnInit() {}
    // Shows buff: its kind's picture from kIconRoot, and its duration from the next start on.
    virtual void OnShow(Buff::Base& buff);
    // Stops following the buff and forgets it.
    virtual void OnHide();
    // The buff shown; none when hidden or when the buff is gone.
    Buff::Base* buff() const;

    BOOST_DESCRIBE_CLASS(BuffItem, (engine::Behaviour), (icon, pcsImg), (), ())

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // The buff's duration started with length cd (seconds).
    void On_cdStart_ev(float cd);
    void Unlisten();

    engine::Ref<Buff::Base> buff_;
};
ENGINE_TYPE_NAME(BuffItem, "Orvane.PlayStage.BuffItem")

}  // namespace Orvane::PlayStage
