#pragma once

#include "engine/core/BehaviourTypes.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

// The engine's per-phase lists of live behaviours and the queue of those waiting for Start.
// - A behaviour joins the lists of the phases its type overrides once it has started and while it is live
//   (enabled and active); each list keeps the order of joining.
// - Safe to change while walked: a behaviour that leaves is skipped from then on, one that joins is first called
//   in the next walk. A steady frame allocates nothing.
class BehaviourLoop {
public:
    // --- membership (from Behaviour's life cycle) ---
    // b became live: queued for Start, or back in its phase lists when started already.
    void Enter(Behaviour& b);
    // b stopped being live.
    void Leave(Behaviour& b);

    // --- phases (from the frame loop) ---
    // Start for every behaviour queued before this call and still live; then into its phase lists.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunOnGUI();

    // --- inspection ---
    // Behaviours in the list of one phase (a single PhaseMask bit).
    std::size_t Count(PhaseMask phase) const;
    bool Contains(PhaseMask phase, const Behaviour& b) const;
    std::size_t PendingStarts() const { return pendingStart_.size(); }

private:
    // Order-keeping list with holes: Remove leaves a null behind, compacted after the walk.
    class List {
    public:
        explicit List(int index) : index_(index) {}
        void Add(Behaviour& b);
        void Remove(Behaviour& b);
        template <class F>
        void Walk(F&& call);
        std::size_t Count() const { return items_.size() - holes_; }

    private:
        void Compact();
        int index_;  // this list's slot in Behaviour::slots_
        std::vector<Behaviour*> items_;
        std::size_t holes_ = 0;
        int walking_ = 0;
    };

    static int IndexOf(PhaseMask phase);
    void Join(Behaviour& b);

    std::array<List, 4> lists_{List(0), List(1), List(2), List(3)};  // FixedUpdate, Update, LateUpdate, OnGUI
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<Behaviour>> starting_;  // the batch RunStarts walks; kept for its capacity
};

}  // namespace engine
