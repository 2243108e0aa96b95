/*
 * Checks Util::RT::Set, which writes the anchors, position, size and pivot of a RectTransform in
 * one call. Set is handed the RectTransform itself, a scene object or another component, and the
 * first test expects the same layout from all three forms. The second test expects MissingObject
 * when the handle is empty or the object carries no RectTransform.
 */
#include "framework/core/util/UtilRT.h"

#include "tests/support/EngineFixture.h"
#include "engine/base/Failure.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

using engine::RectTransform;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;

class UtilRTTest : public engine::testing::EngineFixture {};

// The ten expected numbers all differ, so two arguments swapped in a Set overload show up here.
void ExpectLayout(const RectTransform& rt) {
    EXPECT_EQ(rt.AnchorMin(), Vector2(0.1f, 0.2f));
    EXPECT_EQ(rt.AnchorMax(), Vector2(0.9f, 0.8f));
    EXPECT_EQ(rt.AnchoredPosition(), Vector2(5, -6));
    EXPECT_EQ(rt.SizeDelta(), Vector2(-20, 40));
    EXPECT_EQ(rt.Pivot(), Vector2(0, 1));
}

TEST_F(UtilRTTest, EveryFormLaysOutTheRectTransformOfItsObject) {
    Ref<SceneObject> parent = SceneObject::CreateWith<RectTransform>("Panel");
    // The children's Rect() is worked out from this size, so it has to be set for the 140 by 100
    // check at the end.
    parent->GetComponent<RectTransform>()->SizeDelta({200, 100});
    Ref<SceneObject> a = SceneObject::CreateWith<RectTransform>("A", parent->GetComponent<RectTransform>());
    Ref<SceneObject> b = SceneObject::CreateWith<RectTransform>("B", parent->GetComponent<RectTransform>());
    Ref<SceneObject> c = SceneObject::CreateWith<RectTransform>("C", parent->GetComponent<RectTransform>());
    Ref<engine::Image> image = c->AddComponent<engine::Image>();

    Util::RT::Set(a->GetComponent<RectTransform>(), 0.1f, 0.2f, 0.9f, 0.8f, 5, -6, -20, 40, 0, 1);
    Util::RT::Set(b, 0.1f, 0.2f, 0.9f, 0.8f, 5, -6, -20, 40, 0, 1);
    // The cast picks the component form; the image sits on c, so the layout has to land on c's
    // RectTransform.
    Util::RT::Set(Ref<engine::Component>(image), 0.1f, 0.2f, 0.9f, 0.8f, 5, -6, -20, 40, 0, 1);
    for (const Ref<SceneObject>& o : {a, b, c}) ExpectLayout(*o->GetComponent<RectTransform>());
    // 80% of 200 less 20 wide, 60% of 100 plus 40 high.
    EXPECT_FLOAT_EQ(a->GetComponent<RectTransform>()->Rect().width, 140);
    EXPECT_FLOAT_EQ(a->GetComponent<RectTransform>()->Rect().height, 100);
}

TEST_F(UtilRTTest, NoneOrAnObjectWithoutRectTransformFails) {
    Ref<SceneObject> plain = SceneObject::Create("Plain");
    EXPECT_THROW(Util::RT::Set(plain, 0, 0, 1, 1, 0, 0, 0, 0, 0.5f, 0.5f), engine::MissingObject);
    EXPECT_THROW(Util::RT::Set(Ref<RectTransform>(), 0, 0, 1, 1, 0, 0, 0, 0, 0.5f, 0.5f), engine::MissingObject);
    EXPECT_THROW(Util::RT::Set(Ref<SceneObject>(), 0, 0, 1, 1, 0, 0, 0, 0, 0.5f, 0.5f), engine::MissingObject);
}

}  // namespace
