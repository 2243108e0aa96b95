/*
 * Checks which buffs put an icon on a role's buff panel, how the icons are pooled, and how their
 * fill follows the buff's duration. The tests build a role with its panel through FromTemplate,
 * change buffs on the role with SetBuff and SetBuffOff, and read the outcome on the panel: the
 * shown kinds with Icons, the number of icon objects with IconObjects, one icon with IconOf. Since
 * the change is made on the role and read on the panel, the link between the two is tested as
 * well.
 */
#include "tests/game/stage/hud/HudFixture.h"
#include "game/stage/buff/BuffBase.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Enum.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

using Buff::Type;
using Kinds = std::vector<std::string>;

class BuffPanelTest : public HudFixture {
protected:
    // The shown icon of a kind; none when that kind shows none.
    static Ref<BuffItem> IconOf(const Shown& s, Type type) {
        // Info is null for a kind with no icon showing. That becomes an empty Ref here, so callers
        // can test the result as a bool before they use it.
        const BuffPanel::BuffInfo* info = s.buffs().Info(type);
        return info ? info->item : Ref<BuffItem>();
    }
};

TEST_F(BuffPanelTest, OnlyFiveKindsShowAnIconWithTheirPictureUntilTheyEnd) {
    struct Row {
        Type type;
        Lineup side;
        bool icon;
    };
    const Row rows[] = {
        {Type::Rushing, Lineup::Escaper, true},  {Type::HighJump, Lineup::Escaper, true},
        {Type::Traped, Lineup::Escaper, true},   {Type::Dress, Lineup::Escaper, false},
        {Type::Dizzy, Lineup::Escaper, true},    {Type::Crawl, Lineup::Escaper, false},
        {Type::CDCrawl, Lineup::Escaper, false}, {Type::Kneel, Lineup::Hunter, true},
        {Type::BeDrag, Lineup::Escaper, false},  {Type::MiniCure, Lineup::Escaper, false},
        {Type::Drive, Lineup::Escaper, false},   {Type::BeLoad, Lineup::Escaper, false},
    };
    // Ties the table to the run's own list: a kind added to types() fails here until it has a row
    // that says whether it shows an icon.
    ASSERT_EQ(std::size(rows), Buff::Base::types().size()) << "a row for every kind of the run";
    // Made once, before the loop, because its role is the argument given to BeDrag and BeLoad. It
    // stands 20 units from the role under test.
    Shown other = FromTemplate(Lineup::Hunter, true, 1, {0, 0, 10});
    Ref<engine::SceneObject> disguise = engine::SceneObject::Create("Disguise");
    for (const Row& row : rows) {
        const std::string kind = engine::EnumName(row.type);
        SCOPED_TRACE(kind);
        // Each row gets a new role, destroyed at the end of the pass, so a buff of one row cannot
        // exclude or hide one of the next.
        Shown s = FromTemplate(row.side, true, 0, {0, 0, -10});
        ASSERT_TRUE(s.panel);
        engine::Box arg;
        if (row.type == Type::Dress) arg = disguise;
        if (row.type == Type::BeDrag || row.type == Type::BeLoad) arg = other.role;
        ASSERT_TRUE(s.role->SetBuff(row.type, arg));
        StepFrames(1);
        EXPECT_EQ(Icons(s), row.icon ? Kinds{kind} : Kinds{});
        if (row.icon) {
            Ref<BuffItem> item = IconOf(s, row.type);
            ASSERT_TRUE(item);
            ASSERT_TRUE(item->icon->sprite) << "Image/Stage/BuffIcon/" << kind;
            EXPECT_EQ(item->icon->sprite->path, "Image/Stage/BuffIcon/" + kind);
            EXPECT_TRUE(item->icon->sprite->texture) << "a picture that is there";
        }
        s.role->SetBuffOff(row.type);
        StepFrames(1);
        EXPECT_EQ(Icons(s), Kinds{}) << "gone with its buff";
        if (row.icon) EXPECT_FALSE(IconOf(s, row.type));
        engine::Destroy(Ref<engine::SceneObject>(s.role->Owner()));
        StepFrames(1);
    }
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(BuffPanelTest, IconsComeFromThePoolNewestLastAndGoBackWhenTheirBuffEnds) {
    Shown s = FromTemplate(Lineup::Escaper);
    ASSERT_TRUE(s.panel);
    // The template is counted but not lent out: two buffs give 1 + 2 = 3 objects, and the count
    // then stays at 3 because ended icons are used again.
    ASSERT_EQ(IconObjects(s), 1u) << "only the template before any buff";
    s.role->SetBuff(Type::HighJump);
    s.role->SetBuff(Type::Rushing);
    StepFrames(1);
    EXPECT_EQ(Icons(s), (Kinds{"HighJump", "Rushing"})) << "in the order the buffs came, not the kinds' order";
    EXPECT_EQ(IconObjects(s), 3u);
    const Ref<BuffItem> first = IconOf(s, Type::HighJump);

    // No frame is stepped from here on, so the checks pass only if the panel updates within
    // SetBuff and SetBuffOff themselves.
    s.role->SetBuffOff(Type::HighJump);
    EXPECT_EQ(Icons(s), (Kinds{"Rushing"}));
    EXPECT_FALSE(first->Owner().ActiveSelf()) << "back in the pool, hidden";
    EXPECT_EQ(first->GetTransform().Parent(), Ref<engine::Transform>(s.buffs().GetTransform()));

    s.role->SetBuff(Type::HighJump);
    EXPECT_EQ(Icons(s), (Kinds{"Rushing", "HighJump"})) << "a returning buff comes last";
    EXPECT_EQ(IconOf(s, Type::HighJump), first) << "the icon that came back last is lent again";
    EXPECT_EQ(IconObjects(s), 3u);

    // A trap ends both (they are excluded by it); its icon reuses one of theirs. A daze stays beside it.
    s.role->SetBuff(Type::Traped);
    EXPECT_EQ(Icons(s), (Kinds{"Traped"}));
    // The trap took one of the two returned icons and the daze takes the other, so the count below
    // is still 3.
    s.role->SetBuff(Type::Dizzy);
    EXPECT_EQ(Icons(s), (Kinds{"Traped", "Dizzy"}));
    EXPECT_EQ(IconObjects(s), 3u);
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(BuffPanelTest, TheFillEmptiesOverTheDurationAndAReapplicationRefillsTheOneIcon) {
    Shown s = FromTemplate(Lineup::Escaper);
    ASSERT_TRUE(s.panel);
    s.role->SetBuff(Type::HighJump);  // 10 s
    StepFrames(1);
    Ref<BuffItem> item = IconOf(s, Type::HighJump);
    ASSERT_TRUE(item);
    EXPECT_FLOAT_EQ(item->totle, 10);
    EXPECT_NEAR(item->pcsImg->fillAmount, 1, 0.01f);
    // Five of the ten seconds are left, so the fill is 5 / 10 = 0.5. The tolerances leave room for
    // the frame already stepped.
    AdvanceSeconds(5);
    EXPECT_NEAR(item->pcsImg->fillAmount, 0.5f, 0.01f);
    EXPECT_NEAR(item->cur, 5, 0.05f);

    s.role->SetBuff(Type::HighJump);  // restarts the duration
    EXPECT_FLOAT_EQ(item->pcsImg->fillAmount, 1);
    EXPECT_FLOAT_EQ(item->cur, 10);
    EXPECT_EQ(Icons(s), (Kinds{"HighJump"})) << "still one icon";

    // This is 14.5 s after the first SetBuff, past its 10 s, so the icon remains only because the
    // second call restarted the time. The next 0.6 s makes 10.1 s from the restart and ends it.
    AdvanceSeconds(9.5);
    EXPECT_EQ(Icons(s), (Kinds{"HighJump"}));
    AdvanceSeconds(0.6);
    EXPECT_FALSE(s.role->buffs->IsActive(Type::HighJump));
    EXPECT_EQ(Icons(s), Kinds{}) << "gone at the end of the buff";
    EXPECT_FALSE(IconOf(s, Type::HighJump));
    // The Ref can still be read because an ended icon is pooled, not destroyed.
    EXPECT_FALSE(item->buff()) << "the icon follows nothing in the pool";
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
