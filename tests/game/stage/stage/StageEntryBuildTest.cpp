/*
 * Takes the game from the player's choices through GotoStage into a built match, and along the
 * failing road back to the home page. The fixture sets up a small play scene under a temporary
 * directory and puts the resource root back afterwards. A test boots first, then chooses, then
 * calls GotoStage, and after that polls until the stage or the active scene shows the result.
 */
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/SmallPlayScene.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/role/input/UIInputCtrler.h"
#include "game/stage/stage/Stage.h"
#include "game/stage/stage/StageEntry.h"
#include "game/shell/data/DataMgr.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Orvane::testing {
namespace {

using engine::Ref;
using PlayStage::Stage;

// The game manager's road into the play scene: GotoStage with the player's choices builds the match there.
class StageEntryBuildTest : public GameFixture {
protected:
    StageEntryBuildTest() { UseSmallPlayScene(Assets()); }
    // The resource root outlives the fixture, so it is set back for the next test in the process.
    // This body runs before the base fixture's destructor, so the stage is torn down first.
    ~StageEntryBuildTest() override {
        PlayStage::StageEntry::Teardown();
        engine::Resources::Root(engine::Resources::DefaultRoot());
    }
    std::filesystem::path Assets() const { return temp.Path() / "assets"; }

    // The player's choices as the home screens leave them: the role, its skin and the loadout.
    void Choose(const std::string& roleId, const std::string& skin, std::vector<std::int32_t> cards) {
        // The role goes into the running game's data, so Boot must come first. Skin and cards are
        // static and would otherwise carry over from one test to the next.
        Game()->data().usingRoleId.Value(roleId);
        UINumericalValueControl::standbyAtPresent_skinId = skin;
        UINumericalValueControl::arrayList = std::move(cards);
    }
    // Gives an empty name when there is no mesh root or no child, so a missing skin fails the
    // comparison and not the access.
    static std::string SkinName(const Ref<PlayStage::RoleBase>& role) {
        return role->meshRoot && role->meshRoot->ChildCount() > 0 ? role->meshRoot->Child(0)->Owner().Name() : "";
    }
};

TEST_F(StageEntryBuildTest, GotoStageBuildsFiveRolesOnTheirCirclesInTheirSkinsWithTheirCards) {
    ASSERT_TRUE(Boot());
    Choose("E1001", "1002", {1003, 1001});
    Game()->GotoStage();
    // A stage can exist before its match is set up, so the wait also asks for the controller.
    ASSERT_TRUE(RunUntil([] { return Stage::Instance() && Stage::Instance()->ctrler() != nullptr; }, 5));
    Ref<Stage> stage = Stage::Instance();
    ASSERT_EQ(stage->ctx.escapers.size(), 4u);
    ASSERT_EQ(stage->ctx.hunters.size(), 1u);
    const Ref<PlayStage::RoleBase> player = stage->ctx.player;
    ASSERT_TRUE(player);
    EXPECT_EQ(stage->ctx.escapers[0], player);
    EXPECT_EQ(player->Owner().Name(), "[Role.E0.P]");
    EXPECT_EQ(SkinName(player), "1002(Clone)");
    EXPECT_TRUE(stage->ctx.uiInput);
    ASSERT_EQ(player->cards.size(), 2u) << "the loadout, in its order";
    EXPECT_EQ(player->cards[0].first, ItemCard::Type::RPG);
    EXPECT_EQ(player->cards[1].first, ItemCard::Type::Rushing);
    const Ref<PlayStage::RoleBase> hunter = stage->ctx.hunters[0];
    EXPECT_EQ(hunter->Owner().Name(), "[Role.H0.A]");
    EXPECT_EQ(SkinName(hunter), "default(Clone)");
    EXPECT_EQ(hunter->cards.size(), 7u);
    const engine::Vector3 at = hunter->GetTransform().Position();
    EXPECT_NEAR(at.x, 0.4981f, 1e-2f) << "on its circle (it may have settled a little)";
    EXPECT_NEAR(at.z, 8.0436f, 1e-2f);
    EXPECT_EQ(ActiveScene(), "Stage_001");
}

// The mend: a match that cannot be built whole is not played; the player is taken home.
TEST_F(StageEntryBuildTest, ASkinThatCannotBeLoadedStopsTheBuildAndTakesThePlayerHome) {
    ASSERT_TRUE(Boot());
    Choose("E1001", "9999", {1001});
    log.Clear();
    Game()->GotoStage();
    // Seeing the play scene first makes the Home that follows a return, not a scene that was never
    // left.
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "Stage_001"; }, 5));
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "Home" && CurrentPage() == "HomePage"; }, 5));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Load][Error]Prefab/Stage/Role/Skin/E1001/9999"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[PlayStage] the match could not be built; going home"));
}

}  // namespace
}  // namespace Orvane::testing
