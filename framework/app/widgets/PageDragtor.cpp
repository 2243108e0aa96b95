/*
 * Brings a chosen item to the parent's centre line by shifting the whole content. The base class
 * picks the item and works out the shift in GoTo; the subclass measures the items and moves the
 * content along its axis. Update must run before a move, since GoTo does nothing while itemEdge is
 * 0. Glides share one tween slot, which is disposed when a drag or a requested move begins.
 */
#include "framework/app/widgets/PageDragtor.h"

#include "engine/base/Failure.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <climits>
#include <cmath>

PageDragtor::PageDragtor(engine::Ref<engine::RectTransform> target, float time)
    : time(time), target(std::move(target)) {
    // The member is tested through this because the parameter of the same name has been moved
    // from.
    if (!this->target) throw engine::MissingObject("PageDragtor: the content is none or destroyed");
}

engine::RectTransform& PageDragtor::Target() const {
    if (!target) throw engine::MissingObject("PageDragtor: the content is none or destroyed");
    return *target;
}

PageDragtor& PageDragtor::Update() {
    harfItemEdge = itemEdge * 0.5f;
    return *this;
}

void PageDragtor::QuickMoveTo(int i) {
    st.Dispose();
    GoTo(i, GetChildLeft2ParentCenter(), false);
}

void PageDragtor::MoveTo(int i) {
    st.Dispose();
    GoTo(i, GetChildLeft2ParentCenter(), true);
}

void PageDragtor::OnBeginDrag(engine::Vector2 delta) {
    st.Dispose();
    Drag(delta);
}

void PageDragtor::OnDrag(engine::Vector2 delta) { Drag(delta); }

void PageDragtor::OnEndDrag() {
    float d = GetChildLeft2ParentCenter();
    // NOTE: items of no width have no index to compute; GoTo then stays put.
    double q = itemEdge != 0 ? std::trunc(double(d) / double(itemEdge)) : 0.0;
    // The quotient is the item under the centre line: d 250 with items 100 wide gives 2. It is
    // clamped before the cast because converting a double outside the int range is undefined.
    int i = std::isfinite(q) ? int(std::clamp(q, double(INT_MIN), double(INT_MAX))) : 0;
    GoTo(i, d, true);
}

void PageDragtor::GoTo(int i, float d, bool glide) {
    int count = int(Target().ChildCount());
    if (count == 0 || itemEdge == 0) return;
    i = std::clamp(i, 0, count - 1);
    // The shift that puts the item's centre on the line: with itemEdge 100, i 2 and d 230 the
    // centre lies at 250, so the content moves by -20.
    float delta = d - (itemEdge * float(i) + harfItemEdge);
    if (glide)
        DoMove(delta);
    else
        DoMoveQuick(delta);
    onItemSelect.Raise(i);
}

PageDragtor& PageDragtorH::Update() {
    engine::RectTransform& content = Target();
    itemEdge = 0;
    if (content.ChildCount() > 0) {
        auto* first = dynamic_cast<engine::RectTransform*>(content.Child(0).Get());
        if (first != nullptr) itemEdge = first->Rect().width;
    }
    harfItemEdge = itemEdge * 0.5f;
    return *this;
}

float PageDragtorH::GetChildLeft2ParentCenter() {
    engine::RectTransform& t = Target();
    // Anchored x less the pivot's share of the width is the left edge, then negated: x -100, width
    // 400 and pivot 0.5 give 300.
    return -(t.AnchoredPosition().x + t.SizeDelta().x * (0 - t.Pivot().x));
}

void PageDragtorH::Drag(engine::Vector2 delta) {
    // Only x is taken; _tempV2.y stays 0, so vertical finger movement does not shift the content.
    _tempV2.x = delta.x;
    engine::RectTransform& t = Target();
    t.AnchoredPosition(t.AnchoredPosition() + _tempV2);
}

void PageDragtorH::DoMove(float delta) {
    engine::RectTransform& t = Target();
    st.tween(engine::Tweens::LocalMoveX(target, t.LocalPosition().x + delta, time));
}

void PageDragtorH::DoMoveQuick(float delta) {
    engine::RectTransform& t = Target();
    t.AnchoredPosition(t.AnchoredPosition() + engine::Vector2{delta, 0});
}
