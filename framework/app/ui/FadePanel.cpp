/*
 * Runs a fade from the record in vo: OnShow picks the direction, FadeTo animates the image's
 * alpha, and its completion calls OnFadeIn or OnFadeOut. A covered screen is uncovered at once for
 * AutoFade, or when the receiver of onFade calls the action it was given.
 */
#include "framework/app/ui/FadePanel.h"

#include "engine/base/Failure.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

void FadePanel::OnInit() { img->color.a = 0; }

void FadePanel::OnShow(const UISwitchEvent& e) {
    vo = e.data.As<std::shared_ptr<VO>>();
    if (!vo) throw engine::MissingObject("[FadePanel] shown without a fade record");
    if (vo->type == VO::Type::FadeOut)
        FadeOut();
    else
        FadeIn();
}

void FadePanel::FadeTo(float alpha, void (FadePanel::*onDone)()) {
    engine::Ref<engine::Image> image = img;
    engine::Ref<FadePanel> self(*this);
    // The fallback duration serves an uncover action called when no record is left.
    engine::Tweens::Fade(
        *image, [image] { return image->color; }, [image](engine::Color c) { image->color = c; }, alpha,
        vo ? vo->duration : 0.25)
        .OnComplete([self, onDone] {
            if (self) (self.Get()->*onDone)();
        });
}

void FadePanel::FadeIn() { FadeTo(1, &FadePanel::OnFadeIn); }

void FadePanel::FadeOut() { FadeTo(0, &FadePanel::OnFadeOut); }

void FadePanel::OnFadeIn() {
    // Killed before the action runs, since a fade started by the action uses the same image and
    // would be killed too.
    engine::Tweens::Kill(*img);
    std::shared_ptr<VO> current = vo;
    if (current && current->onFadeIn) current->onFadeIn();
    // Taken anew: the action may have shown the panel again with another record.
    current = vo;
    if (!current) return;
    if (current->type == VO::Type::AutoFade) {
        FadeOut();
    } else if (current->onFade) {
        engine::Ref<FadePanel> self(*this);
        current->onFade([self] {
            if (self) self->FadeOut();
        });
    }
}

void FadePanel::OnFadeOut() {
    // The record is taken out and the panel hidden before onFadeOut runs, so that the action can
    // show the panel again without its new record being cleared or the panel hidden afterwards.
    std::shared_ptr<VO> kept = std::move(vo);
    vo = nullptr;
    engine::Tweens::Kill(*img);
    HideSelf();
    if (kept && kept->onFadeOut) kept->onFadeOut();
}
