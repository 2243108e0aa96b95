#include "game/screens/pages/LoadPage.h"

#include "engine/tween/Tweens.h"

namespace Orvane::UI {

void LoadPage::SetProgress(float pcs) {
    if (pcsSld) pcsSld->Value(pcs);
}

void LoadPage::StopFill() {
    if (fill_ && fill_.IsActive()) fill_.Kill();
}

void LoadPage::OnShow(const UISwitchEvent& e) {
    StopFill();
    SetProgress(0);
    const OnFilled* onFilled = e.data.TryAs<OnFilled>();
    if (!onFilled || !*onFilled || !pcsSld) return;
    engine::Ref<engine::Slider> slider = pcsSld;
    fill_ =
        engine::Tweens::To<float>(
            *slider, [slider] { return slider->Value(); }, [slider](float v) { slider->Value(v); }, 1.0f, kFillSeconds)
            .OnComplete(*onFilled);
}

void LoadPage::OnHide(const UISwitchEvent&) {
    // A bar still filling when the page goes must not call back into a flow that has moved on.
    StopFill();
}

}  // namespace Orvane::UI
