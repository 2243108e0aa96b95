/*
 * Forwards the toolkit's drag events to a PageDragtorH made in Awake, and passes the dragger's
 * selection on to the subclass. Init and the drag handlers throw while there is no dragger.
 */
#include "framework/app/widgets/PageDrag.h"

#include "engine/base/Failure.h"
#include "engine/ui/PointerEventData.h"

void PageDrag::Awake() {
    dv = std::make_unique<PageDragtorH>(target, time);
    dv->onItemSelect.Add(engine::Delegate<void(int)>::Bind<&PageDrag::OnItemSelect>(*this));
}

PageDragtor& PageDrag::Dv() const {
    if (!dv) throw engine::MissingObject("PageDrag: no dragger (the component has not woken, or had no target)");
    return *dv;
}

void PageDrag::Init() {
    // Measuring comes first: with itemEdge still 0 the jump would neither move nor announce
    // anything.
    Dv().Update();
    Dv().QuickMoveTo(curIndex);
}

void PageDrag::OnBeginDrag(engine::PointerEventData& eventData) { Dv().OnBeginDrag(eventData.delta); }
void PageDrag::OnDrag(engine::PointerEventData& eventData) { Dv().OnDrag(eventData.delta); }
void PageDrag::OnEndDrag(engine::PointerEventData&) { Dv().OnEndDrag(); }
