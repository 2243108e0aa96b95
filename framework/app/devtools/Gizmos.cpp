#include "framework/app/devtools/Gizmos.h"

namespace {

GizmoRecorder& DefaultTarget() {
    static GizmoRecorder recorder;
    return recorder;
}

}  // namespace

Gizmos* Gizmos::current_ = nullptr;

Gizmos& Gizmos::Current() { return current_ != nullptr ? *current_ : DefaultTarget(); }

Gizmos::Scope::Scope(Gizmos& target) : previous_(current_) { current_ = &target; }
Gizmos::Scope::~Scope() { current_ = previous_; }
