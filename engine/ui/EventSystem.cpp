// Sections: dispatch (handler calls, guarded), registry, input (the queue and the pointer state machine),
// raycasting, headless helpers.
#include "engine/ui/EventSystem.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/CallbackScope.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiCamera.h"
#include "engine/ui/UiCast.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace engine {

namespace {

// The list keeps the order of enabling. As a function-local static it is built on first use,
// whatever the order of static initialisation.
std::vector<Ref<EventSystem>>& Registry() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

// A handler takes events while its behaviour is enabled and active; a component that is no behaviour always does.
bool Listening(const Component& component) {
    const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
    return behaviour == nullptr || behaviour->IsActiveAndEnabled();
}

// Applies the test Execute uses to pick handlers, but calls none of them.
template <class H>
bool HasHandler(const SceneObject& object) {
    std::size_t count = object.ComponentCount();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = object.ComponentAt(i).Get();
        if (c != nullptr && dynamic_cast<H*>(c) != nullptr && Listening(*c)) return true;
    }
    return false;
}

// Seconds between two presses of one object that make a double tap.
constexpr double kMultiClickSeconds = 0.3;

}  // namespace

// ==== dispatch ====

template <class H>
bool EventSystem::Execute(const Ref<SceneObject>& target, PointerEventData& data,
                          void (H::*handler)(PointerEventData&)) {
    // An empty target is a normal case: the pointer hit nothing, or a drag has already released
    // the pressed object.
    if (!target) return false;
    // The handlers are taken first: one may add or remove components, or tap again, while the others wait.
    std::size_t mark = handlers_.size();
    const SceneObject& object = *target;
    std::size_t count = object.ComponentCount();
    for (std::size_t i = 0; i < count; ++i) {
        Ref<Component> c = object.ComponentAt(i);
        if (dynamic_cast<H*>(c.Get()) != nullptr && Listening(*c)) handlers_.push_back(std::move(c));
    }
    // handlers_ works as a stack: this call owns the slots from mark to end, and a call nested in
    // a handler would push above end and cut back to its own mark.
    std::size_t end = handlers_.size();
    // A handler may change what lies where: the next raycast lays the canvases out again.
    if (end > mark) walkFresh_ = false;
    for (std::size_t k = mark; k < end; ++k) {
        // A copy, not a reference: handlers_ may grow and move its elements while the handler
        // runs.
        Ref<Component> component = handlers_[k];
        // Tested again because an earlier handler in this loop may have destroyed or disabled this
        // one.
        if (!component || !Listening(*component)) continue;
        H* h = dynamic_cast<H*>(component.Get());
        CallbackScope scope;
        try {
            (h->*handler)(data);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    handlers_.resize(mark);
    // A handler that threw still counts as having taken the event, so ExecuteHierarchy stops at
    // this object.
    return end > mark;
}

// Climbs from start to the first object that has a listening handler for H and returns it. The
// parent is read only after Execute found no handler, so no handler has run that could have moved
// the object.
template <class H>
Ref<SceneObject> EventSystem::ExecuteHierarchy(const Ref<SceneObject>& start, PointerEventData& data,
                                               void (H::*handler)(PointerEventData&)) {
    for (Ref<SceneObject> at = start; at;) {
        if (Execute<H>(at, data, handler)) return at;
        Ref<Transform> parent = at->GetTransform().Parent();
        at = parent ? Ref<SceneObject>(parent->Owner()) : Ref<SceneObject>();
    }
    return {};
}

// Makes the same climb as ExecuteHierarchy without calling anything; Press and Release use it to
// learn who would take a click or a drag.
template <class H>
Ref<SceneObject> EventSystem::GetEventHandler(const Ref<SceneObject>& start) {
    for (Ref<SceneObject> at = start; at;) {
        if (HasHandler<H>(*at)) return at;
        Ref<Transform> parent = at->GetTransform().Parent();
        at = parent ? Ref<SceneObject>(parent->Owner()) : Ref<SceneObject>();
    }
    return {};
}

// ==== registry ====

Ref<EventSystem> EventSystem::Current() {
    // The system enabled earliest wins, and empty references are passed over. When it is disabled,
    // the next in the list takes its place.
    for (const Ref<EventSystem>& system : Registry())
        if (system) return system;
    return {};
}

// Appending means that a system disabled and enabled again goes behind the others.
void EventSystem::OnEnable() { Registry().push_back(Ref<EventSystem>(*this)); }

void EventSystem::OnDisable() {
    auto& systems = Registry();
    systems.erase(std::remove(systems.begin(), systems.end(), Ref<EventSystem>(*this)), systems.end());
    // Presses in progress are dropped: their targets get no up, as a disabled system hands out no events.
    pointers_.clear();
    queue_.clear();
    // next_ is an index into queue_, so the two are reset together.
    next_ = 0;
}

// ==== input ====

void EventSystem::PointerDown(Vector2 screenPoint, int pointerId, PointerButton button) {
    queue_.push_back({InputKind::Down, pointerId, screenPoint, button});
}

void EventSystem::PointerMove(Vector2 screenPoint, int pointerId) {
    queue_.push_back({InputKind::Move, pointerId, screenPoint, PointerButton::Left});
}

void EventSystem::PointerUp(Vector2 screenPoint, int pointerId) {
    // The button is only a filler here, as in PointerMove: Handle reads it for Down alone, and the
    // release belongs to the button stored at the press.
    queue_.push_back({InputKind::Up, pointerId, screenPoint, PointerButton::Left});
}

// With input waiting, layout is left to the walk that a raycast runs; otherwise the canvases are
// updated directly.
void EventSystem::Update() {
    if (PendingInput() == 0)
        Canvas::UpdateCanvases();
    else
        ProcessInput();
}

void EventSystem::ProcessInput() {
    // A handler that calls back in returns here at once; the outer loop reaches whatever it
    // queued.
    if (processing_) return;
    // The destructor resets the state even when an exception leaves the loop. Otherwise
    // processing_ would stay true and every later call would return early. The walk is dropped at
    // both ends because the scene may change between runs.
    struct Running {
        EventSystem& system;
        explicit Running(EventSystem& s) : system(s) {
            system.processing_ = true;
            system.walkFresh_ = false;
        }
        ~Running() {
            system.processing_ = false;
            system.walkFresh_ = false;
            system.queue_.clear();
            system.next_ = 0;
        }
    } running(*this);
    // By index: handlers may queue more input, which this loop then handles in turn.
    while (next_ < queue_.size()) {
        // Copied out because a handler that queues input can make queue_ reallocate while this
        // event is still being handled.
        Input input = queue_[next_++];
        Handle(input);
    }
}

void EventSystem::Handle(const Input& input) {
    auto [it, fresh] = pointers_.try_emplace(input.pointerId);
    PointerEventData& data = it->second;
    // A pointer seen for the first time starts at the event's own position, so a first event at
    // (300, 200) has a delta of (0, 0). Entries stay after the pointer goes up, which lets the
    // next press be compared with the last.
    if (fresh) {
        data.pointerId = input.pointerId;
        data.position = input.position;
    }
    switch (input.kind) {
        case InputKind::Down:
            if (data.pressed) Release(data);  // a second down without an up: the first press ends here
            data.button = input.button;
            data.delta = input.position - data.position;
            data.position = input.position;
            data.pressPosition = input.position;
            Press(data);
            return;
        case InputKind::Move: Move(data, input.position); return;
        case InputKind::Up:
            // The move comes first so that the raycast matches the release point and a drag gets
            // its final step before Release reads them.
            Move(data, input.position);
            if (data.pressed) Release(data);
            return;
    }
}

void EventSystem::Press(PointerEventData& data) {
    data.pointerCurrentRaycast = InputRaycast(data.position);
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.eligibleForClick = true;
    data.dragging = false;
    // Reset before the handlers run, so that OnInitializePotentialDrag can turn it off for this
    // press; the drag then begins with the first movement, however small.
    data.useDragThreshold = true;
    data.pressed = true;
    Ref<SceneObject> hit = data.pointerCurrentRaycast.gameObject;
    Ref<SceneObject> pressed = ExecuteHierarchy<IPointerDownHandler>(hit, data, &IPointerDownHandler::OnPointerDown);
    // Without a down handler the press goes to the object that would take the click, so that
    // Release can match the two.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);
    double now = Time::UnscaledTime();
    // Each press is compared with the one before it: presses of one object at 1.0, 1.2 and 1.4 s
    // count 1, 2, 3, and another at 1.8 s starts again at 1. OnPointerDown has already run by now,
    // so it sees the previous count.
    if (pressed && pressed == data.lastPress && now - data.clickTime < kMultiClickSeconds)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = pressed;
    // Release clears pointerPress but leaves lastPress, which the next press needs for its click
    // count.
    data.lastPress = pressed;
    data.rawPointerPress = hit;
    // Sought from the hit object independently of the press, so a button can take the press while
    // an ancestor takes the drag.
    data.pointerDrag = GetEventHandler<IDragHandler>(hit);
    if (data.pointerDrag)
        Execute<IInitializePotentialDragHandler>(data.pointerDrag, data,
                                                 &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::Move(PointerEventData& data, Vector2 position) {
    data.delta = position - data.position;
    data.position = position;
    // A pointer that has not moved keeps its last raycast and sends no drag.
    if (!data.IsPointerMoving()) return;
    data.pointerCurrentRaycast = InputRaycast(position);
    if (data.pressed) ProcessDrag(data);
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.pointerDrag) return;
    if (!data.dragging) {
        float threshold = float(std::max(0, pixelDragThreshold));
        // Squared lengths avoid a square root. With a threshold of 10, a move of (6, 8) gives 36 +
        // 64 = 100, which reaches 100 and starts the drag. The distance is taken from the press
        // point, so small moves add up.
        bool far = (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold;
        if (!data.useDragThreshold || far) {
            Execute<IBeginDragHandler>(data.pointerDrag, data, &IBeginDragHandler::OnBeginDrag);
            // Set after the call, so OnBeginDrag still sees dragging as false. The same move then
            // goes on to OnDrag.
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    // The drag takes the pointer from a press on another object: that object is released without a click.
    if (data.pointerPress != data.pointerDrag) {
        // On later moves pointerPress is already empty and Execute returns at once. When press and
        // drag share one object this block is skipped, so a release over that object still clicks
        // after the drag.
        Execute<IPointerUpHandler>(data.pointerPress, data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress = {};
        data.rawPointerPress = {};
    }
    Execute<IDragHandler>(data.pointerDrag, data, &IDragHandler::OnDrag);
}

void EventSystem::Release(PointerEventData& data) {
    Ref<SceneObject> pressed = data.pointerPress;
    Execute<IPointerUpHandler>(pressed, data, &IPointerUpHandler::OnPointerUp);
    // Looks under the pointer's latest raycast, not the press point. When a second down ends the
    // first press, that is still the raycast from before the new down.
    Ref<SceneObject> clickHandler = GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject);
    // The click needs the same object at both ends: if a child took the press through its down
    // handler and only its parent handles clicks, none is sent.
    if (pressed && pressed == clickHandler && data.eligibleForClick)
        Execute<IPointerClickHandler>(pressed, data, &IPointerClickHandler::OnPointerClick);
    if (data.pointerDrag && data.dragging)
        Execute<IEndDragHandler>(data.pointerDrag, data, &IEndDragHandler::OnEndDrag);
    // Cleared only after the up, click and end-drag handlers, which can still read these fields.
    data.eligibleForClick = false;
    data.pointerPress = {};
    data.rawPointerPress = {};
    data.pointerDrag = {};
    data.dragging = false;
    data.pressed = false;
}

// ==== raycasting ====

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) {
    // A caller from outside may have changed the scene since the last walk, so this one starts
    // afresh; InputRaycast may reuse the walk.
    walkFresh_ = false;
    Hits(screenPoint, out);
}

RaycastResult EventSystem::InputRaycast(Vector2 screenPoint) {
    Hits(screenPoint, hits_);
    return hits_.empty() ? RaycastResult{} : hits_.front();
}

void EventSystem::Hits(Vector2 screenPoint, std::vector<RaycastResult>& out) {
    out.clear();
    if (!walkFresh_) {
        // Walking also lays out the canvases that need it, so the hits match current rectangles.
        // Outside ProcessInput the flag stays false and the next call walks again.
        walk_.Run(CanvasWalk::Collect::Graphics);
        // Between events that ran no handler (a pointer moving over the UI) nothing can have moved.
        walkFresh_ = processing_;
    }
    walk_.HitTest(screenPoint, walkHits_);
    std::span<const CanvasWalk::Batch> batches = walk_.Batches();
    std::span<const CanvasWalk::Entry> entries = walk_.Entries();
    for (const CanvasWalk::Hit& hit : walkHits_) {
        const CanvasWalk::Entry& entry = entries[hit.entry];
        const CanvasWalk::Batch& batch = batches[std::size_t(entry.batch)];
        RaycastResult result;
        result.graphic = Ref<Graphic>(entry.graphic);
        result.gameObject = Ref<SceneObject>(entry.graphic->Owner());
        result.canvas = Ref<Canvas>(batch.canvas);
        if (batch.mode != RenderMode::ScreenSpaceOverlay) result.camera = batch.root->worldCamera;
        result.distance = hit.distance;
        result.worldPosition = hit.world;
        result.screenPosition = screenPoint;
        result.sortingOrder = batch.sortingOrder;
        // Entries are in draw order across all batches, so a greater depth means drawn later, even
        // between canvases.
        result.depth = int(hit.entry);
        out.push_back(std::move(result));
    }
}

RaycastResult EventSystem::Raycast(Vector2 screenPoint) {
    RaycastAll(screenPoint, hits_);
    return hits_.empty() ? RaycastResult{} : hits_.front();
}

// Answers from the pointer's last raycast without making a new one; a pointer that has sent no
// events gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pointerCurrentRaycast.IsValid();
}

// The result points into pointers_, so it must not be kept past OnDisable, which clears them.
const PointerEventData* EventSystem::PointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

// ==== headless helpers ====

Vector2 EventSystem::ScreenPointOf(const RectTransform& rect) {
    Ref<Canvas> canvas = Canvas::Nearest(rect);
    const UiCamera* camera = canvas ? canvas->EventCamera() : nullptr;
    return RectTransformUtility::WorldToScreenPoint(camera, rect.WorldCenter());
}

Ref<SceneObject> EventSystem::FindUiObject(std::string_view nameOrPath) const {
    Ref<SceneObject> object = SceneObject::Find(nameOrPath);
    if (!object) throw MissingObject(fmt::format("ui: no active object [{}] to point at", nameOrPath));
    // TapObject and DragObject rely on this check for their static_cast to RectTransform.
    if (AsRectTransform(&object->GetTransform()) == nullptr)
        throw Usage(fmt::format("ui: [{}] has no RectTransform, so it has no place on a screen", nameOrPath));
    return object;
}

Ref<SceneObject> EventSystem::Tap(Vector2 screenPoint, int pointerId) {
    PointerDown(screenPoint, pointerId);
    PointerUp(screenPoint, pointerId);
    // Called from a handler, the tap is only queued for the loop already running, so there is no
    // hit object to return yet.
    if (processing_) return {};
    ProcessInput();
    const PointerEventData* data = PointerData(pointerId);
    // Returns what the press hit, which may be a child of the object that handled it, or empty
    // when nothing was hit.
    return data ? data->pointerPressRaycast.gameObject : Ref<SceneObject>();
}

Ref<SceneObject> EventSystem::TapObject(std::string_view nameOrPath) {
    Ref<SceneObject> object = FindUiObject(nameOrPath);
    // Layout must settle before the centre is read, or the tap could aim at where the object used
    // to be.
    Canvas::ForceUpdateCanvases();
    return Tap(ScreenPointOf(static_cast<const RectTransform&>(object->GetTransform())));
}

Ref<SceneObject> EventSystem::Drag(Vector2 from, Vector2 to, int steps, int pointerId) {
    steps = std::max(1, steps);
    PointerDown(from, pointerId);
    // Moves are evenly spaced and end at the target: from (0, 0) to (100, 0) in 4 steps they go to
    // x = 25, 50, 75 and 100. Fewer than one step is raised to one, which also avoids dividing by
    // zero.
    for (int i = 1; i <= steps; ++i) PointerMove(Vector2::LerpUnclamped(from, to, float(i) / float(steps)), pointerId);
    PointerUp(to, pointerId);
    if (processing_) return {};
    ProcessInput();
    const PointerEventData* data = PointerData(pointerId);
    return data ? data->pointerPressRaycast.gameObject : Ref<SceneObject>();
}

Ref<SceneObject> EventSystem::DragObject(std::string_view nameOrPath, Vector2 delta, int steps) {
    Ref<SceneObject> object = FindUiObject(nameOrPath);
    Canvas::ForceUpdateCanvases();
    Vector2 from = ScreenPointOf(static_cast<const RectTransform&>(object->GetTransform()));
    return Drag(from, from + delta, steps);
}

}  // namespace engine
