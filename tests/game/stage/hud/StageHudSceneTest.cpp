// The stage HUD as the play level holds it, loaded without the game manager (a stage scene started alone).
#include "tests/game/stage/level/LevelFixture.h"
#include "game/stage/hud/HeadItem.h"
#include "game/stage/hud/Main.h"
#include "game/stage/stage/Stage.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

namespace Orvane::PlayStage::testing {
namespace {

// Adds nothing to the level fixture; it gives these tests a suite name of their own.
class StageHudSceneTest : public LevelFixture {};

TEST_F(StageHudSceneTest, TheLevelHoldsItsHudHiddenWithAllItsPartsAndButtonsThatDoNothingAlone) {
    ASSERT_TRUE(LoadLevel());
    Ref<Stage> stage = Stage::Instance();
    ASSERT_TRUE(stage && stage->ui);
    Ref<UI::Main> hud = stage->ui;
    // Stops the test if a part is missing, since the checks below dereference these references.
    ASSERT_TRUE(hud->canvas && hud->anime && hud->camera && hud->coinTxt && hud->targetGuide && hud->unlockPanel &&
                hud->inputCollect && hud->homeBtn && hud->videoGuideBtn);
    EXPECT_FALSE(hud->canvas->Owner().ActiveSelf()) << "hidden until a match starts";
    EXPECT_FALSE(hud->anime->Owner().ActiveSelf());
    // No match has started, so no coin count has been written yet.
    EXPECT_TRUE(hud->coinTxt->text.empty());
    EXPECT_FALSE(hud->unlockPanel->Owner().ActiveSelf());
    EXPECT_EQ(hud->unlockPanel->goodAngle, 5u);
    EXPECT_EQ(hud->unlockPanel->normalAngle, 15u);
    const InputCollect& ic = *hud->inputCollect;
    EXPECT_TRUE(ic.joystickA && ic.jumpBtn && ic.fireBtn && ic.loadBtn && ic.driveBtn && ic.releaseBtn && ic.trapBtn &&
                ic.trapCountTxt && ic.dressBtn && ic.dressIcon && ic.itemCard);
    EXPECT_FALSE(ic.driveBtn->Owner().ActiveSelf()) << "the drive button stays hidden";
    EXPECT_FALSE(hud->homeBtn->HasCallback()) << "no game manager: no give-up dialog";
    EXPECT_FALSE(hud->videoGuideBtn->HasCallback());
}

TEST_F(StageHudSceneTest, TheKeyRowHasOneIconPerNeededKeyTheFirstOneItsTemplate) {
    for (int need : {1, 2, 3, 5}) {
        SCOPED_TRACE(need);
        // Each pass loads the level again, so the row starts with only its template icon and not
        // with the clones of the pass before.
        ASSERT_TRUE(LoadLevel());
        Ref<Stage> stage = Stage::Instance();
        Ref<UI::TargetGuide> guide = stage->ui->targetGuide;
        // The row is the template's parent, where the clones are expected too, so its child count
        // shows a clone too many or too few.
        engine::Transform& row = guide->keyIcon->GetTransform().Parent()->GetTransform();
        // Must be set before Init, which builds the row from it: a need of 3 gives the template
        // and two clones, a need of 1 no clone at all.
        stage->keyNeed = need;
        guide->Init(*stage);
        guide->Init(*stage);  // the row is built once
        ASSERT_EQ(guide->keyIcons.size(), static_cast<std::size_t>(need));
        EXPECT_EQ(guide->keyIcons[0], guide->keyIcon);
        EXPECT_EQ(row.ChildCount(), static_cast<std::size_t>(need)) << "a clone for each key after the first";
    }
}

TEST_F(StageHudSceneTest, ARoleBadgeClearsItsMarksAndShowsTheRolesNameAndNumber) {
    // No template of the game uses it; one made in code, as a scene would hold it.
    Ref<engine::SceneObject> go = engine::SceneObject::Create("HeadItem");
    // Kept inactive until its parts are assigned, so the clearing that comes with the activation
    // below finds them all.
    go->SetActive(false);
    // Makes a named child of the badge, to which the caller adds the image or text it needs.
    auto part = [&](const char* name) {
        Ref<engine::SceneObject> o = engine::SceneObject::Create(name, Ref<engine::Transform>(go->GetTransform()));
        return o;
    };
    Ref<UI::HeadItem> badge = go->AddComponent<UI::HeadItem>();
    badge->mask = part("Mask")->AddComponent<engine::Image>();
    badge->deadIcon = part("Dead")->AddComponent<engine::Image>();
    badge->exitIcon = part("Exit")->AddComponent<engine::Image>();
    badge->lieIcon = part("Lie")->AddComponent<engine::Image>();
    badge->nameTxt = part("Name")->AddComponent<engine::Text>();
    badge->idTxt = part("Id")->AddComponent<engine::Text>();
    // A text that is not empty, so the check below proves that the activation cleared it.
    badge->nameTxt->text = "?";
    go->SetActive(true);
    // Each mark is tested by its own flag, so a hidden parent could not make this pass.
    for (const Ref<engine::Image>& mark : {badge->mask, badge->deadIcon, badge->exitIcon, badge->lieIcon})
        EXPECT_FALSE(mark->Owner().ActiveSelf());
    EXPECT_TRUE(badge->nameTxt->text.empty());

    Ref<RoleBase> role = MakeRole({0, 0, 0}, Lineup::Hunter, 2).role;
    badge->SetRole(role);
    EXPECT_EQ(badge->nameTxt->text, role->model->config->name);
    // The role was made with the number 2, and the badge counts from one.
    EXPECT_EQ(badge->idTxt->text, "3");
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
