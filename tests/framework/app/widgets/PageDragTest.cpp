/*
 * Checks a horizontal pager that, when a drag ends, picks the item at the view's centre, announces
 * its index and glides the content until that item is centred. Some tests go through the component
 * with pointer events, others call the drag logic directly. With 100-wide items, item i is centred
 * when the content's x is -(100 * i + 50), which gives the -50 and -250 seen below.
 */
#include "framework/app/widgets/PageDrag.h"

#include "tests/support/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Ref;
using engine::Vector2;
using ::testing::ElementsAre;

// Keeps the announced indices in order, so a repeated or missing announcement shows up.
class Pages : public PageDrag {
public:
    std::vector<int> selected;

protected:
    void OnItemSelect(int index) override { selected.push_back(index); }
};

class PageDragTest : public engine::testing::EngineFixture {
protected:
    // A 400-wide parent; content anchored at its centre, pivot x 0, holding items 100 wide.
    Ref<engine::RectTransform> Content(int items) {
        auto parent = engine::SceneObject::CreateWith<engine::RectTransform>("view");
        RectOf(parent).Place({0, 0}, {0, 0}, {200, 100}, {400, 200});
        auto content = engine::SceneObject::CreateWith<engine::RectTransform>(
            "content", Ref<engine::Transform>(parent->GetTransform()));
        engine::RectTransform& c = RectOf(content);
        c.Pivot({0, 0.5f});
        // At x 0 the content's left edge lies on the view's centre, so a negative x is the
        // distance from that edge to the centre.
        c.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100.0f * items, 200});
        for (int i = 0; i < items; ++i) {
            auto item = engine::SceneObject::CreateWith<engine::RectTransform>(
                "item", Ref<engine::Transform>(content->GetTransform()));
            RectOf(item).Pivot({0, 0.5f});
            RectOf(item).Place({0, 0.5f}, {0, 0.5f}, {100.0f * i, 0}, {100, 200});
        }
        return Ref<engine::RectTransform>(c);
    }
    static engine::RectTransform& RectOf(const Ref<engine::SceneObject>& o) {
        // Valid only for objects created with a RectTransform, as those in Content are; the cast
        // itself checks nothing.
        return static_cast<engine::RectTransform&>(o->GetTransform());
    }
    Ref<Pages> MakePages(const Ref<engine::RectTransform>& content) {
        auto holder = engine::SceneObject::Create("pages");
        // Held inactive while target is assigned, so that activation finds the component already
        // pointing at its content.
        holder->SetActive(false);
        Ref<Pages> p = holder->AddComponent<Pages>();
        p->target = content;
        holder->SetActive(true);
        return p;
    }
    void Drag(Pages& p, float dx, float dy = 0) {
        engine::PointerEventData e;
        // The delta is set only after the drag has begun, so the whole distance arrives through
        // OnDrag.
        p.OnBeginDrag(e);
        e.delta = {dx, dy};
        p.OnDrag(e);
        p.OnEndDrag(e);
    }
};

TEST_F(PageDragTest, EndingADragGlidesToTheItemUnderTheCentre) {
    auto content = Content(3);
    Ref<Pages> p = MakePages(content);
    p->Init();  // curIndex -1: the first item, centred at once
    EXPECT_THAT(p->selected, ElementsAre(0));
    EXPECT_NEAR(content->AnchoredPosition().x, -50, 1e-3f);

    // From -50 the drag leads to -250; 250 / 100 truncates to 2, and item 2's own centre is at
    // 250, so nothing is left to glide.
    Drag(*p, -200, 80);  // d = 250: item 2, already centred; the vertical part ignored
    EXPECT_THAT(p->selected, ElementsAre(0, 2));
    EXPECT_EQ(content->AnchoredPosition().y, 0);
    EXPECT_NEAR(content->AnchoredPosition().x, -250, 1e-3f);
    AdvanceSeconds(0.3);
    EXPECT_NEAR(content->AnchoredPosition().x, -250, 1e-3f);

    // Puts the content at -250 + 1000 = 750, far right of the centre; the index is held at 0 and
    // the glide returns to -50.
    Drag(*p, 1000);  // past the first item: item 0
    AdvanceSeconds(0.3);
    EXPECT_THAT(p->selected, ElementsAre(0, 2, 0));
    EXPECT_NEAR(content->AnchoredPosition().x, -50, 1e-3f);
}

TEST_F(PageDragTest, JumpsClampTheIndexAndADragStopsAGlide) {
    auto content = Content(3);
    PageDragtorH dv(content, 0.2f);
    std::vector<int> told;
    engine::Delegate<void(int)> note = [&told](int i) { told.push_back(i); };
    dv.onItemSelect += note;
    dv.Update();
    EXPECT_EQ(dv.itemEdge, 100);
    // With three items 7 is held to 2, and the content is there without any frame passing.
    dv.QuickMoveTo(7);
    EXPECT_NEAR(content->AnchoredPosition().x, -250, 1e-3f);
    // Heads for -50, but only three frames pass before the drag interrupts it.
    dv.MoveTo(0);
    StepFrames(3);
    float during = content->AnchoredPosition().x;
    dv.OnBeginDrag({10, 0});  // stops the glide where it stands, then drags
    StepFrames(20);
    EXPECT_NEAR(content->AnchoredPosition().x, during + 10, 1e-3f);
    // The 0 is announced although its glide never arrived.
    EXPECT_THAT(told, ElementsAre(2, 0));
}

TEST_F(PageDragTest, WithoutItemsNothingMovesOrIsAnnounced) {
    auto content = Content(0);
    Ref<Pages> p = MakePages(content);
    p->Init();
    Drag(*p, -30);
    AdvanceSeconds(0.3);
    EXPECT_TRUE(p->selected.empty());
    // The drag still moves the content from 0 to -30; with no item to centre it stays there.
    EXPECT_NEAR(content->AnchoredPosition().x, -30, 1e-3f);
}

TEST_F(PageDragTest, ItemsOfNoWidthGiveNoIndexAndNoMove) {
    auto content = Content(2);
    // Takes away the width only, which leaves an item edge of 0 and so nothing to divide the
    // distance by.
    for (std::size_t i = 0; i < content->ChildCount(); ++i)
        static_cast<engine::RectTransform&>(*content->Child(i)).SizeDelta({0, 200});
    PageDragtorH dv(content, 0.2f);
    dv.Update();
    EXPECT_EQ(dv.itemEdge, 0);
    dv.OnDrag({40, 0});
    dv.OnEndDrag();
    AdvanceSeconds(0.3);
    EXPECT_NEAR(content->AnchoredPosition().x, 40, 1e-3f);
}

}  // namespace
