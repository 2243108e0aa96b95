/*
 * Turns a sprite, or plain colour without one, into triangles covering the graphic's rectangle.
 * PopulateMesh chooses by type between one quad, a nine-part grid with fixed borders, and a
 * partial fill. Fills are worked out in a unit square, then mapped to positions and uvs alike, so
 * a partial fill cuts the picture instead of squeezing it. Sizes in units come from sprite pixels
 * divided by PixelsPerUnit, which the preferred size and the sliced borders share. Simple and
 * filled images pass through DrawingRect first, which may shrink the rectangle to the sprite's
 * proportions.
 */
#include "engine/ui/Image.h"

#include "engine/base/Failure.h"
#include "engine/core/SceneObject.h"
#include "engine/core/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// Radians in one degree: multiply to get radians, divide to get degrees.
constexpr float kDegrees = 3.14159265358979323846f / 180.0f;

// Maps points of the unit square onto a rectangle and its uvs.
struct SquareMap {
    // Both rectangles take the same unit-square point, (0, 0) being the lower left corner.
    Rect rect;
    Rect uv;
    Vector2 Position(Vector2 n) const { return rect.min() + rect.size() * n; }
    Vector2 Uv(Vector2 n) const { return uv.min() + uv.size() * n; }
};

// Where the ray from c at angle degrees leaves the unit square (c inside it or on its edge).
Vector2 SquareExit(Vector2 c, float degrees) {
    // The direction has length 1, and t becomes the distance to the nearest side ahead: from (0.5,
    // 0.5) at 0 degrees t is 0.5 and the exit is (1, 0.5).
    Vector2 d{std::cos(degrees * kDegrees), std::sin(degrees * kDegrees)};
    float t = 1e9f;
    // Components below 1e-7 count as zero. The float cosine of 90 degrees is about -4e-8, and
    // without the threshold a ray going up from (0, 0) would stop at once on the left side.
    if (d.x > 1e-7f) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -1e-7f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-7f) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -1e-7f) t = std::min(t, -c.y / d.y);
    if (t > 1e8f) t = 0;
    return {Mathf::Clamp01(c.x + d.x * t), Mathf::Clamp01(c.y + d.y * t)};
}

float Wrap360(float degrees) {
    // fmod keeps the sign of its argument, so -90 stays negative here and becomes 270 below.
    float r = std::fmod(degrees, 360.0f);
    return r < 0 ? r + 360.0f : r;
}

// The sector of the unit square swept from start by sweep degrees (negative: clockwise) about c, as a fan.
void AddSector(UiMeshBuilder& mesh, const SquareMap& map, Vector2 c, float start, float sweep) {
    // Holds at most six points: the start of the sweep, up to four corners and the end.
    std::array<Vector2, 8> points{};
    std::size_t n = 0;
    points[n++] = SquareExit(c, start);
    // The square's corners inside the sweep, in sweep order.
    struct Corner {
        float along;
        Vector2 at;
    };
    std::array<Corner, 4> corners{};
    std::size_t count = 0;
    const Vector2 square[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (Vector2 k : square) {
        Vector2 d = k - c;
        // A corner that is itself the centre has no direction, and the fan already contains it.
        if (d.sqrMagnitude() < 1e-10f) continue;
        float angle = std::atan2(d.y, d.x) / kDegrees;
        // Degrees travelled from start in the direction of the sweep. For a clockwise quarter from
        // 90 about the middle, the corner (1, 1) lies at 45 and is kept, while (1, 0) lies at 135
        // and is dropped.
        float along = sweep >= 0 ? Wrap360(angle - start) : Wrap360(start - angle);
        // The margins leave out corners lying on either end ray, which would repeat the first or
        // last point and add an empty triangle.
        if (along > 1e-4f && along < std::fabs(sweep) - 1e-4f) corners[count++] = {along, k};
    }
    for (std::size_t i = 1; i < count; ++i)  // insertion sort of at most four
        for (std::size_t j = i; j > 0 && corners[j].along < corners[j - 1].along; --j)
            std::swap(corners[j], corners[j - 1]);
    for (std::size_t i = 0; i < count; ++i) points[n++] = corners[i].at;
    points[n++] = SquareExit(c, start + sweep);

    // The triangles share the centre, and each reuses the previous outline vertex, so n points
    // give n - 1 triangles.
    std::uint32_t centre = mesh.AddVertex(map.Position(c), map.Uv(c));
    std::uint32_t previous = mesh.AddVertex(map.Position(points[0]), map.Uv(points[0]));
    for (std::size_t i = 1; i < n; ++i) {
        std::uint32_t next = mesh.AddVertex(map.Position(points[i]), map.Uv(points[i]));
        // Wound counter-clockwise whichever way the sector sweeps.
        if (sweep >= 0)
            mesh.AddTriangle(centre, previous, next);
        else
            mesh.AddTriangle(centre, next, previous);
        previous = next;
    }
}

}  // namespace

// Sprite pixels per canvas unit: a sprite of 200 on a reference of 100 gives 2, so 64 pixels
// measure 32 units. Zero, negative or non-finite settings count as 100, which keeps callers from
// dividing by zero.
float Image::PixelsPerUnit(float referencePixelsPerUnit) const {
    float spritePixels =
        sprite && sprite->pixelsPerUnit > 0 && std::isfinite(sprite->pixelsPerUnit) ? sprite->pixelsPerUnit : 100.0f;
    float reference =
        referencePixelsPerUnit > 0 && std::isfinite(referencePixelsPerUnit) ? referencePixelsPerUnit : 100.0f;
    return spritePixels / reference;
}

Vector2 Image::PreferredSize() const {
    if (!sprite) return Vector2::zero;
    Ref<Canvas> canvas = GetCanvas();
    return sprite->Size() / PixelsPerUnit(canvas ? canvas->ReferencePixelsPerUnit() : 100.0f);
}

// Throws Usage without a RectTransform, and leaves the rectangle alone when there is no sprite or
// its size is not positive.
void Image::SetNativeSize() {
    auto* rect = GetRectTransform();
    if (rect == nullptr) throw Usage(fmt::format("ui: image on [{}] needs a RectTransform", Owner().Name()));
    Vector2 size = PreferredSize();
    if (!(size.x > 0) || !(size.y > 0)) return;
    Vector2 anchorMin = rect->AnchorMin();
    // Both anchors collapse onto the old minimum, so the rectangle stops stretching with its
    // parent and takes exactly this size.
    rect->Place(anchorMin, anchorMin, rect->AnchoredPosition(), size);
}

Rect Image::DrawingRect(const engine::Rect& rect) const {
    // Sliced images ignore preserveAspect, as their borders keep their own size anyway.
    if (!preserveAspect || type == ImageType::Sliced || !sprite) return rect;
    Vector2 size = sprite->Size();
    // Past this check both ratios below have positive divisors.
    if (!(size.x > 0) || !(size.y > 0) || !(rect.width > 0) || !(rect.height > 0)) return rect;
    // The pivot stays put: the picture shrinks towards it along the axis with room to spare.
    Vector2 pivot = rect.width != 0 && rect.height != 0 ? Vector2{-rect.x / rect.width, -rect.y / rect.height}
                                                        : Vector2{0.5f, 0.5f};
    float spriteRatio = size.x / size.y;
    engine::Rect r = rect;
    // A rectangle too wide for the sprite loses width, otherwise height. With a square sprite, 200
    // by 100 at x = -100 has its pivot at 0.5, so the width becomes 100 and x becomes -50.
    if (rect.width / rect.height > spriteRatio) {
        float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    } else {
        float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    }
    return r;
}

void Image::PopulateMesh(UiMeshBuilder& mesh, const engine::Rect& rect) const {
    // Without a sprite the uvs span the full texture.
    Rect uv = sprite ? sprite->UvRect() : Rect(0, 0, 1, 1);
    switch (type) {
        case ImageType::Simple: {
            engine::Rect r = DrawingRect(rect);
            mesh.AddQuad(r.min(), r.max(), uv.min(), uv.max());
            return;
        }
        case ImageType::Sliced: SlicedMesh(mesh, rect); return;
        case ImageType::Filled: FilledMesh(mesh, rect); return;
    }
}

void Image::SlicedMesh(UiMeshBuilder& mesh, const engine::Rect& rect) const {
    Rect uv = sprite ? sprite->UvRect() : Rect(0, 0, 1, 1);
    Vector2 pixels = sprite ? sprite->Size() : Vector2::zero;
    Vector4 border = sprite ? sprite->border : Vector4{};
    // With no border on any side there is nothing to hold fixed, so a single stretched quad is
    // enough.
    if (!(pixels.x > 0) || !(pixels.y > 0) || (border.x <= 0 && border.y <= 0 && border.z <= 0 && border.w <= 0)) {
        mesh.AddQuad(rect.min(), rect.max(), uv.min(), uv.max());
        return;
    }
    float unit = PixelsPerUnit(mesh.ReferencePixelsPerUnit());
    // The border holds left, bottom, right and top in x, y, z and w, in sprite pixels: 10 pixels
    // at 2 per unit become 5 units.
    float left = std::max(0.0f, border.x) / unit, bottom = std::max(0.0f, border.y) / unit;
    float right = std::max(0.0f, border.z) / unit, top = std::max(0.0f, border.w) / unit;
    // Borders wider than the rectangle shrink together, so the picture never turns inside out.
    float w = std::fabs(rect.width), h = std::fabs(rect.height);
    if (left + right > w && left + right > 0) {
        // Both sides keep their proportion: borders of 30 and 10 in a width of 20 are halved to 15
        // and 5.
        float f = w / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > h && bottom + top > 0) {
        float f = h / (bottom + top);
        bottom *= f;
        top *= f;
    }
    const float xs[4] = {rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + bottom, rect.yMax() - top, rect.yMax()};
    // The uv cuts use the border's original pixels, not the shrunken units, so a squeezed border
    // still shows its whole picture. Clamping stops a border larger than the sprite from reaching
    // past its uvs.
    const float us[4] = {uv.xMin(), uv.xMin() + uv.width * Mathf::Clamp01(border.x / pixels.x),
                         uv.xMax() - uv.width * Mathf::Clamp01(border.z / pixels.x), uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + uv.height * Mathf::Clamp01(border.y / pixels.y),
                         uv.yMax() - uv.height * Mathf::Clamp01(border.w / pixels.y), uv.yMax()};
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            // Index 1 is the stretching middle on both axes; leaving it out draws just the frame.
            if (x == 1 && y == 1 && !fillCenter) continue;
            mesh.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]});
        }
}

void Image::FilledMesh(UiMeshBuilder& mesh, const engine::Rect& rect) const {
    // A non-finite amount counts as empty, so no NaN reaches the vertices.
    float amount = std::isfinite(fillAmount) ? Mathf::Clamp01(fillAmount) : 0.0f;
    if (amount <= 0) return;
    SquareMap map{DrawingRect(rect), sprite ? sprite->UvRect() : Rect(0, 0, 1, 1)};
    auto strip = [&](Vector2 from, Vector2 to) {
        mesh.AddQuad(map.Position(from), map.Position(to), map.Uv(from), map.Uv(to));
    };
    switch (fillMethod) {
        case FillMethod::Horizontal:
            // A fill of 0.25 from the right covers x from 0.75 to 1; other origin values fill from
            // the left.
            if (fillOrigin == int(OriginHorizontal::Right))
                strip({1 - amount, 0}, {1, 1});
            else
                strip({0, 0}, {amount, 1});
            return;
        case FillMethod::Vertical:
            if (fillOrigin == int(OriginVertical::Top))
                strip({0, 1 - amount}, {1, 1});
            else
                strip({0, 0}, {1, amount});
            return;
        default: break;
    }
    // A complete radial fill covers the square whatever its centre, so one quad replaces the fan.
    if (amount >= 1) {
        strip({0, 0}, {1, 1});
        return;
    }
    // Centre, start angle and sweep, anticlockwise; clockwise sweeps start at the other end and run backwards.
    struct Sector {
        Vector2 centre;
        float clockwiseStart;
        float anticlockwiseStart;
        float extent;
    };
    Sector s{};
    if (fillMethod == FillMethod::Radial360) {
        static const float starts[4] = {-90, 0, 90, 180};  // Bottom, Right, Top, Left
        // Origins outside the table fall back to its first entry, here and in the tables below.
        int o = fillOrigin >= 0 && fillOrigin < 4 ? fillOrigin : 0;
        s = {{0.5f, 0.5f}, starts[o], starts[o], 360};
    } else if (fillMethod == FillMethod::Radial180) {
        // The sides are ordered differently from the full circle's, so the same fillOrigin number
        // can mean another side. From the bottom, a clockwise half fill runs from 180 to 90 and
        // covers the left half.
        static const Sector table[4] = {
            {{0.5f, 0}, 180, 0, 180},   // Bottom
            {{0, 0.5f}, 90, -90, 180},  // Left
            {{0.5f, 1}, 0, 180, 180},   // Top
            {{1, 0.5f}, 270, 90, 180},  // Right
        };
        s = table[fillOrigin >= 0 && fillOrigin < 4 ? fillOrigin : 0];
    } else {
        // Reached by the remaining fill method, a quarter turn about a corner. From the bottom
        // left, clockwise at 0.5, it sweeps from 90 to 45 degrees and yields the triangle (0, 0),
        // (0, 1), (1, 1).
        static const Sector table[4] = {
            {{0, 0}, 90, 0, 90},     // BottomLeft
            {{0, 1}, 0, -90, 90},    // TopLeft
            {{1, 1}, 270, 180, 90},  // TopRight
            {{1, 0}, 180, 90, 90},   // BottomRight
        };
        s = table[fillOrigin >= 0 && fillOrigin < 4 ? fillOrigin : 0];
    }
    // The sign of the sweep carries the direction, and AddSector orders its triangles by it.
    if (fillClockwise)
        AddSector(mesh, map, s.centre, s.clockwiseStart, -s.extent * amount);
    else
        AddSector(mesh, map, s.centre, s.anticlockwiseStart, s.extent * amount);
}

}  // namespace engine
