#include "engine/core/BehaviourLoop.h"

#include "engine/core/Behaviour.h"

#include <utility>

namespace engine {

// ==== List ====

void BehaviourLoop::List::Add(Behaviour& b) {
    if (b.slots_[index_] >= 0) return;
    b.slots_[index_] = static_cast<std::int32_t>(items_.size());
    items_.push_back(&b);
}

void BehaviourLoop::List::Remove(Behaviour& b) {
    std::int32_t slot = b.slots_[index_];
    if (slot < 0) return;
    items_[std::size_t(slot)] = nullptr;
    b.slots_[index_] = -1;
    ++holes_;
    // Outside a walk, compact only once holes dominate, so that tearing down a scene stays linear.
    if (walking_ == 0 && holes_ * 2 > items_.size()) Compact();
}

template <class F>
void BehaviourLoop::List::Walk(F&& call) {
    ++walking_;
    // Entries added during the walk lie past n and wait for the next one; removed ones read null.
    const std::size_t n = items_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Behaviour* b = items_[i]) call(*b);
    --walking_;
    if (walking_ == 0 && holes_ > 0) Compact();
}

void BehaviourLoop::List::Compact() {
    std::size_t kept = 0;
    for (Behaviour* b : items_) {
        if (b == nullptr) continue;
        b->slots_[index_] = static_cast<std::int32_t>(kept);
        items_[kept++] = b;
    }
    items_.resize(kept);
    holes_ = 0;
}

// ==== BehaviourLoop ====

int BehaviourLoop::IndexOf(PhaseMask phase) {
    switch (phase) {
        case PhaseMask::FixedUpdate: return 0;
        case PhaseMask::Update: return 1;
        case PhaseMask::LateUpdate: return 2;
        case PhaseMask::OnGUI: return 3;
        default: return -1;
    }
}

void BehaviourLoop::Enter(Behaviour& b) {
    if (b.started_) {
        Join(b);
        return;
    }
    if (b.startQueued_) return;
    b.startQueued_ = true;
    pendingStart_.push_back(Ref<Behaviour>(&b));
}

void BehaviourLoop::Join(Behaviour& b) {
    static constexpr PhaseMask order[] = {PhaseMask::FixedUpdate, PhaseMask::Update, PhaseMask::LateUpdate,
                                          PhaseMask::OnGUI};
    for (PhaseMask phase : order)
        if (Has(b.phases_, phase)) lists_[std::size_t(IndexOf(phase))].Add(b);
}

void BehaviourLoop::Leave(Behaviour& b) {
    for (List& list : lists_) list.Remove(b);
}

void BehaviourLoop::RunStarts() {
    // Behaviours queued by these Starts wait for the next frame, so that a Start making objects can never keep
    // this phase from ending.
    starting_.swap(pendingStart_);
    for (Ref<Behaviour>& ref : starting_) {
        Behaviour* b = ref.Get();
        if (b == nullptr) continue;
        b->startQueued_ = false;
        // Disabled again before its Start: queued anew when it is enabled.
        if (!b->live_ || b->started_) continue;
        b->started_ = true;
        b->Call(&Behaviour::Start);
        if (b->live_) Join(*b);
    }
    starting_.clear();
}

void BehaviourLoop::RunFixedUpdate() {
    lists_[0].Walk([](Behaviour& b) { b.Call(&Behaviour::FixedUpdate); });
}

void BehaviourLoop::RunUpdate() {
    lists_[1].Walk([](Behaviour& b) { b.Call(&Behaviour::Update); });
}

void BehaviourLoop::RunLateUpdate() {
    lists_[2].Walk([](Behaviour& b) { b.Call(&Behaviour::LateUpdate); });
}

void BehaviourLoop::RunOnGUI() {
    lists_[3].Walk([](Behaviour& b) { b.Call(&Behaviour::OnGUI); });
}

std::size_t BehaviourLoop::Count(PhaseMask phase) const {
    int index = IndexOf(phase);
    return index < 0 ? 0 : lists_[std::size_t(index)].Count();
}

bool BehaviourLoop::Contains(PhaseMask phase, const Behaviour& b) const {
    int index = IndexOf(phase);
    return index >= 0 && b.slots_[std::size_t(index)] >= 0;
}

}  // namespace engine
