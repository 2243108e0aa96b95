#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMesh.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Component;
class Graphic;
class Texture;
class UiCamera;

enum class UiDrawKind : std::uint8_t {
    Mesh,  // triangles in Indices() over Vertices(), sampling texture
    Text,  // runs in Runs(), laid out by the renderer in rect
};

// One graphic to draw.
struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Mesh;
    const Graphic* graphic = nullptr;
    const Text* text = nullptr;        // for Text items: font, size, alignment, overflow, line spacing
    const Texture* texture = nullptr;  // null: plain colour
    Matrix4x4 localToWorld;            // the graphic's transform
    engine::Rect rect;                 // its rectangle in its local space
    Color color;                       // final: colour x tint, canvas-group alpha multiplied in
    std::uint32_t firstIndex = 0;      // Mesh: triangles as index triples into Vertices()
    std::uint32_t indexCount = 0;
    std::uint32_t firstRun = 0;  // Text: its runs in Runs()
    std::uint32_t runCount = 0;
    bool clipped = false;     // a mask above it clips it to clipScreen
    engine::Rect clipScreen;  // screen pixels, origin bottom-left
    std::uint32_t batch = 0;  // index in Batches()
};

// Graphics drawn at one sorting order through one camera (see Canvas for the order).
struct UiDrawBatch {
    const Canvas* canvas = nullptr;  // the root canvas, or a nested one that overrides sorting
    const Canvas* root = nullptr;
    RenderMode mode = RenderMode::ScreenSpaceOverlay;
    const Component* camera = nullptr;  // the camera that draws it (the root's worldCamera); null for an overlay
    const UiCamera* uiCamera = nullptr;
    int sortingOrder = 0;
    float scaleFactor = 1;  // screen pixels per canvas unit (texts rasterise at fontSize times it)
    std::uint32_t firstItem = 0;
    std::uint32_t itemCount = 0;
};

// What the renderer's UI pass draws, in order: batches of world and camera canvases by camera depth and sorting
// order, then the overlay batches; within a batch, items in hierarchy order. Build lays the canvases out first.
// - Everything is in world space; an overlay canvas's world is the screen in pixels (origin bottom-left).
// - Graphics with a final alpha of 0, and mask graphics that are not shown, are left out.
// - The spans and the pointers in them are valid until the next Build, and only while no graphic is destroyed
//   or changed; copy what you keep. A steady UI builds without allocating.
class UiDrawList {
public:
    void Build();

    std::span<const UiDrawBatch> Batches() const { return batches_; }
    std::span<const UiDrawItem> Items() const { return items_; }
    std::span<const UiVertex> Vertices() const { return vertices_; }
    std::span<const std::uint32_t> Indices() const { return indices_; }
    std::span<const TextRun> Runs() const { return runs_; }

private:
    // The clip rectangle of clip node index in screen pixels, with the clips above it; false when it has none.
    bool ClipOf(std::int32_t index, const UiCamera* camera, bool screenSpace, engine::Rect& out);

    CanvasWalk walk_;
    std::vector<UiDrawBatch> batches_;
    std::vector<UiDrawItem> items_;
    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<TextRun> runs_;
    std::vector<engine::Rect> clipRects_;  // per clip node, once computed
    std::vector<std::uint8_t> clipState_;  // 0 not yet, 1 computed, 2 none
};

}  // namespace engine
