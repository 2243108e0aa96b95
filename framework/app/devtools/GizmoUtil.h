#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"

#include <array>

// Line-drawing aids for the gizmo view (Gizmos::Current): a line graded from one colour to another, a dashed line
// and a raised line. Points in world space; posF is the start, posT the end.
// WARNING: DrawQLine works in the shared arrays below, so it is not reentrant.
class GizmoUtil {
public:
    GizmoUtil() = delete;

    static constexpr int length = 7;             // points of the raised line
    static constexpr int length_1 = length - 1;  // its segments
    static constexpr int length_2 = length - 2;
    static inline std::array<engine::Vector3, length> poss{};
    static inline std::array<engine::Color, length_1> colors{};

    // Nine equal parts coloured from colorF towards colorT; the gizmo colour is put back after.
    static void DrawColorLine(engine::Vector3 posF, engine::Vector3 posT, engine::Color colorF, engine::Color colorT);
    // Dashes and gaps of about 5 units in the current colour; nothing under 5 units.
    static void DrawDashLine(engine::Vector3 posF, engine::Vector3 posT);
    // Six segments: up 1 unit right after the start, level, and down to the end; the gizmo colour is put back.
    static void DrawQLine(engine::Vector3 posF, engine::Vector3 posT, engine::Color colorF, engine::Color colorT);
};
