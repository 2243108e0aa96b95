/*
 * Compares today's day number with stored ones, one for the application and one per key, and
 * stores today on a difference.
 */
#include "framework/app/facade/DateCtrler.h"

#include "framework/app/facade/IFrameworkFacade.h"
#include "framework/core/timer/Timestamp.h"
#include "engine/base/Failure.h"

DateCtrler::DateCtrler(IFrameworkFacade& ff)
    : dict("DateCtrler.dict", -1), ff(&ff), ffObject_(dynamic_cast<const engine::Object*>(&ff)),
      ffLife_(ffObject_ ? ffObject_->Life() : engine::WeakLife{}), cur("DateCtrler.cur", 0) {}

void DateCtrler::CheckDatePass() {
    const std::int32_t today = Timestamp::Day();
    if (today == cur.Value()) return;
    // Checked before storing, so a throw leaves the day unannounced and the next call tries again.
    if (ffObject_ && !ffLife_.Alive()) throw engine::MissingObject("DateCtrler: the facade has been destroyed");
    // Stored before the event, so a handler that calls back in on the same day returns early.
    cur.Value(today);
    ff->ec().Emit(OnDateChange, engine::Box(cur.Value()));
}

bool DateCtrler::CheckDatePass(std::string_view key) {
    const std::int32_t today = Timestamp::Day();
    if (dict.Item(key) == today) return false;
    dict.Item(key, today);
    return true;
}

bool DateCtrler::HasPass(std::string_view key) { return dict.Item(key) == Timestamp::Day(); }

std::int32_t DateCtrler::GetDate(std::string_view key) { return dict.Item(key); }
