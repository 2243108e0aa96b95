#pragma once

#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UIBehaviour.h"

#include <boost/describe.hpp>

#include <cstddef>
#include <map>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class RectTransform;
class SceneObject;

// Turns pointer input (the window's mouse as a touch, or a test's taps) into the pointer events of the UI.
// - Input is queued by PointerDown / PointerMove / PointerUp and handled in the event system's Update, in order;
//   the headless helpers (Tap, Drag, ...) queue and handle at once.
// - Raycasts run in draw order reversed: overlay canvases above camera and world ones, then higher sorting order,
//   then later in the hierarchy. They take the graphics that are raycast targets, whose canvas has a
//   GraphicRaycaster, that no canvas group above keeps from blocking, whose rectangle (and every mask above) holds
//   the point, and, where the raycaster asks, that face the camera.
// - A press goes to the nearest object at or above the hit that has a pointer-down handler (else a click handler);
//   the drag goes to the nearest one with a drag handler. Both are chosen at the press and keep the pointer until
//   it is up, wherever it moves (capture). The click goes to the pressed object when the pointer comes up over it
//   (or one of its children). A drag begins once the pointer has moved pixelDragThreshold pixels from the press
//   (at once when the drag handler turns the threshold off); when the drag goes to another object than the press,
//   the pressed object gets its up then and no click.
// - Each handler runs guarded: what it throws is logged (Log::Exception) and the next handler and the next event
//   still run. Handlers may change the tree; destroyed targets are passed over.
class EventSystem : public UIBehaviour {
public:
    EventSystem() : UIBehaviour(UiPart::Other) {}

    int pixelDragThreshold = 10;

    // The first enabled event system (in the order they were enabled); none when there is none.
    static Ref<EventSystem> Current();

    // --- input ---
    void PointerDown(Vector2 screenPoint, int pointerId = 0, PointerButton button = PointerButton::Left);
    void PointerMove(Vector2 screenPoint, int pointerId = 0);
    void PointerUp(Vector2 screenPoint, int pointerId = 0);
    std::size_t PendingInput() const { return queue_.size() - next_; }
    // Handles the queued input now; from inside a handler it leaves it to the run in progress.
    void ProcessInput();

    // --- raycasting (lays the canvases out first) ---
    // Every hit under screenPoint, topmost first; out is cleared first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);
    // The topmost hit, or an invalid result.
    RaycastResult Raycast(Vector2 screenPoint);
    // True when the last event of the pointer was over a raycast target.
    bool IsPointerOverGameObject(int pointerId = 0) const;
    // The state of a pointer seen before; null for one never seen. Valid until its next event.
    const PointerEventData* PointerData(int pointerId) const;

    // --- headless helpers: queue the input and handle it at once ---
    // Down and up at screenPoint; the object hit at the press (none when nothing was, or when called from inside
    // a handler, where the input waits for the run in progress).
    Ref<SceneObject> Tap(Vector2 screenPoint, int pointerId = 0);
    // Taps the centre of the active UI object found by name or path (SceneObject::Find): whatever lies on top
    // there takes the tap. MissingObject when no active object has the name, Usage when it has no RectTransform.
    Ref<SceneObject> TapObject(std::string_view nameOrPath);
    // Down at from, steps moves along the line to to (at least one), up at to; the object hit at the press.
    Ref<SceneObject> Drag(Vector2 from, Vector2 to, int steps = 5, int pointerId = 0);
    // A drag from the centre of the named object by delta pixels (errors as TapObject).
    Ref<SceneObject> DragObject(std::string_view nameOrPath, Vector2 delta, int steps = 5);
    // The screen point of the centre of rect, through its canvas's camera.
    static Vector2 ScreenPointOf(const RectTransform& rect);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Handles the input queued since the last frame; with none, still lays out the canvases that changed, so
    // that layout results are fresh every frame of a headless run.
    void Update() override;

private:
    enum class InputKind : std::uint8_t { Down, Move, Up };
    struct Input {
        InputKind kind;
        int pointerId;
        Vector2 position;
        PointerButton button;
    };

    // The topmost hit for an input event: the layout of the previous event is reused while no handler ran since.
    RaycastResult InputRaycast(Vector2 screenPoint);
    void Hits(Vector2 screenPoint, std::vector<RaycastResult>& out);
    void Handle(const Input& input);
    void Press(PointerEventData& data);
    void Move(PointerEventData& data, Vector2 position);
    void Release(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    Ref<SceneObject> FindUiObject(std::string_view nameOrPath) const;

    // Calls the handlers of interface H on target's enabled components; true when it has any.
    template <class H>
    bool Execute(const Ref<SceneObject>& target, PointerEventData& data, void (H::*handler)(PointerEventData&));
    // Execute on start, then up the hierarchy until an object has handlers; that object, or none.
    template <class H>
    Ref<SceneObject> ExecuteHierarchy(const Ref<SceneObject>& start, PointerEventData& data,
                                      void (H::*handler)(PointerEventData&));
    // The nearest object at or above start with an enabled H; none when there is none.
    template <class H>
    static Ref<SceneObject> GetEventHandler(const Ref<SceneObject>& start);

    std::map<int, PointerEventData> pointers_;  // by pointer id
    std::vector<Input> queue_;
    std::size_t next_ = 0;  // the first input not yet handled
    bool processing_ = false;
    bool walkFresh_ = false;  // walk_ is still true to the tree (see InputRaycast)
    CanvasWalk walk_;
    std::vector<RaycastResult> hits_;
    std::vector<CanvasWalk::Hit> walkHits_;
    std::vector<Ref<Component>> handlers_;  // handlers of the calls in progress, a stack

    BOOST_DESCRIBE_CLASS(EventSystem, (UIBehaviour), (pixelDragThreshold), (), ())
};

ENGINE_TYPE_NAME(EventSystem, "Engine.EventSystem")

}  // namespace engine
