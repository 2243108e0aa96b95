#include "engine/ui/CanvasWalk.h"

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCamera.h"
#include "engine/ui/UiCast.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <tuple>

namespace engine {

namespace {

std::uint64_t passCount = 0;
// The graphics whose sizes the layout controller running now reads, or null.
std::vector<Graphic*>* sizeReads = nullptr;

// Where ray meets the plane of rect, when it does inside the rectangle. inFront: not behind the ray's origin;
// facing: the rectangle's front faces the ray's origin (it is not turned away).
bool PlaneHit(const RectTransform& rect, const UiRay& ray, bool inFront, bool facing, float& distance, Vector3& world) {
    Vector3 normal = rect.Rotation() * Vector3::forward;
    float across = Vector3::Dot(ray.direction, normal);
    if (facing && !(across > 0)) return false;
    if (std::fabs(across) < 1e-6f) return false;
    distance = Vector3::Dot(rect.Position() - ray.origin, normal) / across;
    if (inFront && !(distance >= 0)) return false;
    world = ray.origin + ray.direction * distance;
    Vector3 local = rect.WorldToLocal().MultiplyPoint3x4(world);
    return CanvasWalk::CachedRect(rect).Contains({local.x, local.y});
}

}  // namespace

const Rect& CanvasWalk::CachedRect(const RectTransform& rect) { return rect.rect_; }

void CanvasWalk::NoteSizesRead(Graphic& graphic) {
    if (sizeReads != nullptr) sizeReads->push_back(&graphic);
}

std::int32_t CanvasWalk::AddBatch(Canvas& canvas, Canvas& root, int rootIndex) {
    Batch batch;
    batch.canvas = &canvas;
    batch.root = &root;
    batch.mode = root.EffectiveRenderMode();
    batch.camera = root.EventCamera();
    batch.sortingOrder = canvas.sortingOrder;
    batch.rootIndex = rootIndex;
    batch.sequence = int(found_.size());
    batch.scaleFactor = root.ScaleFactor();
    batch.referencePixelsPerUnit = root.ReferencePixelsPerUnit();
    found_.push_back(batch);
    return std::int32_t(found_.size() - 1);
}

void CanvasWalk::Run(Collect collect, bool force) {
    // A layout controller that asks for a pass from inside one gets none: the running pass covers it.
    if (running_) return;
    // Clears the running flag and the pass stamp however the walk ends. NOTE: a local class, so that it shares
    // this function's access to RectTransform.
    struct RunGuard {
        bool& running;
        explicit RunGuard(bool& flag) : running(flag) {
            running = true;
            RectTransform::passStamp_ = ++passCount;
        }
        ~RunGuard() {
            running = false;
            RectTransform::passStamp_ = 0;
        }
    } guard(running_);
    collect_ = collect;
    roots_.clear();
    found_.clear();
    raw_.clear();
    clips_.clear();
    controllers_.clear();
    controllerRoots_.clear();
    laid_.clear();
    for (const Ref<Canvas>& canvas : Canvas::EnabledCanvases())
        if (Canvas* c = canvas.Get(); c != nullptr && c->IsRootCanvas()) roots_.push_back(c);

    const std::uint64_t structure = Transform::StructureVersion();
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        Canvas& root = *roots_[i];
        bool layout = force || root.NeedsLayout();
        if (root.renderMode != RenderMode::WorldSpace && root.DriveRoot()) layout = true;
        if (layout) {
            laid_.push_back(&root);
            root.layoutDirty_ = false;
            root.structureSeen_ = structure;
            root.watchedGraphics_.clear();
            root.watchedControllers_.clear();
        } else if (collect_ == Collect::Layout) {
            continue;  // laid out as it is: nothing to do here
        }
        State state;
        state.batch = AddBatch(root, root, int(i));
        Visit(root.Owner(), state, root, int(i), true, layout);
    }
    RunLayoutControllers();
    // What the layout read is what a later change is measured against; a layout that changes what it reads (a
    // controller that sets a field) is seen as a change at the next run.
    for (std::size_t i = 0; i < controllers_.size(); ++i) {
        controllers_[i]->KeepLayoutInputs();
        controllerRoots_[i]->watchedControllers_.push_back(controllers_[i]);
    }
    for (Canvas* root : laid_) {
        auto& graphics = root->watchedGraphics_;
        std::sort(graphics.begin(), graphics.end());  // pointer order is only for removing duplicates
        graphics.erase(std::unique(graphics.begin(), graphics.end()), graphics.end());
        for (Graphic* graphic : graphics) graphic->KeepLayoutInputs();
    }
    if (collect_ == Collect::Graphics) Order();
}

void CanvasWalk::Visit(SceneObject& object, State state, Canvas& root, int rootIndex, bool isRoot, bool layout) {
    RectTransform* rect = AsRectTransform(&object.GetTransform());
    if (rect != nullptr && layout) {
        rect->driven_ = isRoot && root.renderMode != RenderMode::WorldSpace;
        rect->ApplySelf();  // the parents were settled before; the children are as the walk reaches them
    }

    std::size_t mark = scratch_.size();
    // From 1: component 0 is the transform.
    std::size_t components = object.ComponentCount();
    for (std::size_t i = 1; i < components; ++i) {
        UIBehaviour* ui = AsUiBehaviour(object.ComponentAt(i).Get());
        if (ui != nullptr && ui->IsActiveAndEnabled()) scratch_.push_back(ui);
    }
    std::size_t end = scratch_.size();

    Canvas* canvasHere = nullptr;
    const GraphicRaycaster* raycasterHere = nullptr;
    const Mask* mask = nullptr;
    bool rectMask = false;
    bool hasGraphic = false;
    for (std::size_t k = mark; k < end; ++k) {
        UIBehaviour* ui = scratch_[k];
        switch (ui->Part()) {
            case UiPart::Canvas:
                if (canvasHere == nullptr) canvasHere = static_cast<Canvas*>(ui);
                break;
            case UiPart::Raycaster:
                if (raycasterHere == nullptr) raycasterHere = static_cast<const GraphicRaycaster*>(ui);
                break;
            case UiPart::CanvasGroup: {
                auto* group = static_cast<const CanvasGroup*>(ui);
                float alpha = std::isfinite(group->alpha) ? Mathf::Clamp01(group->alpha) : 1.0f;
                if (group->ignoreParentGroups) {
                    state.alpha = alpha;
                    state.blocksRaycasts = group->blocksRaycasts;
                } else {
                    state.alpha *= alpha;
                    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
                }
                break;
            }
            case UiPart::Mask: mask = static_cast<const Mask*>(ui); break;
            case UiPart::RectMask: rectMask = true; break;
            case UiPart::Graphic: hasGraphic = true; break;
            case UiPart::LayoutController:
                if (layout) {
                    controllers_.push_back(static_cast<LayoutController*>(ui));
                    controllerRoots_.push_back(&root);
                }
                break;
            case UiPart::Other: break;
        }
    }
    if (canvasHere != nullptr) {
        // A canvas's own raycaster decides for everything below it, up to the next canvas.
        state.hasRaycaster = raycasterHere != nullptr;
        state.ignoreReversed = raycasterHere == nullptr || raycasterHere->ignoreReversedGraphics;
        if (!isRoot && canvasHere->overrideSorting) state.batch = AddBatch(*canvasHere, root, rootIndex);
    }
    if (collect_ == Collect::Graphics && rect != nullptr) {
        for (std::size_t k = mark; k < end; ++k) {
            if (scratch_[k]->Part() != UiPart::Graphic) continue;
            auto* graphic = static_cast<Graphic*>(scratch_[k]);
            Entry entry;
            entry.graphic = graphic;
            entry.rect = rect;
            entry.batch = state.batch;
            entry.clip = state.clip;
            entry.alpha = state.alpha;
            entry.raycastable = graphic->raycastTarget && state.blocksRaycasts && state.hasRaycaster;
            entry.ignoreReversed = state.ignoreReversed;
            entry.drawn = mask == nullptr || mask->showMaskGraphic;
            raw_.push_back(entry);
        }
        // A mask clips what lies below it, not its own graphic.
        if ((mask != nullptr && hasGraphic) || rectMask) {
            clips_.push_back({rect, state.clip});
            state.clip = std::int32_t(clips_.size() - 1);
        }
    }
    scratch_.resize(mark);

    const Transform& transform = object.GetTransform();
    std::size_t children = transform.ChildCount();
    for (std::size_t i = 0; i < children; ++i) {
        SceneObject& child = transform.Child(i)->Owner();
        if (child.ActiveInHierarchy()) Visit(child, state, root, rootIndex, false, layout);
    }
}

void CanvasWalk::RunLayoutControllers() {
    // Widths everywhere before any height, so that wrapped texts and grids know their widths. A failing controller
    // leaves its part as it was; the rest of the layout still runs.
    for (int axis = 0; axis < 2; ++axis) {
        for (std::size_t i = 0; i < controllers_.size(); ++i) {
            LayoutController* controller = controllers_[i];
            sizeReads = &controllerRoots_[i]->watchedGraphics_;
            try {
                if (axis == 0)
                    controller->SetLayoutHorizontal();
                else
                    controller->SetLayoutVertical();
            } catch (...) {
                Log::Exception(std::current_exception());
            }
            sizeReads = nullptr;
        }
    }
}

void CanvasWalk::Order() {
    order_.resize(found_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = std::int32_t(i);
    auto key = [this](std::int32_t i) {
        const Batch& b = found_[std::size_t(i)];
        bool overlay = b.mode == RenderMode::ScreenSpaceOverlay;
        float depth = overlay || b.camera == nullptr ? 0.0f : b.camera->Depth();
        return std::make_tuple(overlay ? 1 : 0, depth, b.sortingOrder, b.rootIndex, b.sequence);
    };
    std::sort(order_.begin(), order_.end(), [&](std::int32_t a, std::int32_t b) { return key(a) < key(b); });

    rank_.resize(found_.size());
    batches_.clear();
    for (std::size_t r = 0; r < order_.size(); ++r) {
        rank_[std::size_t(order_[r])] = std::int32_t(r);
        batches_.push_back(found_[std::size_t(order_[r])]);
        batches_.back().count = 0;
    }
    for (const Entry& e : raw_) ++batches_[std::size_t(rank_[std::size_t(e.batch)])].count;
    std::uint32_t first = 0;
    for (Batch& b : batches_) {
        b.first = first;
        first += b.count;
    }
    entries_.resize(raw_.size());
    // Filled again as a cursor per batch; the walk order within a batch is its hierarchy order.
    for (Batch& b : batches_) b.count = 0;
    for (const Entry& e : raw_) {
        Batch& b = batches_[std::size_t(rank_[std::size_t(e.batch)])];
        Entry& placed = entries_[b.first + b.count++];
        placed = e;
        placed.batch = rank_[std::size_t(e.batch)];
    }
}

// ==== raycasting ====

void CanvasWalk::HitTest(Vector2 screenPoint, std::vector<Hit>& out) const {
    out.clear();
    for (std::size_t b = batches_.size(); b-- > 0;) {
        const Batch& batch = batches_[b];
        bool overlay = batch.mode == RenderMode::ScreenSpaceOverlay;
        const UiCamera* camera = overlay ? nullptr : batch.camera;
        if (!overlay && camera == nullptr) continue;  // a world-space canvas seen through no camera
        if (camera != nullptr && !camera->PixelRect().Contains(screenPoint)) continue;
        UiRay ray = ScreenPointToRay(camera, screenPoint);
        for (std::uint32_t i = batch.first + batch.count; i-- > batch.first;) {
            const Entry& e = entries_[i];
            if (!e.raycastable) continue;
            Hit hit;
            hit.entry = i;
            if (!PlaneHit(*e.rect, ray, camera != nullptr, e.ignoreReversed, hit.distance, hit.world)) continue;
            bool inside = true;
            for (std::int32_t c = e.clip; c >= 0 && inside; c = clips_[std::size_t(c)].parent) {
                float distance = 0;
                Vector3 world;
                inside = PlaneHit(*clips_[std::size_t(c)].rect, ray, false, false, distance, world);
            }
            if (!inside) continue;
            if (camera == nullptr) hit.distance = 0;
            out.push_back(hit);
        }
    }
}

}  // namespace engine
