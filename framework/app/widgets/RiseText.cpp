/*
 * Takes a text from the pool, tweens its local y, and on completion puts it back at the local
 * origin before recycling it, so a reused text starts from there and not from the top. The
 * completion callbacks capture this object, which is why the tween handles are kept: the
 * destructor kills those still active.
 */
#include "framework/app/widgets/RiseText.h"

#include "engine/base/Failure.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace {

engine::Ref<engine::Text> Checked(engine::Ref<engine::Text> text) {
    if (!text) throw engine::MissingObject("RiseText: the text template is none or destroyed");
    return text;
}

}  // namespace

// Checked throws before the pool is built, so no clones are made from a none template. Height and
// duration stay 0 until the caller sets them.
RiseText::RiseText(engine::Ref<engine::Text> text) : pool(5, Checked(text), true) {}
RiseText::RiseText(engine::Ref<engine::Text> text, float duration, float height) : RiseText(std::move(text)) {
    this->duration = duration;
    this->height = height;
}
RiseText::RiseText(engine::Ref<engine::Text> text, float duration) : RiseText(std::move(text)) {
    this->duration = duration;
}

RiseText::~RiseText() {
    // NOTE: the texts can outlive the engine that ran their tweens; there is nothing left to stop then.
    try {
        for (engine::Tween& t : rising_)
            if (t.IsActive()) t.Kill();
    } catch (const std::exception&) {}
}

engine::Ref<engine::Text> RiseText::Show() { return Rise(pool.Get()); }

engine::Ref<engine::Text> RiseText::Show(const std::string& msg) {
    engine::Ref<engine::Text> item = pool.Get();
    item->text = msg;
    return Rise(item);
}

engine::Ref<engine::Text> RiseText::Rise(engine::Ref<engine::Text> item) {
    engine::Tween t =
        engine::Tweens::LocalMoveY(engine::Ref<engine::Transform>(item->GetTransform()), height, duration);
    // Finished tweens are dropped at each new rise, which keeps the list from growing with every
    // Show.
    std::erase_if(rising_, [](const engine::Tween& r) { return !r.IsActive(); });
    rising_.push_back(t);
    t.OnComplete([this, item] { OnMoveEnd(item); });
    return item;
}

void RiseText::OnMoveEnd(engine::Ref<engine::Text> item) {
    if (item) item->GetTransform().LocalPosition({0, 0, 0});
    pool.Recycle(item);
}
