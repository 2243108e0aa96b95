#pragma once

#include "framework/app/widgets/SingleTweener.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/ui/RectTransform.h"

// The geometry and motion of a paged list: a content rectangle whose direct children are equally wide items,
// dragged sideways, gliding (or jumping) so that one item is centred on the parent, and announcing that item.
// Layout it relies on: items back to back from the content's left edge, the first one's width for all; anchored x
// 0 puts the content's pivot on the parent's centre line.
// With no items, or items of no width, a move goes nowhere and announces nothing.
class PageDragtor {
public:
    // MissingObject for a none target.
    PageDragtor(engine::Ref<engine::RectTransform> target, float time);
    virtual ~PageDragtor() = default;
    PageDragtor(const PageDragtor&) = delete;
    PageDragtor& operator=(const PageDragtor&) = delete;

    engine::Event<int> onItemSelect;  // the selected index, told as a move starts
    float time = 0;                   // seconds of a glide
    float itemEdge = 0;               // the width of one item, measured by Update
    float harfItemEdge = 0;

    // Measures the items; call again after they change.
    virtual PageDragtor& Update();
    void QuickMoveTo(int i);
    void MoveTo(int i);
    void OnBeginDrag(engine::Vector2 delta);
    void OnDrag(engine::Vector2 delta);
    void OnEndDrag();

protected:
    // The distance from the content's left edge to the parent's centre line.
    virtual float GetChildLeft2ParentCenter() = 0;
    virtual void Drag(engine::Vector2 delta) = 0;
    virtual void DoMove(float delta) = 0;
    virtual void DoMoveQuick(float delta) = 0;

    engine::RectTransform& Target() const;

    engine::Ref<engine::RectTransform> target;
    engine::Vector2 _tempV2{};
    SingleTweener st;

private:
    void GoTo(int i, float d, bool glide);
};

// The horizontal dragger.
class PageDragtorH : public PageDragtor {
public:
    using PageDragtor::PageDragtor;

    PageDragtor& Update() override;

protected:
    float GetChildLeft2ParentCenter() override;
    void Drag(engine::Vector2 delta) override;
    void DoMove(float delta) override;
    void DoMoveQuick(float delta) override;
};
