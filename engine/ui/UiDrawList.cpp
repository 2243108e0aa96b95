/*
 * Flattens the canvas walk's batches and entries into arrays the renderer reads by index. Build
 * runs the walk first, because the clip tables take their size from its result, then goes through
 * the entries in walk order and appends an item plus its mesh or text runs for each graphic that
 * is kept. Items and batches point into the shared arrays by first index and count, so one
 * graphic's appends must stay contiguous. ClipOf works out clip rectangles on demand.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiCamera.h"

#include <algorithm>
#include <array>
#include <limits>

namespace engine {

bool UiDrawList::ClipOf(std::int32_t index, const UiCamera* camera, bool screenSpace, engine::Rect& out) {
    if (index < 0) return false;
    std::size_t i = std::size_t(index);
    // The first request for a node settles its answer until the next Build, whatever camera later
    // calls pass.
    if (clipState_[i] == 0) {
        const CanvasWalk::Clip& clip = walk_.Clips()[i];
        engine::Rect rect;
        // A world-space canvas without a camera has no mapping to the screen, so its graphics stay
        // unclipped.
        bool has = screenSpace || camera != nullptr;
        if (has) {
            // The clipping rectangle's corners on the screen, boxed.
            const engine::Rect& local = CanvasWalk::CachedRect(*clip.rect);
            const Matrix4x4& toWorld = clip.rect->LocalToWorld();
            const std::array<Vector3, 4> corners = {
                Vector3{local.xMin(), local.yMin(), 0}, Vector3{local.xMin(), local.yMax(), 0},
                Vector3{local.xMax(), local.yMax(), 0}, Vector3{local.xMax(), local.yMin(), 0}};
            // Starts as an inverted box, so the first corner replaces both bounds.
            Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
            Vector2 max = -min;
            for (const Vector3& c : corners) {
                Vector2 p = RectTransformUtility::WorldToScreenPoint(camera, toWorld.MultiplyPoint3x4(c));
                min = Vector2::Min(min, p);
                max = Vector2::Max(max, p);
            }
            rect = engine::Rect::MinMaxRect(min.x, min.y, max.x, max.y);
            engine::Rect outer;
            // Recursion up the parents intersects the whole chain, and each ancestor is cached on
            // the way.
            if (ClipOf(clip.parent, camera, screenSpace, outer)) {
                float x0 = std::max(rect.xMin(), outer.xMin()), y0 = std::max(rect.yMin(), outer.yMin());
                float x1 = std::min(rect.xMax(), outer.xMax()), y1 = std::min(rect.yMax(), outer.yMax());
                // Disjoint clips collapse to zero size instead of going negative: x 0..100 inside
                // 150..200 gives x0 150 and x1 100, so the width is 0 at 150.
                rect = engine::Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
            }
        }
        clipRects_[i] = rect;
        clipState_[i] = has ? 1 : 2;
    }
    if (clipState_[i] != 1) return false;
    out = clipRects_[i];
    return true;
}

void UiDrawList::Build() {
    walk_.Run(CanvasWalk::Collect::Graphics);
    batches_.clear();
    items_.clear();
    vertices_.clear();
    indices_.clear();
    runs_.clear();
    clipRects_.assign(walk_.Clips().size(), engine::Rect{});
    clipState_.assign(walk_.Clips().size(), 0);

    std::span<const CanvasWalk::Entry> entries = walk_.Entries();
    for (const CanvasWalk::Batch& b : walk_.Batches()) {
        UiDrawBatch batch;
        batch.canvas = b.canvas;
        batch.root = b.root;
        batch.mode = b.mode;
        bool overlay = b.mode == RenderMode::ScreenSpaceOverlay;
        batch.camera = overlay ? nullptr : b.root->worldCamera.Get();
        batch.uiCamera = overlay ? nullptr : b.camera;
        batch.sortingOrder = b.sortingOrder;
        batch.scaleFactor = b.scaleFactor;
        batch.firstItem = std::uint32_t(items_.size());
        for (std::uint32_t i = b.first; i < b.first + b.count; ++i) {
            const CanvasWalk::Entry& e = entries[i];
            if (!e.drawn) continue;
            Color color = e.graphic->color * e.graphic->Tint();
            color.a *= e.alpha;
            // Written as a negation so that a NaN alpha is skipped too.
            if (!(color.a > 0)) continue;
            UiDrawItem item;
            item.graphic = e.graphic;
            item.texture = e.graphic->MainTexture();
            item.localToWorld = e.rect->LocalToWorld();
            item.rect = CanvasWalk::CachedRect(*e.rect);
            item.color = color;
            // The batch is pushed only after its items, so the current size is already its index.
            item.batch = std::uint32_t(batches_.size());
            item.clipped = ClipOf(e.clip, batch.uiCamera, b.mode != RenderMode::WorldSpace, item.clipScreen);
            if (const Text* text = e.graphic->AsText()) {
                item.kind = UiDrawKind::Text;
                item.text = text;
                item.firstRun = std::uint32_t(runs_.size());
                text->AppendRuns(runs_, color);
                item.runCount = std::uint32_t(runs_.size()) - item.firstRun;
            } else {
                item.kind = UiDrawKind::Mesh;
                // Must be read before PopulateMesh appends, as the count below is the growth since
                // then.
                item.firstIndex = std::uint32_t(indices_.size());
                UiMeshBuilder mesh(vertices_, indices_, item.localToWorld, color, b.referencePixelsPerUnit);
                e.graphic->PopulateMesh(mesh, item.rect);
                item.indexCount = std::uint32_t(indices_.size()) - item.firstIndex;
            }
            items_.push_back(item);
        }
        batch.itemCount = std::uint32_t(items_.size()) - batch.firstItem;
        // Pushed even when every graphic was skipped, with an itemCount of 0.
        batches_.push_back(batch);
    }
}

}  // namespace engine
