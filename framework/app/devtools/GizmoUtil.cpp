/*
 * Draws graded, dashed and raised lines as runs of short straight ones on the current gizmo
 * target. The target holds a single current colour, so the graded ones save it first and restore
 * it last.
 */
#include "framework/app/devtools/GizmoUtil.h"

#include "framework/app/devtools/Gizmos.h"

#include <algorithm>
#include <cmath>

using engine::Color;
using engine::Vector3;

void GizmoUtil::DrawColorLine(Vector3 posF, Vector3 posT, Color colorF, Color colorT) {
    Gizmos& g = Gizmos::Current();
    Color saved = g.color();
    for (int i = 0; i <= 9; ++i) {
        g.color(Color::Lerp(colorF, colorT, float(i) / 9.0f));
        g.DrawLine(Vector3::Lerp(posF, posT, float(i) / 9.0f), Vector3::Lerp(posF, posT, float(i + 1) / 9.0f));
    }
    g.color(saved);
}

void GizmoUtil::DrawDashLine(Vector3 posF, Vector3 posT) {
    // A 23-unit line gives floor(4.6) = 4 parts of 5.75 units, with parts 0 and 2 drawn.
    double parts = std::floor(double(Vector3::Distance(posF, posT)) / 5.0);
    // NOTE: a far or non-finite end would make the count overflow an int; such a line is not drawn.
    if (!(parts >= 1) || parts > 1e6) return;
    // The negated test above also rejects NaN, so n is 1 to 1000000 here.
    int n = int(parts);
    Gizmos& g = Gizmos::Current();
    for (int i = 0; i < n; i += 2)
        g.DrawLine(Vector3::Lerp(posF, posT, float(i) / float(n)), Vector3::Lerp(posF, posT, float(i + 1) / float(n)));
}

void GizmoUtil::DrawQLine(Vector3 posF, Vector3 posT, Color colorF, Color colorT) {
    poss[0] = posF;
    poss[length_1] = posT;
    // Only the inner points are raised; the ends stay at posF and posT.
    for (int k = 1; k < length_1; ++k)
        poss[k] = Vector3::Lerp(posF, posT, float(k) / float(length_1)) + Vector3{0, 1, 0};
    colors[0] = colorF;
    colors[length_2] = colorT;
    // Six segments need six colours, so k / 5 reaches colorT on the last.
    for (int k = 1; k < length_2; ++k) colors[k] = Color::Lerp(colorF, colorT, float(k) / float(length_2));
    Gizmos& g = Gizmos::Current();
    Color saved = g.color();
    for (int k = 0; k < length_1; ++k) {
        g.color(colors[k]);
        g.DrawLine(poss[k], poss[k + 1]);
    }
    g.color(saved);
}
