#include "game/screens/panels/StageVideoGuidePanel.h"

#include <utility>

namespace Orvane::UI {

void StageVideoGuidePanel::OnInit() {
    if (replayBtn) replayBtn->AddClick(UIButton::Callback::Bind<&StageVideoGuidePanel::Replay>(*this));
    if (skipBtn) skipBtn->AddClick(UIButton::Callback(*this, [this] { HideSelf(); }));
}

void StageVideoGuidePanel::OnShow(const UISwitchEvent& e) {
    if (const VO* data = e.data.TryAs<VO>()) {
        vo_ = *data;
    } else {
        vo_.reset();
    }
}

void StageVideoGuidePanel::Replay() {
    if (!mpc) return;
    mpc->Stop();
    mpc->Play();
}

void StageVideoGuidePanel::OnHide(const UISwitchEvent&) {
    if (mpc) {
        mpc->Stop();
        mpc->Unload();
    }
    // Taken out first: the action may reach this panel again (a second hide runs nothing).
    std::optional<VO> shown = std::exchange(vo_, std::nullopt);
    if (shown && shown->onEnd) shown->onEnd();
}

}  // namespace Orvane::UI
