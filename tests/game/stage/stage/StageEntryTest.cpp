#include "game/stage/stage/StageEntry.h"

#include "tests/game/stage/support/StageFixture.h"
#include "game/stage/objects/ColliderMgr.h"
#include "game/stage/stage/Stage.h"
#include "engine/core/BehaviourTypes.h"
#include "engine/physics/PhysicsListener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

// Counts the trigger enters its object hears.
class EnterCounter : public engine::Behaviour, public engine::PhysicsListener {
public:
    std::vector<Ref<engine::Collider>> entered;
    void OnTriggerEnter(const Ref<engine::Collider>& other) override { entered.push_back(other); }
};

// Each rule the stage sets, shown with roles: the contact it prevents, and that the contact comes back when the
// rule is off (so the rule, not the layout, is what prevents it).
class StageEntryTest : public StageFixture, public ::testing::WithParamInterface<bool> {
protected:
    StageEntryTest() {
        engine::RegisterBehaviour<EnterCounter>();
        Floor();
    }
    engine::PhysicsWorld& World() { return engine::PhysicsWorld::Current(); }
    bool RuleOn() const { return GetParam(); }
};

TEST_P(StageEntryTest, TriggersDoNotMeetTriggers) {
    World().TriggersMeetTriggers(!RuleOn());
    // Ranges of r 0.45 overlap at 0.85 apart; a range and the other's capsule (r 0.35) do not.
    Built a = MakeRole({0, 0, 0});
    Ref<EnterCounter> counter = a.role->Owner().AddComponent<EnterCounter>();
    Built b = MakeRole({0.85f, 0, 0});
    StepFrames(3);
    const bool met = std::find(counter->entered.begin(), counter->entered.end(), Ref<engine::Collider>(b.range)) !=
                     counter->entered.end();
    EXPECT_EQ(met, !RuleOn());
    EXPECT_EQ(counter->entered.size(), RuleOn() ? 0u : 1u);
}

TEST_P(StageEntryTest, OneObjectTreeNeverMeetsItself) {
    World().TreesMeetThemselves(!RuleOn());
    Built a = MakeRole({0, 0, 0});
    Ref<EnterCounter> counter = a.role->Owner().AddComponent<EnterCounter>();
    // Something the role carries, a solid under its body inside its own range (a car, a block).
    Ref<engine::SceneObject> carried =
        engine::SceneObject::Create("Carried", Ref<engine::Transform>(a.role->body->Owner().GetTransform()));
    carried->GetTransform().LocalPosition({0, 0.85f, 0.3f});
    carried->AddComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    StepFrames(3);
    EXPECT_EQ(counter->entered.size(), RuleOn() ? 0u : 1u) << "the role's range touched its own load";
}

TEST_P(StageEntryTest, ControllersDoNotBlockEachOther) {
    World().ControllersBlockEachOther(!RuleOn());
    Built hunter = MakeRole({-2, 0, 0});
    Built escaper = MakeRole({0, 0, 0});
    hunter.input->OnMoveStart();
    hunter.input->OnMove(1, 0, static_cast<float>(kDt));
    StepFrames(14);  // 4 m/s for ~0.47 s: 1.87 m towards the escaper
    hunter.input->OnMoveEnd();
    const float gap = escaper.role->GetTransform().Position().x - hunter.role->GetTransform().Position().x;
    if (RuleOn())
        EXPECT_LT(gap, 0.5f) << "a catching hunter comes within 0.5";
    else
        EXPECT_GT(gap, 0.65f) << "blocked at about two radii";
}

INSTANTIATE_TEST_SUITE_P(Rule, StageEntryTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Set" : "Unset"; });

class StageEntryStartTest : public StageFixture {
protected:
    StageEntryStartTest() { StageEntry::Teardown(); }
    ~StageEntryStartTest() override { StageEntry::Teardown(); }

    Built Role(Lineup side, bool isPlayer, const std::string& name) {
        Built b = BuildRole({0, 0, 0}, name);
        b.role->isPlayer = isPlayer;
        b.role->OnCreate(MakeModel(side));
        return b;
    }
    static Ref<Stage> MakeStage() {
        Ref<Stage> stage = engine::SceneObject::Create("Stage")->AddComponent<Stage>();
        stage->skipAnime = true;
        return stage;
    }
};

TEST_F(StageEntryStartTest, StartingAStageSetsTheRulesAndStartsTheScenesStageOnItsRoles) {
    engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
    world.TriggersMeetTriggers(true);
    world.TreesMeetThemselves(true);
    world.ControllersBlockEachOther(true);
    Ref<Stage> stage = MakeStage();
    // In scene order: the first hunter is the hunter, every other role an escaper; a role without a model takes
    // no part.
    Built first = Role(Lineup::Escaper, false, "First");
    Built hunter = Role(Lineup::Hunter, false, "Hunter");
    Built player = Role(Lineup::Escaper, true, "Player");
    Built secondHunter = Role(Lineup::Hunter, false, "SecondHunter");
    Built bare = BuildRole({0, 0, 0}, "Bare");
    const std::size_t registered = ColliderMgr::Instance().Count();
    ASSERT_GT(registered, 0u);

    StageEntry().StartStage(nullptr);
    EXPECT_FALSE(world.TriggersMeetTriggers());
    EXPECT_FALSE(world.TreesMeetThemselves());
    EXPECT_FALSE(world.ControllersBlockEachOther());
    EXPECT_EQ(ColliderMgr::Instance().Count(), registered) << "the loaded scene's roles keep their entries";
    ASSERT_NE(stage->ctrler(), nullptr);
    EXPECT_EQ(stage->ctx.hunters, std::vector<Ref<RoleBase>>{hunter.role});
    EXPECT_EQ(stage->ctx.escapers, (std::vector<Ref<RoleBase>>{first.role, player.role, secondHunter.role}));
    EXPECT_EQ(stage->ctx.player, player.role);
    EXPECT_EQ(Stage::model().aliveEscapers.Value(), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[PlayStage] the role [Bare] in the scene has no model"));

    StageEntry::Teardown();
    EXPECT_EQ(ColliderMgr::Instance().Count(), 0u);
}

TEST_F(StageEntryStartTest, WithoutAStageNothingStarts) {
    Role(Lineup::Escaper, true, "Player");
    StageEntry().StartStage(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[PlayStage] the play scene has no stage; no match starts"));
}

TEST_F(StageEntryStartTest, TheEndReportsThePlayersStatusFromInsideTheEndingChange) {
    Ref<Stage> stage = MakeStage();
    Built player = Role(Lineup::Escaper, true, "Player");
    Role(Lineup::Hunter, false, "Hunter");
    StageEntry entry;
    std::vector<std::string> reports;
    entry.ListenStageEnd([&](std::string_view status) { reports.emplace_back(status); });
    entry.StartStage(nullptr);
    StepFrames(1);  // Start
    player.role->model->status.Value(Role::Status::Knocked);
    player.role->model->isDead.Value(true);  // the rules end the match before the role's status moves on
    player.role->model->status.Value(Role::Status::Dead);
    stage->Giveup();
    EXPECT_EQ(reports, std::vector<std::string>{"Knocked"});

    // The subscription goes with the stage.
    engine::Destroy(Ref<engine::SceneObject>(stage->Owner()));
    StepFrames(1);
    Ref<Stage> next = MakeStage();
    entry.StartStage(nullptr);
    next->Giveup();
    EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
