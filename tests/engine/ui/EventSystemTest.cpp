/*
 * Checks which object a screen point hits and which pointer events then reach it, in what order.
 * The raycast tests stack canvases, masks and groups and ask for the topmost name at chosen
 * pixels. The event tests attach recorders that append to one shared list, queue pointer input,
 * have it processed and compare the whole list, so an extra or misplaced event fails as well as a
 * missing one. The list outlives a test, so the fixture empties it before each.
 */
#include "engine/ui/EventSystem.h"

#include "tests/engine/ui/UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// A function-local static, so that the recorders and the handler class local to one test can reach
// the same list without being handed it.
std::vector<std::string>& Events() {
    static std::vector<std::string> lines;
    return lines;
}

// Notes every pointer event it gets as "tag.event".
class PointerRecorder : public Behaviour,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    std::string tag = "?";
    void OnPointerDown(PointerEventData&) override { Events().push_back(tag + ".down"); }
    void OnPointerUp(PointerEventData&) override { Events().push_back(tag + ".up"); }
    void OnPointerClick(PointerEventData&) override { Events().push_back(tag + ".click"); }
    void OnBeginDrag(PointerEventData&) override { Events().push_back(tag + ".begin"); }
    void OnDrag(PointerEventData& e) override { Events().push_back(tag + ".drag"); }
    void OnEndDrag(PointerEventData&) override { Events().push_back(tag + ".end"); }
};

// A click handler that fails every time.
class FailingClick : public Behaviour, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { throw std::runtime_error("click handler broke"); }
};

class EventSystemTest : public UiFixture {
protected:
    EventSystemTest() { Events().clear(); }

    // Adds a recorder to the component's own object, not to its children or parent; the tag tells
    // several recorders apart in the shared list.
    PointerRecorder& Record(Component& on, std::string tag) {
        Ref<PointerRecorder> r = on.Owner().AddComponent<PointerRecorder>();
        r->tag = std::move(tag);
        return *r;
    }
    // A miss becomes a readable name, so a failed comparison prints "none" instead of
    // dereferencing an empty reference.
    static std::string NameOf(const Ref<SceneObject>& object) { return object ? object->Name() : "none"; }
    std::string TopAt(EventSystem& events, Vector2 point) { return NameOf(events.Raycast(point).gameObject); }
};

TEST_F(EventSystemTest, RaycastsPickTheTopmostTargetAcrossCanvasesAndSortOverrides) {
    EventSystem& events = MakeEventSystem();
    // A camera canvas under two overlays; the lower overlay lifts one element above the higher one.
    Ref<SceneObject> cameraObject = SceneObject::Create("UICamera");
    TestCamera& camera = *cameraObject->AddComponent<TestCamera>();
    // Its order of 50 is the highest here on purpose: the overlays at 0 and 10 must still win, as
    // sorting order does not lift a camera canvas over an overlay.
    Canvas& world = MakeCanvas("CameraCanvas", 50, RenderMode::ScreenSpaceCamera, &camera);
    MakeImage("CameraImage", world.GetTransform(), {}, {1334, 750});
    Canvas& low = MakeCanvas("Low", 0);
    Image& lowBack = MakeImage("LowBack", low.GetTransform(), {}, {1334, 750});
    MakeImage("LowTop", low.GetTransform(), {0, 0}, {200, 200});
    Canvas& high = MakeCanvas("High", 10);
    MakeImage("HighLeft", high.GetTransform(), {-400, 0}, {200, 200});
    MakeImage("HighRight", high.GetTransform(), {400, 0}, {200, 200});
    // Lies within HighRight's area, so at that spot the outcome depends on sorting alone: 20 with
    // the override, 0 from its root without it, against 10 for the high canvas.
    Image& lifted = MakeImage("Lifted", low.GetTransform(), {400, 0}, {100, 100});
    Ref<Canvas> lift = lifted.Owner().AddComponent<Canvas>();
    lift->overrideSorting = true;
    lift->sortingOrder = 20;
    Ref<GraphicRaycaster> liftRaycaster = lifted.Owner().AddComponent<GraphicRaycaster>();

    // Positions are offsets from the screen's middle, so x = -400 is pixel 667 - 400 = 267 and x =
    // 400 is 1067. The corner point touches only the full-screen images.
    const Vector2 centre{667, 375}, left{267, 375}, right{1067, 375}, corner{20, 20};
    EXPECT_EQ(TopAt(events, centre), "LowTop");  // later sibling over earlier, overlay over camera
    EXPECT_EQ(TopAt(events, left), "HighLeft");  // higher sorting order over lower
    EXPECT_EQ(TopAt(events, right), "Lifted");   // a nested canvas overriding the order above them all
    EXPECT_EQ(TopAt(events, corner), "LowBack");

    std::vector<RaycastResult> hits;
    // Gives the hits from front to back, not just the first. The high canvas is missing because it
    // has no image at the centre.
    events.RaycastAll(centre, hits);
    std::vector<std::string> names;
    for (const RaycastResult& h : hits) names.push_back(NameOf(h.gameObject));
    EXPECT_THAT(names, ElementsAre("LowTop", "LowBack", "CameraImage"));
    EXPECT_EQ(hits[2].EventCamera(), &camera);
    // The hit on the camera canvas carries its distance from the camera, here the plane distance
    // of 100.
    EXPECT_NEAR(hits[2].distance, 100, 1e-3);

    // A nested canvas takes raycasts only through a raycaster of its own.
    liftRaycaster->Enabled(false);
    EXPECT_EQ(TopAt(events, right), "HighRight");
    // Without the override the element draws, and is hit, in its root's order again.
    liftRaycaster->Enabled(true);
    lift->overrideSorting = false;
    EXPECT_EQ(TopAt(events, right), "HighRight");
    // Removed at run time, the canvas no longer stands between the element and the low canvas's raycaster.
    Destroy(Ref<Component>(lift));
    Destroy(Ref<Component>(liftRaycaster));
    // The two removals take effect with this frame; until then the nested canvas would still keep
    // the element from its root's raycaster.
    StepFrames(1);
    // Two obstacles are cleared for the last checks: without the high canvas the lifted image is
    // on top at the right, and with LowBack no target the corner falls through to the camera
    // canvas.
    lowBack.raycastTarget = false;
    high.Owner().SetActive(false);
    EXPECT_EQ(TopAt(events, right), "Lifted");
    EXPECT_EQ(TopAt(events, corner), "CameraImage");  // non-targets are passed over
}

TEST_F(EventSystemTest, AWorldSpacePanelIsHitThroughItsCamera) {
    EventSystem& events = MakeEventSystem();
    Ref<SceneObject> cameraObject = SceneObject::Create("Main Camera");
    cameraObject->GetTransform().Position({0, 10, -10});
    // Looks down at 45 degrees. The panel below gets the same rotation, so it faces the camera
    // squarely.
    cameraObject->GetTransform().Rotation(Quaternion::Euler(45, 0, 0));
    TestCamera& camera = *cameraObject->AddComponent<TestCamera>();
    camera.orthographic = false;
    // A head panel above a role: a world-space canvas of 200 x 50 units at a hundredth of a metre each.
    Ref<SceneObject> role = SceneObject::Create("Role");
    role->GetTransform().Position({3, 0, 5});
    Ref<SceneObject> head = SceneObject::CreateWith<RectTransform>("HeadPanel", Ref<Transform>(role->GetTransform()));
    Ref<Canvas> canvas = head->AddComponent<Canvas>();  // a new canvas starts as an overlay: placed after it
    // Set before the size, position and scale, since a canvas in overlay mode is driven by the
    // screen and would not keep them.
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->worldCamera = Ref<Component>(camera);
    RectTransform& panel = static_cast<RectTransform&>(head->GetTransform());
    panel.SizeDelta({200, 50});
    panel.LocalPosition({0, 2, 0});
    panel.LocalScale({0.01f, 0.01f, 0.01f});
    panel.Rotation(Quaternion::Euler(45, 0, 0));
    head->AddComponent<GraphicRaycaster>();
    Image& hp = MakeImage("Hp", panel, {}, {200, 50});
    Canvas::ForceUpdateCanvases();

    Vector2 onPanel = RectTransformUtility::WorldToScreenPoint(&camera, panel.Position());
    RaycastResult hit = events.Raycast(onPanel);
    EXPECT_EQ(NameOf(hit.gameObject), "Hp");
    // The panel's centre is at (3, 2, 5) and the camera at (0, 10, -10), so the expected distance
    // is the root of 9 + 64 + 225, about 17.26.
    EXPECT_NEAR(hit.distance, Vector3::Distance(cameraObject->GetTransform().Position(), panel.Position()), 1e-2);
    EXPECT_THAT(hit.worldPosition, IsWithin(panel.Position(), 1e-3f));
    std::array<Vector3, 4> corners;
    RectOf(hp).GetWorldCorners(corners);
    EXPECT_NEAR(Vector3::Distance(corners[0], corners[3]), 2, 1e-4);  // two metres wide
    // The panel is two metres wide, so its edge is 1 from the centre; 1.2 along x, the axis it is
    // tilted about, is just beside it.
    Vector2 beside = RectTransformUtility::WorldToScreenPoint(&camera, panel.Position() + Vector3{1.2f, 0, 0});
    EXPECT_FALSE(events.Raycast(beside).IsValid());

    canvas->worldCamera = {};  // seen through no camera, it takes no pointer events
    EXPECT_FALSE(events.Raycast(onPanel).IsValid());
}

TEST_F(EventSystemTest, RaycastsPassOverWhatGroupsBlockMasksClipAndReversedGraphics) {
    EventSystem& events = MakeEventSystem();
    Canvas& canvas = MakeCanvas("Canvas");
    MakeImage("Back", canvas.GetTransform(), {}, {1334, 750});
    Image& grouped = MakeImage("Grouped", canvas.GetTransform(), {-400, 0}, {100, 100});
    Ref<CanvasGroup> group = grouped.Owner().AddComponent<CanvasGroup>();
    Image& viewport = MakeImage("Viewport", canvas.GetTransform(), {0, 0}, {100, 100});
    // The mask's own image is no target, so hits in its area can only come from the child; it
    // still clips that child.
    viewport.raycastTarget = false;
    viewport.Owner().AddComponent<Mask>();
    MakeImage("Inside", viewport.GetTransform(), {0, 0}, {300, 100});  // reaches past its mask both ways
    Image& turned = MakeImage("Turned", canvas.GetTransform(), {400, 0}, {100, 100});
    // Half a turn about y shows the image's back to the viewer, while its outline on screen stays
    // the same.
    turned.GetTransform().LocalRotation(Quaternion::Euler(0, 180, 0));

    EXPECT_EQ(TopAt(events, {267, 375}), "Grouped");
    group->blocksRaycasts = false;
    EXPECT_EQ(TopAt(events, {267, 375}), "Back");
    EXPECT_EQ(TopAt(events, {667, 375}), "Inside");
    // The child covers 517 to 817 across but the mask only 617 to 717, so 767 tells the two apart.
    EXPECT_EQ(TopAt(events, {767, 375}), "Back");  // inside the child, outside the mask
    EXPECT_EQ(TopAt(events, {1067, 375}), "Back");
    canvas.GetComponent<GraphicRaycaster>()->ignoreReversedGraphics = false;
    EXPECT_EQ(TopAt(events, {1067, 375}), "Turned");
}

TEST_F(EventSystemTest, ThePressedObjectKeepsItsDragAndUpWhereverThePointerGoes) {
    EventSystem& events = MakeEventSystem();
    Canvas& canvas = MakeCanvas("Canvas");
    Image& a = MakeImage("A", canvas.GetTransform(), {-300, 0});
    Image& b = MakeImage("B", canvas.GetTransform(), {300, 0});
    Record(a, "A");
    Record(b, "B");

    // Three moves give three drags after one begin. B records nothing although the pointer ends on
    // it, and A gets its up before its end.
    events.Drag({367, 375}, {967, 375}, 3);  // from A onto B
    EXPECT_THAT(Events(), ElementsAre("A.down", "A.begin", "A.drag", "A.drag", "A.drag", "A.up", "A.end"));

    Events().clear();  // down on A, up over B without moving past the threshold in between: no click on either
    // The release is 600 pixels from the press, so the jump itself starts a drag and delivers one
    // step of it before the up. Having become a drag, it brings no click.
    events.PointerDown({367, 375});
    events.PointerUp({967, 375});
    events.ProcessInput();
    EXPECT_THAT(Events(), ElementsAre("A.down", "A.begin", "A.drag", "A.up", "A.end"));

    Events().clear();  // a wobble below the drag threshold is still a tap
    events.PointerDown({367, 375});
    // The move is 5 across and 3 up, under 6 pixels in length.
    events.PointerMove({372, 378});
    events.PointerUp({372, 378});
    events.ProcessInput();
    EXPECT_THAT(Events(), ElementsAre("A.down", "A.up", "A.click"));
}

TEST_F(EventSystemTest, ADragTakenByAParentReleasesThePressWithoutAClick) {
    EventSystem& events = MakeEventSystem();
    Canvas& canvas = MakeCanvas("Canvas");
    Image& list = MakeImage("List", canvas.GetTransform(), {}, {600, 600});
    Image& item = MakeImage("Item", list.GetTransform(), {}, {100, 100});
    // The list drags, the item only clicks.
    class Clicker : public Behaviour,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IPointerClickHandler {
    public:
        void OnPointerDown(PointerEventData&) override { Events().push_back("item.down"); }
        void OnPointerUp(PointerEventData&) override { Events().push_back("item.up"); }
        void OnPointerClick(PointerEventData&) override { Events().push_back("item.click"); }
    };
    // The item has no drag handlers, so the search for one goes on to its parent, while the press
    // stays with the item as the nearest object that takes it.
    item.Owner().AddComponent<Clicker>();
    Record(list, "list");

    events.Drag({667, 375}, {667, 475}, 2);
    // The item gets its up as soon as the list's drag has begun, before the first drag step. The
    // list gets no down or up of its own, although its recorder handles both, because the item
    // took the press.
    EXPECT_THAT(Events(), ElementsAre("item.down", "list.begin", "item.up", "list.drag", "list.drag", "list.end"));
}

TEST_F(EventSystemTest, AFailingHandlerIsLoggedAndTheNextEventStillArrives) {
    EventSystem& events = MakeEventSystem();
    Canvas& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage("Button", canvas.GetTransform());
    Ref<Button> button = image.Owner().AddComponent<Button>();
    // Added between the button and the recorder, so that the same click meets two failures before
    // it reaches the last handler.
    image.Owner().AddComponent<FailingClick>();
    Record(image, "after");  // a second click handler on the same object
    int clicks = 0;
    button->onClick += [&] {
        // Counted before the throw, so the count shows that the listener ran even though it
        // failed.
        ++clicks;
        throw std::logic_error("listener broke");
    };

    EXPECT_EQ(NameOf(events.TapObject("Button")), "Button");
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "listener broke"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "click handler broke"));
    EXPECT_THAT(Events(), ElementsAre("after.down", "after.up", "after.click"));

    events.TapObject("Button");
    EXPECT_EQ(clicks, 2);
    // Two exceptions a tap, over two taps: neither failing handler is dropped after its first
    // failure.
    EXPECT_EQ(log.Count(LogLevel::Exception), 4u);
    EXPECT_EQ(Events().back(), "after.click");
}

TEST_F(EventSystemTest, TapsByNameHitWhatLiesOnTopThere) {
    EventSystem& events = MakeEventSystem();
    Canvas& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage("Start", canvas.GetTransform(), {200, -100});
    Ref<Button> button = image.Owner().AddComponent<Button>();
    int clicks = 0;
    button->onClick += [&] { ++clicks; };
    // A full-screen block above it, off for now.
    Image& block = MakeImage("InputBlock", canvas.GetTransform(), {}, {1334, 750});
    block.color = Color::clear;
    block.Owner().AddComponent<Button>();
    block.Owner().SetActive(false);

    EXPECT_EQ(NameOf(events.TapObject("Start")), "Start");
    EXPECT_EQ(clicks, 1);
    // The point tapped for a name is the middle of its rectangle: 667 + 200 across and 375 - 100
    // up.
    EXPECT_THAT(EventSystem::ScreenPointOf(RectOf(image)), NearVec2({867, 275}));

    block.Owner().SetActive(true);  // transparent, yet it takes the touch
    // A tap by name aims at the object's place but goes through the raycast, and returns what was
    // really hit. Callers must compare the result with the name they asked for to know whether
    // something covered it.
    EXPECT_EQ(NameOf(events.TapObject("Start")), "InputBlock");
    EXPECT_EQ(clicks, 1);

    EXPECT_THROW(events.TapObject("Missing"), MissingObject);
    // This object exists but has no rectangle to tap, which is reported as a different error from
    // a name that is not found.
    SceneObject::Create("Plain");
    EXPECT_THROW(events.TapObject("Plain"), Usage);
    EXPECT_EQ(EventSystem::Current(), Ref<EventSystem>(events));
}

TEST_F(EventSystemTest, QueuedInputIsHandledInTheNextFrame) {
    EventSystem& events = MakeEventSystem();
    Canvas& canvas = MakeCanvas("Canvas");
    Record(MakeImage("A", canvas.GetTransform()), "A");
    events.PointerDown({667, 375});
    events.PointerUp({667, 375});
    // Nothing is delivered when input is queued: both entries wait and the recorder is still
    // silent until a frame runs.
    EXPECT_EQ(events.PendingInput(), 2u);
    EXPECT_TRUE(Events().empty());
    StepFrames(1);
    EXPECT_EQ(events.PendingInput(), 0u);
    EXPECT_THAT(Events(), ElementsAre("A.down", "A.up", "A.click"));
    EXPECT_TRUE(events.IsPointerOverGameObject());
    // The pointer's data stays readable after the release: it is no longer pressed, but still
    // knows where the press began.
    const PointerEventData* data = events.PointerData(0);
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->pressed);
    EXPECT_THAT(data->pressPosition, NearVec2({667, 375}));
}

}  // namespace
}  // namespace engine::testing
