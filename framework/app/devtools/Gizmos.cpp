/*
 * Picks where gizmo lines go: an installed scope first, then the debug-line pass, then a recorder.
 * Both fallback targets are made on first use and keep their colour between calls.
 */
#include "framework/app/devtools/Gizmos.h"

#include "engine/render/DebugLines.h"

namespace {

GizmoRecorder& DefaultTarget() {
    static GizmoRecorder recorder;
    return recorder;
}

// Hands the lines to the renderer's debug-line pass, which draws them in this frame and forgets them after.
class DebugLineTarget : public Gizmos {
public:
    engine::Color color() const override { return color_; }
    void color(engine::Color value) override { color_ = value; }
    void DrawLine(engine::Vector3 from, engine::Vector3 to) override {
        engine::DebugLines::Global().Add(from, to, color_);
    }

private:
    engine::Color color_{1, 1, 1, 1};
};

DebugLineTarget& WindowTarget() {
    static DebugLineTarget target;
    return target;
}

}  // namespace

Gizmos* Gizmos::current_ = nullptr;

Gizmos& Gizmos::Current() {
    if (current_ != nullptr) return *current_;
    if (engine::DebugLines::Drawn()) return WindowTarget();
    return DefaultTarget();
}

// previous_ is saved before current_ changes, so nested scopes must end in reverse order. The
// target must outlive its scope.
Gizmos::Scope::Scope(Gizmos& target) : previous_(current_) { current_ = &target; }
Gizmos::Scope::~Scope() { current_ = previous_; }
