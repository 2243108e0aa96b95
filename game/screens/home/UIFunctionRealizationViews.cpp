// The panel slides, the models in the UI, the card cells and the fragment bar of UIFunctionRealization.
#include "game/screens/cards/BottomItemCard.h"
#include "game/screens/home/ComponentExtend.h"
#include "game/screens/home/IEMgr.h"
#include "game/screens/home/ModelFromPath.h"
#include "game/screens/home/UIFunctionRealization.h"
#include "game/shell/model/ItemCardMgr.h"
#include "game/shell/startup/Const.h"
#include "framework/core/res/ResMgr.h"
#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/math/Quaternion.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <memory>

namespace Orvane {

namespace {

constexpr float kSlide = 100;  // units of a panel slide
constexpr double kSlideSeconds = 0.3;

// Throws MissingObject for an empty Ref and for an object without a RectTransform, so
// PanelOpenAnimator can use the result untested.
engine::Ref<engine::RectTransform> RectOf(const engine::Ref<engine::SceneObject>& obj, const char* who) {
    if (!obj) throw engine::MissingObject(fmt::format("{}: no object", who));
    engine::Ref<engine::RectTransform> rect =
        engine::RefCast<engine::RectTransform>(engine::Ref<engine::Transform>(obj->GetTransform()));
    if (!rect) throw engine::MissingObject(fmt::format("{}: [{}] is no UI object", who, obj->Name()));
    return rect;
}

engine::Tween TweenAnchoredY(const engine::Ref<engine::RectTransform>& rect, float to, double seconds) {
    // Both functions hold their own copy of rect, because the tween outlives this call. The setter
    // reads the position again for each step and replaces y alone, so a change made to x meanwhile
    // is kept.
    return engine::Tweens::To<float>(
        *rect, [rect] { return rect->AnchoredPosition().y; },
        [rect](float y) {
            engine::Vector2 p = rect->AnchoredPosition();
            rect->AnchoredPosition(engine::Vector2(p.x, y));
        },
        to, seconds);
}

template <class T>
engine::Ref<T> Part(const engine::Ref<engine::Image>& under, std::string_view path) {
    // Gives an empty Ref when the image, the child at path or the component on it is missing. The
    // parts of a cell are optional, so callers test the result.
    if (!under) return {};
    engine::Ref<engine::Transform> found = under->GetTransform().Find(path);
    return found ? found->Owner().GetComponent<T>() : engine::Ref<T>();
}

void SetSprite(const engine::Ref<engine::Image>& image, const std::string& path) {
    if (!image) return;
    // A path that loads nothing still replaces the picture: the image is left without a sprite,
    // not with its old one.
    std::shared_ptr<const engine::Sprite> sprite = engine::Sprite::Load(path);
    if (!sprite) engine::Log::Warning("home: sprite [{}] not found", path);
    image->sprite = sprite;
}

std::string BarText(std::int32_t count, std::int32_t max) { return fmt::format("{} / {}", count, max); }

}  // namespace

// The fragment bar's run: one call a frame.
struct AddNumberRun {
    engine::Ref<engine::Image> image;
    std::int32_t at = 0;
    std::int32_t terminus = 0;
    std::int32_t max = 0;
    float time = 0.5f;
    UIFunctionRealization::Action Function;

    bool started = false;
    engine::Ref<engine::Image> bj;
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Text> text;
    bool fullAtStart = false;
    float target = 0;
    float step = 0;
    // The count with its fraction, so that steps smaller than 1 add up over the frames; text and
    // fill use the whole part.
    float running = 0;
    bool fillStopped = false;
    int counter = 0;

    // n / max, a zero or negative maximum reading as a full bar.
    float Share(float n) const { return max > 0 ? n / static_cast<float>(max) : 1.0f; }
    void Text(std::int32_t n) const {
        if (text) text->text = BarText(n, max);
    }
    void Fill(float amount) const {
        if (fill) fill->fillAmount = amount;
    }

    // Shows the starting count and works out the step; the counting begins with the next call. The
    // parts are looked up once and kept for the run.
    IEStep First() {
        started = true;
        bj = Part<engine::Image>(image, "sliderBJ");
        fill = Part<engine::Image>(image, "sliderBJ/slider");
        text = Part<engine::Text>(image, "sliderBJ/sliderText");
        Text(at);
        if (at >= max) {
            UIFunctionRealization::ColourChangeAnimator(bj);
            fullAtStart = true;
        }
        Fill(Share(static_cast<float>(at)));
        // A terminus at or above max aims at a full bar: 30 of 40 gives 0.75, while 50 of 40 gives
        // 1 and not 1.25.
        target = terminus < max ? Share(static_cast<float>(terminus)) : 1.0f;
        // A fixed number of steps (200 x time) whatever the difference; no time at all ends in the next step.
        step = time > 0 ? static_cast<float>(terminus - at) / time * 0.005f : static_cast<float>(terminus - at);
        running = static_cast<float>(at);
        // A bar that is full at the start keeps its fill at 1 while the text still counts, for
        // example from 45 to 50 of 40.
        if (max <= at) {
            Fill(1);
            fillStopped = true;
        }
        counter = 0;
        return IEStep::Frame();
    }

    IEStep operator()() {
        if (!started) return First();
        running += step;
        const auto n = static_cast<std::int32_t>(running);
        // A terminus equal to the starting count is met here at once, so such a run ends in its
        // first counting step and still runs Function.
        if (n >= terminus) running = static_cast<float>(terminus);
        Text(n);
        if (n >= max && !fullAtStart) UIFunctionRealization::ColourChangeAnimator(bj);
        if (!fillStopped) {
            float amount = Share(static_cast<float>(n));
            if (amount > target || amount > 1) {
                amount = target;
                fillStopped = true;
            }
            Fill(amount);
        }
        if (++counter == 15) {
            counter = 0;
            if (bj) UIFunctionRealization::ScaleAnimator(bj);
        }
        if (running >= static_cast<float>(terminus)) {
            if (fill && fill->fillAmount < 1) Fill(target);
            // A large step can overshoot: from 10 to 20 in a time of 0.002 the step is 25 and the
            // text above showed 35, so the exact end count is written over it.
            Text(terminus);
            if (terminus >= max) UIFunctionRealization::UpgradeLicenseAnimator(bj);
            // Runs after the last change to text, fill and arrow, so what Function does to the
            // cell is not written over by this run.
            if (Function) Function();
            return IEStep::End();
        }
        return IEStep::Frame();
    }
};

// ==== panel slides ====

void UIFunctionRealization::PanelOpenAnimator(const engine::Ref<engine::SceneObject>& obj, bool isOpen, Action Function,
                                              bool isDown) {
    // The resting place is read from the panel itself, so call this while the panel is at rest.
    // With y = 20 and isDown false, opening starts at 120 and slides to 20, and closing slides
    // from 20 to 120.
    engine::Ref<engine::RectTransform> rect = RectOf(obj, "PanelOpenAnimator");
    const engine::Vector2 initial = rect->AnchoredPosition();
    const float offset = isDown ? -kSlide : kSlide;
    if (isOpen) {
        rect->AnchoredPosition(engine::Vector2(initial.x, initial.y + offset));
        TweenAnchoredY(rect, initial.y, kSlideSeconds).OnComplete([rect, initial, Function] {
            rect->AnchoredPosition(initial);
            if (Function) Function();
        });
        return;
    }
    if (!isDown) isPanelCloseAnimatorBlock = true;
    TweenAnchoredY(rect, initial.y + offset, kSlideSeconds).OnComplete([rect, initial, Function] {
        // Function comes first, so that it can switch the panel off before the panel jumps back to
        // its resting place. It may also destroy the panel, hence the test of rect below.
        if (Function) Function();
        // Back in place, so that the panel shown again starts from there.
        if (rect) rect->AnchoredPosition(initial);
    });
}

// ==== models in the UI ====

engine::Ref<engine::SceneObject> UIFunctionRealization::ShowModelFunction(
    const engine::Ref<engine::SceneObject>& parent, const std::string& path, std::int32_t scale_, bool isStart) {
    if (!parent) throw engine::MissingObject("ShowModelFunction: no parent");
    engine::Transform& under = parent->GetTransform();
    engine::Log::Info("ShowModelFunction: [{}] has {} child(ren)", parent->Name(), under.ChildCount());
    // NOTE: only a child cloned from this same path is reused; any other child (another model, or one on its way
    // out) is destroyed, so a panel never shows a stale model.
    engine::Ref<engine::SceneObject> kept;
    // Destroy takes effect at the end of the frame, so the children keep their indexes while this
    // loop goes through them by number.
    for (std::size_t i = 0; i < under.ChildCount(); ++i) {
        engine::Ref<engine::SceneObject> child(under.Child(i)->Owner());
        engine::Ref<ModelFromPath> source = child->GetComponent<ModelFromPath>();
        // The first match is kept, and a second child of the same path is destroyed like the rest.
        // The test for an empty path stops a request with an empty path from matching a child
        // already given up.
        if (isStart && !kept && source && !source->path.empty() && source->path == path) {
            kept = child;
            continue;
        }
        // A destroyed child stays under parent until the end of the frame. With its path cleared,
        // a second call in the same frame cannot take it for a model to reuse.
        if (source) source->path.clear();
        engine::Destroy(child);
    }
    if (kept) {
        // A reused model keeps the scale and rotation it has; scale_ counts only for a model
        // loaded below.
        kept->SetActive(true);
        return kept;
    }
    engine::Ref<engine::SceneObject> model = MgrBase::ResMgr::LoadInstan(path);
    // The old children are already given up at this point, so a path that loads nothing leaves
    // parent without a model.
    if (!model) return {};
    ComponentExtend::SetRoot(model, engine::Ref<engine::Transform>(under));
    model->GetTransform().LocalRotation(engine::Quaternion::Euler(engine::Vector3(0, 180, 0)));
    const auto s = static_cast<float>(scale_);
    model->GetTransform().LocalScale(engine::Vector3(s, s, s));
    // The mark by which a later call with the same path finds this model again.
    model->AddComponent<ModelFromPath>()->path = path;
    return model;
}

// ==== card cells ====

engine::Ref<engine::Image> UIFunctionRealization::PictureInstantiate(const std::string& PATH,
                                                                     const engine::Ref<engine::SceneObject>& Parent,
                                                                     bool SkinTryPlay) {
    engine::Ref<engine::SceneObject> made = MgrBase::ResMgr::LoadInstan(PATH);
    if (!made) return {};
    if (Parent) made->GetTransform().SetParent(engine::Ref<engine::Transform>(Parent->GetTransform()), true);
    if (engine::Ref<engine::RectTransform> rect =
            engine::RefCast<engine::RectTransform>(engine::Ref<engine::Transform>(made->GetTransform()))) {
        // Keeping the world position can leave the cell in front of or behind its parent's plane;
        // z = 0 puts it back there.
        const engine::Vector3 p = rect->AnchoredPosition3D();
        rect->AnchoredPosition3D(engine::Vector3(p.x, p.y, 0));
        rect->Pivot(engine::Vector2(0.5f, 0.5f));
    }
    const float scale = SkinTryPlay ? 0.7f : 1.0f;
    made->GetTransform().LocalScale(engine::Vector3(scale, scale, scale));
    engine::Ref<engine::Image> image = made->GetComponent<engine::Image>();
    if (!image) {
        engine::Log::Error("home: [{}] has no image at its root", PATH);
        return {};
    }
    image->color = engine::Color(1, 1, 1, 1);
    return image;
}

engine::Ref<engine::Image> UIFunctionRealization::ImageInstantiateFunction(
    std::int32_t name, const engine::Ref<engine::SceneObject>& Parent, bool SkinTryPlay) {
    engine::Ref<engine::Image> cell = PictureInstantiate(resourcesPath() + "ItemCard/propShow", Parent, SkinTryPlay);
    if (!cell) return {};
    if (engine::Ref<engine::Image> picture = Part<engine::Image>(cell, "changeImage/picture")) {
        SetSprite(picture, resourcesPath() + "ItemCard/" + std::to_string(name));
        // Has to follow SetSprite, as the native size is taken from the sprite.
        picture->SetNativeSize();
    }
    if (SkinTryPlay) {
        for (const char* part : {"sliderBJ", "changeImage/countText"})
            if (engine::Ref<engine::Transform> found = cell->GetTransform().Find(part))
                engine::Destroy(engine::Ref<engine::SceneObject>(found->Owner()));
    }
    cell->SetNativeSize();
    return cell;
}

std::vector<std::int32_t> UIFunctionRealization::ShowLoadoutRow(
    const std::vector<engine::Ref<UI::BottomItemCard>>& cells, const std::vector<std::int32_t>& ids) {
    std::vector<std::int32_t> shown;
    const auto& models = ItemCard::Mgr::myModelsFromId();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Noted before the tests below, so an id without a cell or without a registered card is
        // still returned for the match.
        shown.push_back(ids[i]);
        if (i >= cells.size()) {
            engine::Log::Warning("home: the loadout row has no cell for card [{}]", ids[i]);
            continue;
        }
        // The registry is keyed by the decimal text of the id. An id it does not hold gives the
        // cell a null card, still in the Use state.
        const auto found = models.find(std::to_string(ids[i]));
        if (cells[i]) cells[i]->InitCard(found == models.end() ? nullptr : found->second, false, UI::BottomState::Use);
    }
    for (std::size_t i = ids.size(); i < cells.size(); ++i) {
        if (!cells[i]) continue;
        // The cell's index decides, not the number of free cells. With 2 cards, 6 cells and a
        // DefaultUnlockCount of 4, say, cells 2 and 3 are empty and cells 4 and 5 locked.
        if (static_cast<int>(i) < Const::DefaultUnlockCount) {
            cells[i]->InitCard(nullptr, false, UI::BottomState::Empty);
        } else {
            cells[i]->InitCard(nullptr, true, UI::BottomState::Lock);
        }
    }
    return shown;
}

// ==== fragment bar ====

void UIFunctionRealization::SliderRateOfProgressAnimatorPlay(const engine::Ref<engine::Image>& image,
                                                             std::int32_t at_cardPatch, std::int32_t terminus_cardPatch,
                                                             std::int32_t cardPatch_max, std::int32_t, Action Function,
                                                             float time_) {
    // The state is shared, so copies of the task's callable advance the same run, and it lives as
    // long as one of them is held.
    auto run = std::make_shared<AddNumberRun>();
    run->image = image;
    run->at = at_cardPatch;
    run->terminus = terminus_cardPatch;
    run->max = cardPatch_max;
    run->time = time_;
    run->Function = std::move(Function);
    IEMgr::Instance()->CreateTask([run] { return (*run)(); }, true, false);
}

void UIFunctionRealization::ColourChangeAnimator(const engine::Ref<engine::Image>& image) {
    // The paths start at the bar background, unlike those in AddNumberRun::First, which start at
    // the cell.
    SetSprite(Part<engine::Image>(image, "slider"), resourcesPath() + "Pictures/cardSlider");
    SetSprite(Part<engine::Image>(image, "arrowsAni"), resourcesPath() + "Pictures/cardArrows");
}

void UIFunctionRealization::UpgradeLicenseAnimator(const engine::Ref<engine::Image>& sliderBJ) {
    engine::Ref<engine::Image> arrows = Part<engine::Image>(sliderBJ, "arrowsAni");
    if (!arrows) return;
    engine::Ref<engine::RectTransform> rect =
        engine::RefCast<engine::RectTransform>(engine::Ref<engine::Transform>(arrows->GetTransform()));
    if (!rect) return;
    // The arrow's present position becomes the base of the bobbing and is handed on unchanged, so
    // the rounds do not drift.
    UpgradeLicenseAnimatorPlay(arrows, rect->AnchoredPosition(), true, false);
}

void UIFunctionRealization::UpgradeLicenseAnimatorPlay(const engine::Ref<engine::Image>& arrows, engine::Vector2 POS,
                                                       bool isUp, bool isPause) {
    if (!arrows) return;  // the cell went: the bobbing ends with it
    // Each call makes one move, and its completion starts the next with isUp turned over. isPause
    // flips on upward moves only, so the tops alternate: starting with isUp true and isPause
    // false, the arrow goes to POS.y + 15, + 10, + 12, + 10 and round again, 0.2 s a move.
    float target = POS.y + 10;
    if (isUp) {
        target = POS.y + (isPause ? 12.0f : 15.0f);
        isPause = !isPause;
    }
    engine::Tweens::LocalMoveY(engine::Ref<engine::Transform>(arrows->GetTransform()), target, 0.2)
        .OnComplete([arrows, POS, isUp, isPause] { UpgradeLicenseAnimatorPlay(arrows, POS, !isUp, isPause); });
}

void UIFunctionRealization::ScaleAnimator(const engine::Ref<engine::Image>& image) {
    if (!image) return;
    engine::Ref<engine::Transform> transform(image->GetTransform());
    // Ends a tween still running on this transform, so that two pulses do not drive the scale at
    // once.
    engine::Tweens::Kill(*transform, true);
    // The way back ends at 1.0 whatever the scale was before, so this suits an image that rests at
    // scale 1. It takes a third of the time, about 0.033 s.
    engine::Tweens::Scale(transform, 1.1f, 0.1).OnComplete([transform] {
        if (transform) engine::Tweens::Scale(transform, 1.0f, 0.1 / 3);
    });
}

}  // namespace Orvane
