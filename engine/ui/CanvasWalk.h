#pragma once

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/ui/Canvas.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Graphic;
class LayoutController;
class RectTransform;
class SceneObject;
class UIBehaviour;
class UiCamera;

// One walk over every enabled canvas: the layout pass (screen-space roots placed, every rectangle settled, layout
// controllers run) of the root canvases that need one (all of them when forced; see Canvas::UpdateCanvases) and,
// when asked, the graphics in draw order with what drawing and raycasting need of each.
// Results are valid until the next Run and only while nothing is destroyed; buffers keep their capacity, so a
// steady UI walks without allocating.
class CanvasWalk {
public:
    enum class Collect : std::uint8_t { Layout, Graphics };

    // A run of graphics drawn at one sorting order: a root canvas's tree less its overriding nested canvases, or
    // one such nested canvas's tree.
    struct Batch {
        Canvas* canvas = nullptr;  // the root, or the nested canvas that overrides sorting
        Canvas* root = nullptr;
        RenderMode mode = RenderMode::ScreenSpaceOverlay;  // the root's, a camera canvas without camera as overlay
        const UiCamera* camera = nullptr;                  // the root's event camera
        int sortingOrder = 0;
        int rootIndex = 0;  // the root's place among the enabled roots
        int sequence = 0;   // order of discovery
        float scaleFactor = 1;
        float referencePixelsPerUnit = 100;
        std::uint32_t first = 0;  // its graphics in Entries()
        std::uint32_t count = 0;
    };

    // The clipping rectangles above a graphic, innermost first through parent links.
    struct Clip {
        const RectTransform* rect = nullptr;
        std::int32_t parent = -1;
    };

    struct Entry {
        Graphic* graphic = nullptr;
        RectTransform* rect = nullptr;
        std::int32_t batch = 0;      // index in Batches()
        std::int32_t clip = -1;      // innermost clip above it in Clips(), -1 for none
        float alpha = 1;             // the canvas groups' alphas multiplied
        bool raycastable = false;    // a raycast target, its groups block raycasts, its canvas has a raycaster
        bool ignoreReversed = true;  // its canvas's raycaster ignores reversed graphics
        bool drawn = true;           // false for the graphic of a mask that hides it
    };

    // Where a ray met a graphic.
    struct Hit {
        std::uint32_t entry = 0;  // index in Entries()
        float distance = 0;       // along the ray, for canvases seen through a camera
        Vector3 world;
    };

    void Run(Collect collect, bool force = false);
    // Root canvases laid out by the last Run.
    std::size_t LaidOut() const { return laid_.size(); }
    // Layout components call it when they read a graphic's sizes, so that a change of them is seen.
    static void NoteSizesRead(Graphic& graphic);
    // The raycastable graphics under screenPoint after a Graphics run, topmost first; out is cleared first.
    void HitTest(Vector2 screenPoint, std::vector<Hit>& out) const;
    // A rectangle as the last layout left it, without settling it again: valid right after a Run.
    static const engine::Rect& CachedRect(const RectTransform& rect);

    // In draw order.
    std::span<const Batch> Batches() const { return batches_; }
    // Grouped by batch, in draw order.
    std::span<const Entry> Entries() const { return entries_; }
    std::span<const Clip> Clips() const { return clips_; }

private:
    struct State {
        std::int32_t batch = 0;
        std::int32_t clip = -1;
        float alpha = 1;
        bool blocksRaycasts = true;
        bool hasRaycaster = false;
        bool ignoreReversed = true;
    };

    std::int32_t AddBatch(Canvas& canvas, Canvas& root, int rootIndex);
    void Visit(SceneObject& object, State state, Canvas& root, int rootIndex, bool isRoot, bool layout);
    void RunLayoutControllers();
    void Order();

    Collect collect_ = Collect::Layout;
    std::vector<Canvas*> roots_;
    std::vector<Batch> found_;    // batches in order of discovery
    std::vector<Batch> batches_;  // in draw order
    std::vector<std::int32_t> order_;
    std::vector<std::int32_t> rank_;  // discovery index -> draw index
    std::vector<Entry> raw_;          // entries in walk order
    std::vector<Entry> entries_;
    std::vector<Clip> clips_;
    std::vector<LayoutController*> controllers_;
    std::vector<Canvas*> controllerRoots_;  // the root of each of controllers_
    std::vector<UIBehaviour*> scratch_;
    std::vector<Canvas*> laid_;  // the roots laid out by this run
    bool running_ = false;
};

}  // namespace engine
