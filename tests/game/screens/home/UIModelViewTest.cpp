/*
 * Checks the views that show a 3D model inside the UI, either drawn into a texture that a raw
 * image displays or drawn straight to a rectangle of the screen. The fixture boots the game before
 * a test body runs, and the helpers build a raw image, walk a tree for its layer and project a
 * model into a camera's view. Tests that construct a view themselves end with Free, while the
 * scene component's view must go away with its object. Destruction shows after frames have passed,
 * so those checks step frames first.
 */
#include "game/screens/home/UIModelView.h"

#include "tests/game/support/GameFixture.h"
#include "game/screens/home/UITextureShow.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace Orvane::testing {
namespace {

using engine::Ref;
using UI::UIModelView;
using UI::ViewMode;

constexpr const char* kEscaper = "Prefab/Home/Role/Skin/E1001/default";
constexpr const char* kHunter = "Prefab/Home/Role/Skin/H1001/1002";

class UIModelViewTest : public GameFixture {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs against a game that did
    // not boot.
    void SetUp() override { ASSERT_TRUE(Boot()); }

    // Returns the component, not the object; callers that need the object reach it through
    // Owner().
    static Ref<engine::RawImage> NewRawImage(const char* name) {
        Ref<engine::SceneObject> obj = engine::SceneObject::CreateWith<engine::RectTransform>(name);
        return obj->AddComponent<engine::RawImage>();
    }
    // Every object of the tree on layer.
    static bool AllOn(engine::Transform& t, int layer) {
        // Checks the object itself before its children, so one object on another layer anywhere
        // below fails the whole tree.
        if (t.Owner().Layer() != layer) return false;
        for (std::size_t i = 0; i < t.ChildCount(); ++i)
            if (!AllOn(*t.Child(i), layer)) return false;
        return true;
    }
    // The model's position lies inside the camera's view.
    static bool Sees(const UIModelView& view, const Ref<engine::SceneObject>& model) {
        const engine::Vector3 v = view.ViewCamera()->WorldToViewportPoint(model->GetTransform().Position());
        // Viewport coordinates run from 0 to 1 across the picture, and z is the depth in front of
        // the camera. Without the z test a point behind the camera could still project into that
        // range. The test covers the model's position, not its full extent.
        return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
    }
};

// Two views stand 200 units apart under the root: each camera draws the layer of the views only, into its own
// texture, and its model is in its view while the other's is not.
TEST_F(UIModelViewTest, TwoViewsSeeOnlyTheirOwnModels) {
    Ref<engine::RawImage> ri1 = NewRawImage("A"), ri2 = NewRawImage("B");
    UIModelView a(ri1, ViewMode::RenderBufferMode, 256, 128);
    UIModelView b(ri2, ViewMode::RenderBufferMode, 256, 256);
    // The ids are compared with each other and not with fixed numbers, so views made earlier in
    // the same process do not matter.
    EXPECT_EQ(b.InstanceId(), a.InstanceId() + 1);
    // The numbers after the path are the scale, the distance from the camera and the turn about y
    // in degrees, as the checks at the end of this test confirm.
    a.SetModel(kEscaper, 1.5f, 5, 180);
    b.SetModel(kHunter, 1.5f, 5, 180);
    ASSERT_TRUE(a.Model());
    ASSERT_TRUE(b.Model());

    const int layer = UIModelView::ExhibitionLayer();
    // Must hold before the loop, because shifting 1 by a negative layer is undefined.
    ASSERT_GE(layer, 0);
    for (const UIModelView* v : {&a, &b}) {
        EXPECT_EQ(v->CameraObject()->GetTransform().Parent(), UIModelView::ModelViewRoot());
        // Equality, not a bit test: a mask with any further layer in it would fail.
        EXPECT_EQ(v->ViewCamera()->cullingMask, 1 << layer);
        // Alpha 0 keeps the part of the texture that the model does not cover transparent.
        EXPECT_EQ(v->ViewCamera()->backgroundColor, engine::Color(0, 0, 0, 0));
        EXPECT_FALSE(v->ViewCamera()->orthographic);
        EXPECT_FLOAT_EQ(v->ViewCamera()->fieldOfView, 30);
        EXPECT_TRUE(AllOn(v->CameraObject()->GetTransform(), layer));
        EXPECT_EQ(v->ViewCamera()->TargetTexture(), v->RenderTarget());
        EXPECT_EQ(v->RenderTarget()->DepthBits(), 16);
    }
    EXPECT_EQ(a.RenderTarget()->Width(), 256);
    EXPECT_EQ(a.RenderTarget()->Height(), 128);
    EXPECT_EQ(ri1->texture, a.RenderTarget());
    EXPECT_EQ(ri2->texture, b.RenderTarget());
    EXPECT_FLOAT_EQ(b.CameraObject()->GetTransform().Position().x - a.CameraObject()->GetTransform().Position().x, 200);
    EXPECT_TRUE(Sees(a, a.Model()));
    EXPECT_TRUE(Sees(b, b.Model()));
    // The other model is about 200 to the side at a depth of 5, far outside a field of view of 30
    // degrees. Both cameras draw the same layer, so this distance is what keeps the models apart.
    EXPECT_FALSE(Sees(a, b.Model()));
    EXPECT_FALSE(Sees(b, a.Model()));
    // 5 in front of the camera, lowered by half its height, turned to face the camera.
    const engine::Vector3 at = a.Model()->GetTransform().LocalPosition();
    // Half of 1.5, downwards: -1.5 / 2 = -0.75.
    EXPECT_FLOAT_EQ(at.y, -0.75f);
    EXPECT_FLOAT_EQ(at.z, 5);
    EXPECT_NEAR(a.Model()->GetTransform().LocalEulerAngles().y, 180, 0.01);
    EXPECT_FLOAT_EQ(a.Model()->GetTransform().LocalScale().x, 1.5f);
    a.Free();
    b.Free();
}

// Setting the path shown again keeps the model as it is (no reload, no new turn); another path replaces it.
TEST_F(UIModelViewTest, TheSamePathKeepsTheModelAnotherReplacesIt) {
    UIModelView view(NewRawImage("A"), ViewMode::RenderBufferMode, 128, 128);
    view.SetModel(kEscaper, 1.5f, 5, 180);
    Ref<engine::SceneObject> first = view.Model();
    ASSERT_TRUE(first);
    // A turn of 90 and the different numbers in the next call make a reload visible: had that call
    // been applied, the angle would be 0 and the distance 8 instead of 90 and 5.
    view.SetModelRotate(0, 90, 0);
    view.SetModel(kEscaper, 3, 8, 0);
    EXPECT_EQ(view.Model(), first);
    EXPECT_NEAR(first->GetTransform().LocalEulerAngles().y, 90, 0.01);
    EXPECT_FLOAT_EQ(first->GetTransform().LocalPosition().z, 5);

    view.SetModel(kHunter, 1.5f, 5, 180);
    ASSERT_TRUE(view.Model());
    EXPECT_NE(view.Model(), first);
    EXPECT_EQ(view.ModelPath(), kHunter);
    StepFrames(1);
    // The test still holds this reference, but a Ref tests false once its object is destroyed,
    // which has happened by the end of the frame stepped above.
    EXPECT_FALSE(first);

    // A path that loads nothing leaves no model and no path, with an error; the next show loads again.
    log.Clear();
    view.SetModel("Prefab/Home/Role/Skin/E1001/nothing", 1.5f, 5, 180);
    EXPECT_FALSE(view.Model());
    EXPECT_TRUE(view.ModelPath().empty());
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
    // This is the path shown before the failed load. It loads again because the failure cleared
    // the stored path; had the old path stayed, the call would count as a repeat and leave the
    // view empty.
    view.SetModel(kHunter, 1.5f, 5, 180);
    EXPECT_TRUE(view.Model());
    view.Free();
}

// A rectangle given from the top of the screen draws at the top of the screen.
TEST_F(UIModelViewTest, AViewPortRectangleAtTheTopDrawsAtTheTop) {
    UIModelView view(NewRawImage("A"), ViewMode::ViewPortMode, 64, 64);
    // The 64 by 64 size given above creates no texture in this mode.
    EXPECT_FALSE(view.RenderTarget());
    view.SetScreenRect(engine::Rect(100, 0, 300, 200));
    const int screenHeight = view.ViewCamera()->TargetHeight();
    // The rectangle is 200 high, so a lower target could not hold it and the flipped y below would
    // not be positive.
    ASSERT_GT(screenHeight, 200);
    const engine::Rect pixels = view.ViewCamera()->PixelRect();
    EXPECT_FLOAT_EQ(pixels.x, 100);
    // The given rectangle measures y from the top, the camera's pixel rectangle from the bottom.
    // With a target 1080 high, y 0 and height 200 become 1080 - 0 - 200 = 880.
    EXPECT_FLOAT_EQ(pixels.y, static_cast<float>(screenHeight - 200));
    EXPECT_FLOAT_EQ(pixels.width, 300);
    EXPECT_FLOAT_EQ(pixels.height, 200);
    EXPECT_FALSE(view.ViewCamera()->TargetTexture());
    view.SetCameraIsOrthographic(true, 2, 30);
    EXPECT_TRUE(view.ViewCamera()->orthographic);
    EXPECT_FLOAT_EQ(view.ViewCamera()->orthographicSize, 2);
    view.Free();
}

// The root's layer decides for the whole tree: if it is already right, the children are not
// visited unless the call is forced. In the second case the child therefore stays off the layer
// although its root is on it.
TEST_F(UIModelViewTest, ChangeLayerLeavesAnObjectOnTheLayerUnlessForced) {
    struct Case {
        bool rootOnLayer;
        bool force;
        bool childMoved;
    };
    const Case cases[] = {{false, false, true}, {true, false, false}, {true, true, true}};
    const int layer = UIModelView::ExhibitionLayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rootOnLayer << c.force);
        Ref<engine::SceneObject> root = engine::SceneObject::Create("root");
        Ref<engine::SceneObject> child =
            engine::SceneObject::Create("child", Ref<engine::Transform>(root->GetTransform()));
        Ref<engine::SceneObject> off =
            engine::SceneObject::Create("off", Ref<engine::Transform>(child->GetTransform()));
        // An inactive object two levels down must follow the same rule as its active parent, so
        // the walk may not skip inactive objects.
        off->SetActive(false);
        if (c.rootOnLayer) root->Layer(layer);
        UIModelView::ChangeLayer(Ref<engine::Transform>(root->GetTransform()), layer, c.force);
        EXPECT_EQ(root->Layer(), layer);
        EXPECT_EQ(child->Layer() == layer, c.childMoved);
        EXPECT_EQ(off->Layer() == layer, c.childMoved);
        engine::Destroy(root);
    }
    UIModelView::ChangeLayer({}, layer, true);  // no transform: nothing
}

// The scene component: shows a model behind its raw image, hides it, and frees the view with its object.
TEST_F(UIModelViewTest, TheTextureShowComponentShowsHidesAndFrees) {
    Ref<engine::RawImage> ri = NewRawImage("Preview");
    Ref<UI::UITextureShow> show = ri->Owner().AddComponent<UI::UITextureShow>();
    StepFrames(1);
    ASSERT_TRUE(show->mv);
    EXPECT_EQ(show->rawImage, ri);
    show->TextureShow(kHunter);
    ASSERT_TRUE(show->GetModel());
    EXPECT_EQ(ri->texture, show->mv->RenderTarget());
    EXPECT_EQ(show->mv->RenderTarget()->Width(), 512);
    EXPECT_TRUE(show->mv->ViewCamera()->Enabled());
    show->TextureHide();
    EXPECT_FALSE(show->mv->ViewCamera()->Enabled());
    EXPECT_FALSE(show->GetModel()->ActiveSelf());
    // The path is the one already loaded, so showing it again has to reactivate the hidden model
    // and cannot count on a fresh load.
    show->TextureShow(kHunter);
    EXPECT_TRUE(show->GetModel()->ActiveSelf());

    // Both references are taken before the destruction, since the component that leads to them
    // goes away with its object.
    Ref<engine::SceneObject> camera = show->mv->CameraObject();
    Ref<engine::SceneObject> model = show->GetModel();
    engine::Destroy(Ref<engine::SceneObject>(ri->Owner()));
    // The teardown takes two frames: after the first the camera object still exists but is
    // inactive, and after the second the camera object and the model are gone.
    StepFrames(1);
    EXPECT_FALSE(camera->ActiveSelf()) << "draws no more from the frame of the destruction on";
    StepFrames(1);
    EXPECT_FALSE(camera);
    EXPECT_FALSE(model);
}

}  // namespace
}  // namespace Orvane::testing
