/*
 * Follows a coin box from the first read to its removal: an escaper in range stands still for 3 s,
 * the box opens and stops being readable, and about 2 s later it is gone. MakeBox() wires range,
 * panel, lid and optional clip by hand, and the tests drive the read through Stand() and stepped
 * frames. The other tests cover a hunter, who is not admitted, and a box destroyed between opening
 * and removal.
 */
#include "game/stage/objects/CoinBox.h"

#include "tests/game/stage/support/ItemsFixture.h"
#include "engine/anim/Animation.h"

#include <gtest/gtest.h>

namespace Orvane::PlayStage::testing {
namespace {

class CoinBoxTest : public ItemsFixture {
protected:
    // Holds what the tests need to look at afterwards; anm stays empty for a box without a clip.
    struct BoxParts : PanelParts {
        Ref<CoinBox> box;
        Ref<engine::Animation> anm;
        Ref<engine::Transform> lid;
    };
    // A coin box as its template makes it: a read range r 1.3, and with withAnime a clip "Open" of 2 s that
    // turns the lid.
    BoxParts MakeBox(Vector3 at, bool withAnime) {
        BoxParts p;
        Ref<engine::SceneObject> go = engine::SceneObject::Create("CoinBox");
        // Switched off while it is put together and on again at the end, so the box does not wake
        // before its range, panel and clip name are set.
        go->SetActive(false);
        go->GetTransform().Position(at);
        Ref<engine::SphereCollider> range = go->AddComponent<engine::SphereCollider>();
        range->isTrigger = true;
        range->radius = 1.3f;
        Ref<ReadablePanel> panel = AddPanel<ReadablePanel>(go, p);
        p.lid = Ref<engine::Transform>(
            engine::SceneObject::Create("Lid", Ref<engine::Transform>(go->GetTransform()))->GetTransform());
        if (withAnime) {
            p.anm = go->AddComponent<engine::Animation>();
            p.anm->clips.push_back({.name = "Open", .length = 2, .target = p.lid, .localEuler = {-110, 0, 0}});
        }
        p.box = go->AddComponent<CoinBox>();
        p.box->readCld = range;
        p.box->panel = panel;
        p.box->anm = p.anm;
        p.box->openAnimeName = "Open";
        go->SetActive(true);
        return p;
    }
};

TEST_F(CoinBoxTest, AnEscaperOpensItInThreeSecondsAndItGoesAfterItsOpeningTimeWithOrWithoutAClip) {
    for (bool withAnime : {true, false}) {
        SCOPED_TRACE(withAnime ? "with a clip" : "without a clip");
        BoxParts b = MakeBox({withAnime ? -10.0f : 10.0f, 0, 0}, withAnime);
        // 1 unit from the centre of the box, inside the read range of 1.3. The two passes are 20
        // units apart, so neither reaches the other's box.
        Built e = Escaper({withAnime ? -9.0f : 11.0f, 0, 0});
        StepFrames(1);
        ASSERT_TRUE(Lists(*e.role, *b.box));
        const int coin = e.role->model->coin.Value();
        const int hp = Hp(e);
        Stand(e);
        int frames = 0;
        // 200 frames are about 6.7 s, well over the 3 s (90 frames) expected, so a box that never
        // opens fails the assertion below instead of looping forever.
        while (!b.box->isOpened() && frames < 200) {
            StepFrames(1);
            ++frames;
        }
        ASSERT_TRUE(b.box->isOpened());
        EXPECT_NEAR(frames * kFrame, 3, 2 * kFrame + 1e-4);
        EXPECT_FALSE(b.box->readCld->Enabled()) << "read no more";
        EXPECT_FALSE(Lists(*e.role, *b.box)) << "every role in range is let out";
        EXPECT_FALSE(b.readRoot->ActiveSelf());
        if (withAnime) EXPECT_TRUE(b.anm->IsPlaying("Open"));
        AdvanceSeconds(1.9);
        ASSERT_TRUE(b.box) << "still there while it opens";
        // An even turn would have covered 110 * 1.9 / 2 = 104.5 degrees by now, 5.5 short of the
        // end; the limit of 30 leaves room for an uneven one.
        if (withAnime)
            EXPECT_LT(engine::Quaternion::Angle(b.lid->LocalRotation(), engine::Quaternion::Euler(-110, 0, 0)), 30);
        // Brings the time since opening to 2.1 s, just past the 2 s of opening time, which holds
        // without a clip too.
        AdvanceSeconds(0.2);
        EXPECT_FALSE(b.box) << "gone after openAnimeTime";
        EXPECT_EQ(e.role->model->coin.Value(), coin) << "opening it gives nothing";
        EXPECT_EQ(Hp(e), hp);
    }
    EXPECT_EQ(Failures(), 0u);
}

TEST_F(CoinBoxTest, OnlyEscapersAreAdmitted) {
    BoxParts b = MakeBox({0, 0, 0}, true);
    Built h = Hunter({1, 0, 0});
    StepFrames(1);
    EXPECT_FALSE(Lists(*h.role, *b.box));
    Stand(h);
    // 100 frames are 3.3 s, longer than a full read.
    StepFrames(100);
    EXPECT_FALSE(b.box->isOpened());
    EXPECT_FLOAT_EQ(b.box->process, 0);
}

TEST_F(CoinBoxTest, ABoxDestroyedWhileItOpensClearsItsRemoval) {
    BoxParts b = MakeBox({0, 0, 0}, true);
    Built e = Escaper({1, 0, 0});
    StepFrames(1);
    Stand(e);
    AdvanceSeconds(3.1);
    ASSERT_TRUE(b.box->isOpened());
    // The box opened about 0.1 s ago, so its removal is still pending; the 2.5 s below run past
    // the time it was due.
    engine::Destroy(Ref<engine::SceneObject>(b.box->Owner()));
    StepFrames(1);
    AdvanceSeconds(2.5);
    EXPECT_EQ(Failures(), 0u);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
