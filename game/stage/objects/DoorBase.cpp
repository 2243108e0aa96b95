#include "game/stage/objects/DoorBase.h"

#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

#include <string>

namespace Orvane::PlayStage {

engine::Vector3 DoorBase::GetOpenAngle() const { return engine::Vector3::up * (isReversal ? 90.0f : -90.0f); }

void DoorBase::DoorAnime(bool open) {
    if (nmo) nmo->Enabled(!open);
    if (doorCld) doorCld->Enabled(false);
    if (axis) {
        engine::Tween tn =
            engine::Tweens::LocalRotate(axis, open ? GetOpenAngle() : engine::Vector3::zero, kTurnSeconds);
        // The leaf is solid again only once it is shut; st drops this end when an opening overtakes it.
        if (!open)
            tn.OnComplete([self = engine::Ref<DoorBase>(*this)] {
                if (self && self->doorCld) self->doorCld->Enabled(true);
            });
        st.tween(std::move(tn));
    } else {
        st.Dispose();
        if (!open && doorCld) doorCld->Enabled(true);
    }
    isOpen.Value(open);
}

void DoorBase::Awake() {
    isOpen.name = std::string(ClassName()) + ".isOpen";
    ItemReadable::Awake();
}

void DoorBase::OnDestroy() {
    st.Dispose();
    ItemReadable::OnDestroy();
}

}  // namespace Orvane::PlayStage
