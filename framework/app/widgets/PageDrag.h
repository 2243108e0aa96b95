#pragma once

#include "framework/app/widgets/PageDragtor.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

#include <boost/describe/class.hpp>

#include <memory>

// A paged horizontal list driven by the UI toolkit's drag events; a subclass reacts to the selected index.
class PageDrag : public engine::Behaviour,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    float time = 0.2f;                          // seconds of the snap glide
    engine::Ref<engine::RectTransform> target;  // the content; its children are the items
    int curIndex = -1;                          // shown by Init; -1 counts as the first item

    // Measures the items and jumps to curIndex; call once the items are in place, before the first drag.
    void Init();

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    BOOST_DESCRIBE_CLASS(PageDrag, (engine::Behaviour), (time, target, curIndex), (), ())

protected:
    virtual void OnItemSelect(int index) = 0;
    // Makes the dragger (MissingObject without a target).
    void Awake() override;

    PageDragtor& Dv() const;

    std::unique_ptr<PageDragtor> dv;
};
