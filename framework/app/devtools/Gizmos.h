#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"

#include <vector>

// Where gizmo lines go: a current colour and a line operation in world space.
// - The current target is the one a Gizmos::Scope installs (a test's own recorder); without one, the renderer's
//   debug-line pass while a renderer that draws lines lives (the windowed run: the lines show in the frame they
//   are drawn in, and are gone after it), and otherwise a process-wide recorder (headless runs). Its colour
//   starts white. Frame-loop thread only.
class Gizmos {
public:
    virtual ~Gizmos() = default;

    virtual engine::Color color() const = 0;
    virtual void color(engine::Color value) = 0;
    virtual void DrawLine(engine::Vector3 from, engine::Vector3 to) = 0;

    static Gizmos& Current();

    // Installs a target for its lifetime, putting the previous one back after.
    class Scope {
    public:
        explicit Scope(Gizmos& target);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Gizmos* previous_;
    };

private:
    static Gizmos* current_;
};

// One recorded line: its ends and the colour it was drawn in.
struct GizmoLine {
    engine::Vector3 from;
    engine::Vector3 to;
    engine::Color color;
};

// A target that keeps the lines it is given, for tests and for a drawer that replays them.
class GizmoRecorder : public Gizmos {
public:
    engine::Color color() const override { return color_; }
    void color(engine::Color value) override { color_ = value; }
    void DrawLine(engine::Vector3 from, engine::Vector3 to) override { lines.push_back({from, to, color_}); }

    std::vector<GizmoLine> lines;  // in drawing order; clear it between frames

private:
    engine::Color color_{1, 1, 1, 1};
};
