#include "framework/core/storage/LSTimer.h"

#include "framework/core/timer/Timestamp.h"

#include <utility>

namespace {

// a - b in 32 bits with wrap-around, never overflowing.
int32_t WrappedMinus(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace

LSTimer::LSTimer(ILocalStorageDict<int32_t>& timerDict, std::string name, int coolDown)
    : name(std::move(name)), coolDown(coolDown), timer(timerDict.GetILocalStorage(this->name)) {}

void LSTimer::Set() { timer->Set(Timestamp::Second()); }

int LSTimer::passTime() const { return WrappedMinus(Timestamp::Second(), timer->Value()); }

int LSTimer::remaindTime() const { return WrappedMinus(coolDown, passTime()); }

float LSTimer::progress() const {
    if (coolDown <= 0) return 0.0f;  // a cooldown of no length has nothing left; dividing by it gives NaN or -inf
    return (static_cast<float>(coolDown) - static_cast<float>(passTime())) / static_cast<float>(coolDown);
}
