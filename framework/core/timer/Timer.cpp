#include "framework/core/timer/Timer.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <limits>

namespace {

// Scaled time is a sum of many frame lengths; the tolerance keeps a wait of exactly n frames from slipping to
// n + 1, as the engine's own waits do.
constexpr double kTolerance = 1e-9;

// Heap order: the earliest end on top, ties by id.
bool Later(const auto& a, const auto& b) { return a.at > b.at || (a.at == b.at && a.id > b.id); }

// A wait of second seconds; 0 for anything not above 0, NaN included, which would otherwise never end.
double WaitLength(float second) { return second > 0 ? static_cast<double>(second) : 0.0; }

// How much earlier than its exact end a wait of length seconds may end: the length came as a float, good to about
// one part in 2^23, so 0.3f (0.300000012) ends in the frame at 0.3 that its caller meant.
double Slack(double length) { return length * 0x1p-23; }

const engine::TimeState& Clock() { return engine::Engine::Current().TimeData(); }

}  // namespace

// ==== the service object ====

Timer& Timer::Instance() {
    if (Timer* timer = instance_.Get()) return *timer;
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Timer");
    engine::Engine::Current().Scenes().KeepAcrossLoads(object);
    engine::Ref<Timer> timer = object->AddComponent<Timer>();
    if (!timer) throw engine::Usage("timer: the service object could not be made");
    timer->Begin();
    instance_ = timer;
    return *timer;
}

int Timer::NextId() {
    if (lastTimer_ == std::numeric_limits<std::int32_t>::max())
        throw engine::Usage("timer: every timer id has been handed out; ids are never reused");
    return ++lastTimer_;
}

Timer::~Timer() { End(); }

void Timer::OnDestroy() { End(); }

void Timer::Begin() {
    engine::Engine& e = engine::Engine::Current();
    afterUpdateHook_ = e.AddHook(engine::HookPoint::AfterUpdate, [this] { RunWaits(); });
    endOfFrameHook_ = e.AddHook(engine::HookPoint::EndOfFrame, [this] { RunEndOfFrame(); });
}

void Timer::End() {
    if (engine::Engine::Exists()) {
        engine::Engine& e = engine::Engine::Current();
        if (afterUpdateHook_ != 0) e.RemoveHook(afterUpdateHook_);
        if (endOfFrameHook_ != 0) e.RemoveHook(endOfFrameHook_);
    }
    afterUpdateHook_ = endOfFrameHook_ = 0;
    // The callbacks go last, outside the map: what they capture may clear timers as it is destroyed.
    auto doomed = std::move(timers_);
    timers_.clear();
    waits_.clear();
    staleWaits_ = 0;
    frameList_.clear();
    fixedList_.clear();
    doomed.clear();
}

// ==== set, clear, test ====

int Timer::SetTimeOut(std::function<void()> onTimeOut, float second) {
    return Instance()._SetTimeOut(std::move(onTimeOut), second);
}

int Timer::SetInterval(std::function<void()> onTimeOut, float second) {
    return Instance()._SetInterval(std::move(onTimeOut), second);
}

int Timer::SetEndOfFrame(std::function<void()> onEndOfFrame) {
    return Instance()._SetEndOfFrame(std::move(onEndOfFrame));
}

void Timer::ClearTimer(int timer) {
    if (Timer* service = instance_.Get()) service->_ClearTimer(timer);
}

bool Timer::ContainsTimer(int timer) {
    Timer* service = instance_.Get();
    return service != nullptr && service->_ContainsTimer(timer);
}

int Timer::_SetTimeOut(std::function<void()> onTimeOut, float second) {
    const engine::TimeState& t = Clock();
    int id = NextId();
    timers_.emplace(id, Entry{.kind = Kind::TimeOut, .call = std::move(onTimeOut)});
    double length = WaitLength(second);
    Arm(id, t.time + length - Slack(length), t.frameCount);
    return id;
}

int Timer::_SetInterval(std::function<void()> onTimeOut, float second) {
    const engine::TimeState& t = Clock();
    int id = NextId();
    double period = WaitLength(second);
    timers_.emplace(id, Entry{.kind = Kind::Interval, .call = std::move(onTimeOut), .period = period});
    Arm(id, t.time + period - Slack(period), t.frameCount);
    return id;
}

int Timer::_SetEndOfFrame(std::function<void()> onEndOfFrame) {
    int id = NextId();
    timers_.emplace(id, Entry{.kind = Kind::EndOfFrame, .call = std::move(onEndOfFrame)});
    frameList_.push_back(id);
    return id;
}

int Timer::_SetUpdate(Step onUpdate) {
    int id = NextId();
    timers_.emplace(id, Entry{.kind = Kind::Update, .call = std::move(onUpdate)});
    frameList_.push_back(id);
    return id;
}

int Timer::_SetFixUpdate(Step onFixUpdate) {
    const engine::TimeState& t = Clock();
    int id = NextId();
    timers_.emplace(id, Entry{.kind = Kind::FixUpdate, .call = std::move(onFixUpdate), .mark = t.fixedStepCount});
    fixedList_.push_back(id);
    // The fixed-step pass runs only while someone has used it.
    if (CoroutineCount() == 0) StartCoroutine(FixedLoop());
    return id;
}

void Timer::_ClearTimer(int timer) {
    auto it = timers_.find(timer);
    if (it == timers_.end()) return;
    if (it->second.armed) ++staleWaits_;
    if (timer == runningId_) runningCleared_ = true;
    // The callback dies after the erase: what it captures may clear other timers as it is destroyed.
    Step doomed = std::move(it->second.call);
    timers_.erase(it);
}

bool Timer::_ContainsTimer(int timer) const { return timers_.contains(timer); }

void Timer::Arm(int id, double at, std::int64_t mark) {
    timers_.at(id).armed = true;
    waits_.push_back(Wait{at, mark, id});
    std::push_heap(waits_.begin(), waits_.end(), [](const Wait& a, const Wait& b) { return Later(a, b); });
}

// ==== calling ====

bool Timer::Call(Step& call, float delta, int id) {
    return std::visit(
        [&](auto& f) -> bool {
            if (!f) throw engine::MissingObject(fmt::format("timer [{}] was set without a callback", id));
            using F = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<F, std::function<void()>>) {
                f();
                return false;
            } else if constexpr (std::is_same_v<F, std::function<void(float)>>) {
                f(delta);
                return false;
            } else if constexpr (std::is_same_v<F, std::function<bool()>>) {
                return f();
            } else {
                return f(delta);
            }
        },
        call);
}

bool Timer::CallLogged(Step& call, float delta, int id, bool& done) {
    try {
        done = Call(call, delta, id);
        return true;
    } catch (...) {
        engine::Log::Exception(std::current_exception());
        return false;
    }
}

bool Timer::CallRunning(Step& call, float delta, int id, bool& done) {
    runningId_ = id;
    runningCleared_ = false;
    failed_ = !CallLogged(call, delta, id, done);
    runningId_ = 0;
    return !runningCleared_;
}

// ==== the passes ====

// After a per-frame or fixed-step call that did not clear its timer: a failure ends it (its id stays registered),
// a predicate that answered true unregisters it, anything else keeps it for the next pass.
void Timer::SettleStepCall(Entry& entry, int id, Step call, bool done) {
    if (failed_) {
        entry.ended = true;
    } else if (done) {
        timers_.erase(id);
    } else {
        entry.call = std::move(call);
        kept_.push_back(id);
    }
}

void Timer::SortIds(std::vector<int>& ids) {
    if (std::is_sorted(ids.begin(), ids.end())) return;
    auto [low, high] = std::minmax_element(ids.begin(), ids.end());
    const auto first = static_cast<std::int64_t>(*low);
    const auto span = static_cast<std::size_t>(static_cast<std::int64_t>(*high) - first + 1);
    // Ids due together are mostly close to one another (timers set together): marking them in a table of the
    // span is linear, where a comparison sort of many thousands is not. Ids are unique, one wait each.
    if (span > ids.size() * 8 + 64) {
        std::sort(ids.begin(), ids.end());
        return;
    }
    idMarks_.assign(span, 0);
    for (int id : ids) idMarks_[static_cast<std::size_t>(id - first)] = 1;
    ids.clear();
    for (std::size_t i = 0; i < span; ++i)
        if (idMarks_[i]) ids.push_back(static_cast<int>(first + static_cast<std::int64_t>(i)));
}

void Timer::RunWaits() {
    const engine::TimeState& t = Clock();
    const double now = t.time + kTolerance;
    auto later = [](const Wait& a, const Wait& b) { return Later(a, b); };

    // Take out the waits that have ended: one pop each while they are few; when most of the heap is due (intervals
    // of 0 s, a burst of equal time-outs) one partition and one rebuild beat that many pops.
    dueWaits_.clear();
    std::size_t pops = waits_.size() / 8 + 8;
    while (!waits_.empty() && waits_.front().at <= now) {
        if (pops-- == 0) {
            auto due = std::partition(waits_.begin(), waits_.end(), [now](const Wait& w) { return w.at > now; });
            dueWaits_.insert(dueWaits_.end(), due, waits_.end());
            waits_.erase(due, waits_.end());
            std::make_heap(waits_.begin(), waits_.end(), later);
            break;
        }
        std::pop_heap(waits_.begin(), waits_.end(), later);
        dueWaits_.push_back(waits_.back());
        waits_.pop_back();
    }
    // Set during this frame (this pass included): the next frame at the earliest, so they go back.
    dueIds_.clear();
    returning_.clear();
    for (const Wait& wait : dueWaits_) {
        if (wait.mark >= t.frameCount)
            returning_.push_back(wait);
        else
            dueIds_.push_back(wait.id);
    }
    SortIds(dueIds_);

    for (int id : dueIds_) {
        auto it = timers_.find(id);
        if (it == timers_.end()) {  // cleared before or during this pass: its wait was stale
            if (staleWaits_ > 0) --staleWaits_;
            continue;
        }
        it->second.armed = false;
        Step call = std::move(it->second.call);
        bool done = false;
        if (it->second.kind == Kind::TimeOut) {
            timers_.erase(it);  // unregistered just before its call
            CallLogged(call, 0.0f, id, done);
            continue;
        }
        Entry& interval = it->second;                      // stays put while timers are added: only its erase moves it
        if (!CallRunning(call, 0.0f, id, done)) continue;  // cleared itself: this call was its last
        if (failed_) {
            interval.ended = true;
            continue;
        }
        interval.call = std::move(call);
        interval.armed = true;
        returning_.push_back(Wait{t.time + interval.period - Slack(interval.period), t.frameCount, id});
    }

    // Back into the heap: one by one when few, else by one rebuild.
    if (returning_.size() > waits_.size() / 8) {
        waits_.insert(waits_.end(), returning_.begin(), returning_.end());
        std::make_heap(waits_.begin(), waits_.end(), later);
    } else {
        for (const Wait& wait : returning_) {
            waits_.push_back(wait);
            std::push_heap(waits_.begin(), waits_.end(), later);
        }
    }

    // Drop the entries of cleared timers once they outnumber the live ones, so clears never pile up.
    if (staleWaits_ > 64 && staleWaits_ * 2 > waits_.size()) {
        std::erase_if(waits_, [this](const Wait& w) {
            auto it = timers_.find(w.id);
            return it == timers_.end() || !it->second.armed;
        });
        std::make_heap(waits_.begin(), waits_.end(), later);
        staleWaits_ = 0;
    }
}

void Timer::RunEndOfFrame() {
    const float delta = static_cast<float>(Clock().deltaTime);
    // Timers set during the pass land in the fresh frameList_ and wait for the next frame's end.
    walking_.clear();
    walking_.swap(frameList_);
    kept_.clear();
    for (int id : walking_) {
        auto it = timers_.find(id);
        if (it == timers_.end() || it->second.ended) continue;
        Step call = std::move(it->second.call);
        bool done = false;
        if (it->second.kind == Kind::EndOfFrame) {
            timers_.erase(it);
            CallLogged(call, delta, id, done);
            continue;
        }
        Entry& entry = it->second;
        if (!CallRunning(call, delta, id, done)) continue;
        SettleStepCall(entry, id, std::move(call), done);
    }
    kept_.insert(kept_.end(), frameList_.begin(), frameList_.end());
    frameList_.swap(kept_);
}

void Timer::RunFixedStep() {
    const engine::TimeState& t = Clock();
    const float delta = static_cast<float>(t.fixedDeltaTime);
    walking_.clear();
    walking_.swap(fixedList_);
    kept_.clear();
    for (int id : walking_) {
        auto it = timers_.find(id);
        if (it == timers_.end() || it->second.ended) continue;
        // Set during this fixed step: its first call follows the next one.
        if (it->second.mark >= t.fixedStepCount) {
            kept_.push_back(id);
            continue;
        }
        Step call = std::move(it->second.call);
        bool done = false;
        Entry& entry = it->second;
        if (!CallRunning(call, delta, id, done)) continue;
        SettleStepCall(entry, id, std::move(call), done);
    }
    kept_.insert(kept_.end(), fixedList_.begin(), fixedList_.end());
    fixedList_.swap(kept_);
}

engine::Coroutine Timer::FixedLoop() {
    for (;;) {
        co_await engine::NextFixedStep();
        RunFixedStep();
    }
}
