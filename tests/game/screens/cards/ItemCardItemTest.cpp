/*
 * Checks what one collection cell draws for a card and what a tap on it does to its neighbour, to
 * the loadout row and to the open item-card panel. The cells and rows are built by hand, and the
 * tests later look their parts up by path, so a renamed part has to change in the builders and in
 * the lookups together. Both tests boot the home first and save the card's numbers before they
 * fill a cell, because the expected values follow from those numbers. Each case destroys its
 * objects and lets a frame pass before the next begins.
 */
#include "game/screens/cards/ItemCardItem.h"

#include "tests/game/screens/support/HomeScreensFixture.h"
#include "game/screens/home/UIFunctionRealization.h"
#include "game/screens/panels/ItemCardPanel.h"
#include "game/shell/model/ItemCardMgr.h"
#include "game/shell/model/ModelItemCard.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvane::testing {
namespace {

using engine::Ref;
using engine::SceneObject;

class ItemCardItemTest : public HomeScreensFixture {
protected:
    // An empty parent leaves the new object without one, which is how the holders of cells and
    // rows are made.
    static Ref<SceneObject> Make(const std::string& name, const Ref<SceneObject>& parent) {
        Ref<SceneObject> o = SceneObject::CreateWith<engine::RectTransform>(name);
        if (parent) o->GetTransform().SetParent(Ref<engine::Transform>(parent->GetTransform()), false);
        return o;
    }
    // Reads the part's own switch, not that of its parents. The path must exist, since the found
    // part is used at once.
    static bool Shown(const Ref<SceneObject>& from, std::string_view path) {
        return from->GetTransform().Find(path)->Owner().ActiveSelf();
    }
    static Ref<UIButton> ButtonAt(const Ref<SceneObject>& from, std::string_view path) {
        return from->GetTransform().Find(path)->Owner().GetComponent<UIButton>();
    }
    // A cell as its template has it: propShow/changeImage (the cell's button) with its lightImage, the icon, the
    // level, the bar with its fill and text, the level-up arrows.
    static Ref<UI::ItemCardItem> Cell(const Ref<SceneObject>& cells, int i) {
        Ref<SceneObject> cell = Make("cell" + std::to_string(i), cells);
        cell->SetActive(false);  // wakes with its references set, as a template's clone does
        Ref<SceneObject> button = Make("changeImage", Make("propShow", cell));
        button->AddComponent<engine::Image>();
        button->AddComponent<UIButton>();
        // Starts unlit, so a light found on later was lit by the tap.
        Make("lightImage", button)->SetActive(false);
        Ref<SceneObject> bar = Make("sliderParent", cell);
        Ref<SceneObject> fill = Make("slider", bar);
        fill->AddComponent<engine::Image>();
        Make("sliderText", fill)->AddComponent<engine::Text>();
        Make("arrowsAni", cell);
        Ref<UI::ItemCardItem> item = cell->AddComponent<UI::ItemCardItem>();
        // Only the button, icon, level text and bar are handed over as references. The light,
        // fill, bar text and arrows exist just as named children, so their names and nesting must
        // stay as built here.
        item->clickBtn = button->GetComponent<UIButton>();
        item->icon = Make("icon", cell)->AddComponent<engine::Image>();
        item->lvText = Make("lvText", cell)->AddComponent<engine::Text>();
        item->sliderParent = bar->AddComponent<engine::Image>();
        cell->SetActive(true);
        return item;
    }
    // A loadout row whose slots are named by their card ids.
    static Ref<SceneObject> Row(const std::vector<std::string>& ids) {
        // The lights in a row start on, unlike a cell's, so the change a tap makes shows at the
        // card's own slot, whose light must go out.
        Ref<SceneObject> row = Make("Row", {});
        for (const std::string& id : ids) {
            Ref<SceneObject> image = Make("changeImage", Make(id, row));
            image->AddComponent<UIButton>();
            Make("lightImage", image);
        }
        return row;
    }
    static std::shared_ptr<Model::ItemCard::Base> Card(const std::string& id) {
        return ItemCard::Mgr::myModelsFromId().at(id);
    }
};

// The cell shows the card's icon, level and fragments against the next level; the arrows show once the fragments
// reach it; a card not collected takes no taps.
TEST_F(ItemCardItemTest, ACellShowsItsCardAndTheLevelUpCue) {
    struct Case {
        const char* id;
        std::int32_t level, fragments;
        bool isUnlock;
        const char* text;
        float fill;
        bool arrows, tappable;
    };
    // The level picks the threshold by position: level 0 reads 50, level 2 reads 160, and level 5,
    // past the end of the list, stays on the last, 320. The fill is the quotient held at 1, so 170
    // / 160 fills 1.0 and not 1.0625, while the text keeps the real numbers.
    const Case cases[] = {
        {"1004", 0, 20, false, "20 / 50", 0.4f, false, false},  // 1004's thresholds: 50, 100, 160, 240, 320
        {"1004", 1, 70, true, "70 / 100", 0.7f, false, true},  {"1004", 1, 100, true, "100 / 100", 1.0f, true, true},
        {"1004", 2, 170, true, "170 / 160", 1.0f, true, true}, {"1004", 5, 400, true, "400 / 320", 1.0f, true, true},
    };
    ASSERT_TRUE(BootHome());
    Ref<SceneObject> cells = Make("Cells", {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UIFunctionRealization::SaveChange_Lv(c.id, c.level);
        UIFunctionRealization::SaveChange_Patch(c.id, c.fragments);
        Ref<UI::ItemCardItem> item = Cell(cells, 0);
        // No panel and no row are given, as this test never taps the cell.
        item->Set(Card(c.id), c.isUnlock, 0, {}, {});
        ASSERT_TRUE(item->icon->sprite);
        EXPECT_EQ(item->icon->sprite->name, c.id);
        EXPECT_EQ(item->lvText->text, std::to_string(c.level) + "级");
        Ref<SceneObject> cell(item->Owner());
        EXPECT_EQ(
            cell->GetTransform().Find("sliderParent/slider/sliderText")->Owner().GetComponent<engine::Text>()->text,
            c.text);
        EXPECT_FLOAT_EQ(
            cell->GetTransform().Find("sliderParent/slider")->Owner().GetComponent<engine::Image>()->fillAmount,
            c.fill);
        EXPECT_EQ(Shown(cell, "arrowsAni"), c.arrows);
        EXPECT_EQ(item->clickBtn->Interactable(), c.tappable);
        // Destroying takes until the end of the frame; the step clears this cell before the next
        // case adds another "cell0".
        engine::Destroy(cell);
        StepFrames(1);
    }
}

// A tap lights this cell alone (its button off, the others on) and every slot but the card's own, and tells the
// item-card panel the card. On the hunter side the tap is logged and card 1004 takes none.
TEST_F(ItemCardItemTest, ATapLightsTheCellAndTheOtherSlotsAndTellsThePanel) {
    struct Case {
        bool escaper;
        const char* id;
        bool lit;  // the tap had its effect
    };
    // The second case keeps the hunter side but changes the card, so the refusal in the third is
    // tied to card 1004 and not to the side alone.
    const Case cases[] = {{true, "1004", true}, {false, "1001", true}, {false, "1004", false}};
    ASSERT_TRUE(BootHome());
    ASSERT_TRUE(TapOn(Ui()->curPage(), "CardSetBtn"));
    StepFrames(1);
    Ref<UI::ItemCardPanel> panel = engine::RefCast<UI::ItemCardPanel>(Ui()->GetPanel(UIName::ItemCardPanel));
    ASSERT_TRUE(panel);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.escaper ? "escaper " : "hunter ") + c.id);
        panel->isJudge_thief = c.escaper;
        // Cleared for each case: the first leaves 1004 here, and the refused tap on 1004 in the
        // third must be seen to leave 0.
        panel->collectedPitchOn_name = 0;
        UIFunctionRealization::SaveChange_Lv(c.id, 1);
        Ref<SceneObject> cells = Make("Cells", {});
        Ref<UI::ItemCardItem> other = Cell(cells, 0);
        Ref<UI::ItemCardItem> item = Cell(cells, 1);
        Ref<SceneObject> otherCell(other->Owner());
        // The other cell is put in the chosen state, light on and button off, so an effective tap
        // has to undo both and a refused one has to leave both.
        otherCell->GetTransform().Find("propShow/changeImage/lightImage")->Owner().SetActive(true);
        ButtonAt(otherCell, "propShow/changeImage")->Interactable(false);
        // Card 1001 already has the first slot, so 1003 fills the middle one for it. Otherwise two
        // slots would carry the same name and both would count as the card's own.
        Ref<SceneObject> row = Row({"1001", c.id == std::string("1001") ? "1003" : c.id, "1005"});
        item->Set(Card(c.id), true, 0, Ref<SceneObject>(panel->Owner()), row);
        log.Clear();
        item->clickBtn->EnumTouch();
        // The line is expected for the refused tap too, so on the hunter side it tells of the tap
        // and not of its success.
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, "我是警察"), !c.escaper);
        Ref<SceneObject> cell(item->Owner());
        EXPECT_EQ(Shown(cell, "propShow/changeImage/lightImage"), c.lit);
        EXPECT_EQ(item->clickBtn->Interactable(), !c.lit);
        EXPECT_EQ(Shown(otherCell, "propShow/changeImage/lightImage"), !c.lit);
        EXPECT_EQ(ButtonAt(otherCell, "propShow/changeImage")->Interactable(), c.lit);
        for (std::size_t i = 0; i < row->GetTransform().ChildCount(); ++i) {
            Ref<SceneObject> slot(row->GetTransform().Child(i)->Owner());
            const bool own = slot->Name() == c.id;
            SCOPED_TRACE(slot->Name());
            if (!c.lit) {
                EXPECT_TRUE(Shown(slot, "changeImage/lightImage")) << "untouched";
                continue;
            }
            EXPECT_EQ(Shown(slot, "changeImage/lightImage"), !own);
            EXPECT_EQ(ButtonAt(slot, "changeImage")->Interactable(), !own);
        }
        EXPECT_EQ(panel->collectedPitchOn_name, c.lit ? std::stoi(c.id) : 0);
        engine::Destroy(cells);
        engine::Destroy(row);
        StepFrames(1);
    }
}

}  // namespace
}  // namespace Orvane::testing
