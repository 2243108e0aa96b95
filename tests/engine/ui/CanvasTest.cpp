/*
 * Checks how canvases size and place themselves, how nested canvases find their root, and when
 * layout runs. The first tests build rectangles, force an update and compare corners in screen
 * pixels with values worked out from anchors and scale. The later ones run real frames: a change
 * is made inside an Update, the layout of that frame picks it up, and counters on two canvases
 * show which were laid out. Input queued afterwards is raycast in the following frame, against the
 * finished layout.
 */
#include "engine/ui/Canvas.h"

#include "tests/engine/ui/UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace engine::testing {
namespace {

using CanvasTest = UiFixture;

// The screen-pixel box of a rectangle of an overlay canvas (whose world is the screen).
Rect ScreenBox(const RectTransform& rect) {
    // Corners run from bottom left round to top right at index 2, so two opposite ones give the
    // box. That holds only for rectangles that are not rotated.
    std::array<Vector3, 4> c;
    rect.GetWorldCorners(c);
    return Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
}

// The label and screen size go into the message because the checks run in a loop, where the line
// alone does not tell which case failed.
void ExpectNear(const Rect& actual, const Rect& expected, const char* what, Vector2 screen) {
    EXPECT_NEAR(actual.x, expected.x, 0.01) << what << " at " << screen.x << " x " << screen.y;
    EXPECT_NEAR(actual.y, expected.y, 0.01) << what << " at " << screen.x << " x " << screen.y;
    EXPECT_NEAR(actual.width, expected.width, 0.01) << what << " at " << screen.x << " x " << screen.y;
    EXPECT_NEAR(actual.height, expected.height, 0.01) << what << " at " << screen.x << " x " << screen.y;
}

TEST_F(CanvasTest, ALayoutAtTheReferenceResolutionScalesToOtherScreensMatchedToHeight) {
    Canvas& canvas = MakeCanvas("Canvas");
    Transform& root = canvas.GetTransform();
    // A button in the top-right corner, a centred panel and a bar along the bottom, as laid out at 1334 x 750.
    RectTransform& corner = MakeRect("Corner", root, {1, 1}, {1, 1}, {-20, -20}, {100, 50});
    // With the pivot in the top-right corner, the offset of -20 places that corner rather than the
    // centre: at 1334 x 750 the box runs from 1214 to 1314 across and from 680 to 730 up.
    corner.Pivot({1, 1});
    RectTransform& panel = MakeRect("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    RectTransform& bar = MakeRect("Bar", root, {0, 0}, {1, 0}, {0, 0}, {0, 40});
    // The anchors span the full width, so a size delta of 0 means as wide as the canvas; the pivot
    // at the bottom makes the bar stand on the screen's edge.
    bar.Pivot({0.5f, 0});

    struct Case {
        int width, height;
        float scale;  // screen pixels per canvas unit: the height ratio
    };
    // The sizes include one narrower and one wider than the reference shape. At 1000 x 750 the
    // scale stays 1 and the corner button's right edge moves to 980, instead of the whole layout
    // shrinking.
    const Case cases[] = {{1334, 750, 1}, {2668, 1500, 2},     {1920, 1080, 1.44f},
                          {1000, 750, 1}, {2400, 1080, 1.44f}, {667, 375, 0.5f}};
    for (const Case& c : cases) {
        UiScreen::SetSize(c.width, c.height);
        // No frame runs in this loop, so the new screen size reaches the canvas only through this
        // call.
        Canvas::ForceUpdateCanvases();
        float w = float(c.width), h = float(c.height), s = c.scale;
        Vector2 screen{w, h};
        EXPECT_NEAR(canvas.ScaleFactor(), s, 1e-4) << c.width;
        // Matched to height, the canvas stays 750 units high and only its width varies: 2400 x
        // 1080 gives 2400 / 1.44, about 1667 units.
        EXPECT_NEAR(RectOf(canvas).Rect().height, 750, 0.01) << c.width;
        ExpectNear(ScreenBox(corner), Rect::MinMaxRect(w - 120 * s, h - 70 * s, w - 20 * s, h - 20 * s), "corner",
                   screen);
        ExpectNear(ScreenBox(panel), Rect::MinMaxRect(w / 2 - 100 * s, h / 2 - 50 * s, w / 2 + 100 * s, h / 2 + 50 * s),
                   "panel", screen);
        ExpectNear(ScreenBox(bar), Rect(0, 0, w, 40 * s), "bar", screen);
    }
}

TEST_F(CanvasTest, ACameraCanvasFillsTheViewAtItsPlaneDistance) {
    struct Case {
        const char* what;
        bool orthographic;
    };
    for (const Case& c : {Case{"orthographic", true}, Case{"perspective", false}}) {
        Ref<SceneObject> cameraObject = SceneObject::Create(std::string("UICamera ") + c.what);
        // Moved and turned away from the origin, so that a canvas that ignores its camera's
        // position or rotation cannot pass by chance.
        cameraObject->GetTransform().Position({0, 100, 0});
        cameraObject->GetTransform().Rotation(Quaternion::Euler(0, 30, 0));
        TestCamera& camera = *cameraObject->AddComponent<TestCamera>();
        camera.orthographic = c.orthographic;
        Canvas& canvas = MakeCanvas(std::string("Canvas ") + c.what, 0, RenderMode::ScreenSpaceCamera, &camera);
        RectTransform& corner = MakeRect("Corner", canvas.GetTransform(), {1, 1}, {1, 1}, {-20, -20}, {100, 50});
        corner.Pivot({1, 1});
        Canvas::ForceUpdateCanvases();

        EXPECT_EQ(canvas.EffectiveRenderMode(), RenderMode::ScreenSpaceCamera) << c.what;
        EXPECT_EQ(canvas.EventCamera(), &camera) << c.what;
        // The z of a screen point is the distance in front of the camera, so the 100 checked below
        // is the plane distance, alongside the centre pixel.
        Vector3 screenOfCentre = camera.WorldToScreenPoint(canvas.GetTransform().Position());
        EXPECT_THAT(screenOfCentre, IsWithin(Vector3{667, 375, 100}, 0.05f)) << c.what;
        EXPECT_THAT(canvas.GetTransform().Rotation() * Vector3::forward,
                    NearVec3(cameraObject->GetTransform().Rotation() * Vector3::forward))
            << c.what;
        std::array<Vector3, 4> corners;
        corner.GetWorldCorners(corners);
        // The top-right corner lies 20 units in from 1334 x 750, at (1314, 730); the opposite one
        // is a further 100 x 50 in, at (1214, 680).
        EXPECT_THAT(RectTransformUtility::WorldToScreenPoint(&camera, corners[2]), NearPixel({1314, 730})) << c.what;
        EXPECT_THAT(RectTransformUtility::WorldToScreenPoint(&camera, corners[0]), NearPixel({1214, 680})) << c.what;

        // And back: a screen point lands on the rectangle's local point.
        Vector2 local;
        // The point is the middle of the button. Local points are measured from the pivot, here
        // the top-right corner, hence (-50, -25). The assertion stops the test on a miss, when the
        // local point would mean nothing.
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(corner, {1264, 705}, &camera, local));
        EXPECT_THAT(local, IsWithin(Vector2{-50, -25}, 0.05f)) << c.what;
        Destroy(canvas.Owner());
        Destroy(*cameraObject);
        // Destroyed objects go away when a frame runs; without this step the first canvas and
        // camera would still be there for the perspective case.
        StepFrames(1);
    }
}

TEST_F(CanvasTest, ACameraCanvasWithoutACameraWorksAsAnOverlay) {
    Canvas& canvas = MakeCanvas("Canvas", 0, RenderMode::ScreenSpaceCamera);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(canvas.EffectiveRenderMode(), RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas.EventCamera(), nullptr);
    // An overlay's world is the screen in pixels, so the canvas sits at the middle of 1334 x 750.
    EXPECT_THAT(canvas.GetTransform().Position(), NearVec3({667, 375, 0}));
}

TEST_F(CanvasTest, NestedCanvasesBelongToTheirRootUntilTheyAreRemoved) {
    Canvas& root = MakeCanvas("Root");
    RectTransform& panel = MakeRect("Panel", root.GetTransform());
    Ref<Canvas> nested = panel.Owner().AddComponent<Canvas>();
    EXPECT_TRUE(root.IsRootCanvas());
    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_EQ(nested->RootCanvas(), Ref<Canvas>(root));
    EXPECT_FLOAT_EQ(nested->ScaleFactor(), root.ScaleFactor());

    root.Enabled(false);  // a disabled canvas above does not count
    EXPECT_TRUE(nested->IsRootCanvas());
    root.Enabled(true);
    // Destroys the canvas component alone; the panel stays, and its nearest canvas must then be
    // the root again.
    Destroy(Ref<Component>(nested));
    StepFrames(1);
    EXPECT_FALSE(nested);
    EXPECT_EQ(Canvas::Nearest(panel), Ref<Canvas>(root));
    EXPECT_EQ(Canvas::EnabledCanvases().size(), 1u);
}

// Counts the layout passes that reach its canvas.
class PassCounter : public LayoutController {
public:
    int passes = 0;
    // Counted in the horizontal step only, so that a pass, which also has a vertical step, adds
    // one and not two.
    void SetLayoutHorizontal() override { ++passes; }
    void SetLayoutVertical() override {}
    // The counter must not ask for layout itself, or it would cause the passes it is meant to
    // measure.
    bool LayoutInputsChanged() const override { return false; }
    void KeepLayoutInputs() override {}
};

// Runs a change in its Update, once, in the frame it is armed for.
class Changer : public Behaviour {
public:
    std::function<void()> change;

protected:
    void Update() override {
        // The function is moved out before it is called, which leaves the member empty and makes
        // the change run once. The test for empty is needed because calling an empty std::function
        // throws.
        if (change) std::exchange(change, {})();
    }
};

// Two canvases with a list that sizes its labels and an icon each; frames run with the event system, as the game
// runs them.
class CanvasLayoutTest : public UiFixture {
protected:
    // Plain pointers into the scene, which own nothing; they are good only while the objects they
    // point to exist.
    struct Page {
        Canvas* canvas = nullptr;
        PassCounter* counter = nullptr;
        RectTransform* box = nullptr;
        VerticalLayoutGroup* list = nullptr;
        Text* label = nullptr;
        Image* icon = nullptr;
        ContentSizeFitter* fitter = nullptr;
    };

    CanvasLayoutTest() {
        for (int i = 0; i < 2; ++i) {
            Page& page = pages[i];
            page.canvas = &MakeCanvas("Canvas" + std::to_string(i), i);
            page.counter = page.canvas->Owner().AddComponent<PassCounter>().Get();
            Transform& root = page.canvas->GetTransform();
            page.box = &MakeRect("Box", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {100, 100});
            RectTransform& list = MakeRect("List", root, {0, 1}, {0, 1}, {200, -200}, {300, 0});
            page.list = list.Owner().AddComponent<VerticalLayoutGroup>().Get();
            // The list sets its labels' heights and the fitter below sets the list's own height
            // from them, so a change to a label's text or font has to travel up through both.
            page.list->childControlHeight = true;
            page.list->childForceExpandHeight = false;
            page.fitter = list.Owner().AddComponent<ContentSizeFitter>().Get();
            page.fitter->verticalFit = FitMode::PreferredSize;
            page.label = MakeRect("Label", list).Owner().AddComponent<Text>().Get();
            page.label->text = "Coins";
            page.label->fontSize = 20;
            page.icon = &MakeImage("Icon", list);
        }
        changer = SceneObject::Create("Changer")->AddComponent<Changer>().Get();
        MakeEventSystem();
        // Lets the layout caused by the setup finish, so that the tests start from counts that no
        // longer move.
        StepFrames(2);
    }
    std::array<int, 2> Passes() const { return {pages[0].counter->passes, pages[1].counter->passes}; }

    std::array<Page, 2> pages;
    Changer* changer = nullptr;
};

TEST_F(CanvasLayoutTest, AFrameWithoutChangesLaysNothingOutAndAChangeLaysOutItsCanvasOnce) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>("Image/Test", 64, 48);
    sprite->rect = Rect(0, 0, 64, 48);
    struct Case {
        const char* change;
        std::function<void(Page&)> apply;
        bool everyCanvas;  // a change of the hierarchy's structure or of the screen lays out every canvas
    };
    // The changes add up, since the pages are not reset between cases. Order therefore matters:
    // the icon gets its sprite before it is deactivated, and the screen size, which shifts
    // everything, comes last.
    const Case cases[] = {
        {"text", [](Page& p) { p.label->text = "Coins and gems"; }, false},
        {"font size", [](Page& p) { p.label->fontSize = 30; }, false},
        {"rectangle size", [](Page& p) { p.box->SizeDelta({50, 50}); }, false},
        {"plain transform move", [](Page& p) { p.box->LocalPosition({5, 6, 0}); }, false},
        {"layout group spacing", [](Page& p) { p.list->spacing = 7; }, false},
        {"size fitter mode", [](Page& p) { p.fitter->horizontalFit = FitMode::PreferredSize; }, false},
        {"image sprite", [&sprite](Page& p) { p.icon->sprite = sprite; }, false},
        {"object deactivated", [](Page& p) { p.icon->Owner().SetActive(false); }, true},
        {"object made",
         [](Page& p) { SceneObject::CreateWith<RectTransform>("New", Ref<Transform>(p.list->GetTransform())); }, true},
        {"screen size", [](Page&) { UiScreen::SetSize(1600, 900); }, true},
    };
    // Proves the quiet state first; if idle frames laid things out, the exact counts below would
    // say nothing about the changes.
    std::array<int, 2> before = Passes();
    StepFrames(3);
    EXPECT_EQ(Passes(), before) << "frames without a change";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        before = Passes();
        // Armed here and run by the Changer's Update inside the next frame, as game code would do
        // it. The captured references hold because StepFrames runs the function before this
        // iteration ends.
        changer->change = [&] { c.apply(pages[0]); };
        StepFrames(1);
        // Exactly one more: zero would mean the change went unnoticed, two that the layout's own
        // results set off another pass.
        EXPECT_EQ(Passes()[0], before[0] + 1);
        EXPECT_EQ(Passes()[1], before[1] + (c.everyCanvas ? 1 : 0));
        // What the layout did settles it: the frames after it lay nothing out again.
        before = Passes();
        StepFrames(2);
        EXPECT_EQ(Passes(), before);
    }
}

TEST_F(CanvasLayoutTest, ATextChangedInAnUpdateShowsItsNewSizeToARaycastInTheNextFrame) {
    // A label sized by its own fitter, growing to the right from its left edge.
    Transform& root = pages[1].canvas->GetTransform();
    // Anchored at the left edge and half the height, with the pivot on its left side, the label
    // starts at x = 100, y = 375 and grows to the right only. It is on the second canvas, whose
    // higher sorting order keeps the first page from covering it.
    RectTransform& rect = MakeRect("Grows", root, {0, 0.5f}, {0, 0.5f}, {100, 0}, {10, 40});
    rect.Pivot({0, 0.5f});
    Text& text = *rect.Owner().AddComponent<Text>();
    text.fontSize = 20;
    text.text = "ab";
    rect.Owner().AddComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
    StepFrames(1);
    const float shortWidth = rect.Rect().width;
    // The canvas units are screen pixels at this screen size; a point right of the short text, inside the long one.
    const Vector2 point{100 + shortWidth + 30, 375};
    EventSystem& events = *EventSystem::Current();
    // The control: before the change the point must miss the label, or the hit at the end would
    // prove nothing.
    EXPECT_NE(events.Raycast(point).gameObject, Ref<SceneObject>(rect.Owner()));

    changer->change = [&] { text.text = "abcdefghijkl"; };
    StepFrames(1);
    // Laid out in the frame of the change, as the text's size says.
    EXPECT_NEAR(rect.Rect().width, text.PreferredSize().x, 1e-3);
    // Makes sure the longer text really reaches past the tapped point, whatever widths the font
    // gives.
    EXPECT_GT(rect.Rect().width, shortWidth + 30);
    // A tap queued now is raycast in the next frame's event handling, against that layout.
    events.PointerDown(point);
    events.PointerUp(point);
    StepFrames(1);
    ASSERT_NE(events.PointerData(0), nullptr);
    // The raycast stored at the press shows what the queued tap hit during the frame; the fresh
    // raycast below could pass even if that one had used the old layout.
    EXPECT_EQ(events.PointerData(0)->pointerPressRaycast.gameObject, Ref<SceneObject>(rect.Owner()));
    EXPECT_EQ(events.Raycast(point).gameObject, Ref<SceneObject>(rect.Owner()));
}

}  // namespace
}  // namespace engine::testing
