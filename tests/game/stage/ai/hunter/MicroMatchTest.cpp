// A hunter of the AI against one escaper walking to and fro on a line, in the play level: the hunter sees it,
// shoots it down, catches it, drags it into a lock area and lets it go there, and the escaper dies a minute later.
// A second escaper waits in a far corner so that the knock-down does not end the match.
#include "tests/game/stage/ai/hunter/HunterFixture.h"
#include "game/stage/build/BuildCtrler.h"
#include "game/stage/build/InitCtrler.h"
#include "game/stage/card/ItemCardBase.h"
#include "game/stage/role/BulletCtrler.h"
#include "game/shell/common/GameStartConfig.h"
#include "game/shell/config/CfgMgr.h"
#include "game/shell/config/ConfigRole.h"
#include "game/shell/data/DataRole.h"
#include "game/shell/model/ItemCardMgr.h"
#include "framework/core/res/ResMgr.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflect/ClassRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

using Role::Status;

class MicroMatchTest : public HunterFixture {
protected:
    static constexpr float kLine = 5;  // the walking escaper's line: x from -kLine to kLine

    MicroMatchTest() {
        Orvane::ItemCard::Mgr::Reset();
        CfgMgr().LoadAndInitSelf();
        ItemCard::Base::InstallTypes(engine::ClassRegistry::Global());
    }
    ~MicroMatchTest() override { Orvane::ItemCard::Mgr::Reset(); }

    // The five models of a match, the player an escaper with no cards (the AI's hold every card).
    static BuildCtrler::Config Models() {
        auto gs = std::make_shared<GameStartConfig>();
        gs->roleConfig = Config::Role::Base::Dict().at("E1001");
        gs->roleData = Data::Role::Base::CreateSimple(0, "default");
        return InitCtrler::Init(gs, engine::Random::Shared());
    }
    // The AI hunter as the match build makes it: the AI role template in its skin, with its model.
    static Ref<RoleBase> MakeHunter(const std::shared_ptr<Role::Model>& model, Vector3 at) {
        const Ref<RoleBase> pfb = MgrBase::ResMgr::Load<RoleBase>(BuildCtrler::AI_PATH);
        EXPECT_TRUE(pfb);
        if (!pfb) return {};
        Ref<RoleBase> role = MgrBase::ResMgr::Instan(pfb);
        const Ref<engine::SceneObject> skin =
            MgrBase::ResMgr::Instan(MgrBase::ResMgr::Load(BuildCtrler::SkinPath(*model)));
        EXPECT_TRUE(skin);
        if (skin) role->SetSkin(Ref<engine::Transform>(skin->GetTransform()));
        role->GetTransform().Position(at);
        role->OnCreate(model);
        return role;
    }
    static Built MakeEscaper(const std::shared_ptr<Role::Model>& model, Vector3 at, const std::string& name) {
        Built b = BuildRole(at, name);
        b.role->OnCreate(model);
        return b;
    }
};

TEST_F(MicroMatchTest, AHunterShootsKnocksCatchesDragsAndLocksAWalkingEscaperWhichDiesAMinuteLater) {
    UseLevel();
    const BuildCtrler::Config cfg = Models();
    ASSERT_EQ(cfg.hunters.size(), 1u);
    ASSERT_GE(cfg.escapers.size(), 2u);
    const Vector3 h = stage->hunterPoint->Position();
    const Ref<RoleBase> hunter = MakeHunter(cfg.hunters[0], BuildCtrler::CirclePoint(h, 0, 1));
    ASSERT_TRUE(hunter);
    // Walking to and fro on a line 3 units south of the hunter's start, until it is down; the other escaper
    // stands in the south-east corner, out of the hunter's way.
    const Built walker = MakeEscaper(cfg.escapers[0], {-kLine, 0.05f, h.z - 3}, "Target");
    const Ref<RoleBase> target = walker.role;
    const Ref<RoleBase> bystander = MakeEscaper(cfg.escapers[1], {28.5f, 0.05f, -18.5f}, "Bystander").role;
    ASSERT_TRUE(hunter->gunCard) << "the AI hunter carries its gun";

    std::vector<Status> statuses;
    std::map<Status, double> when;
    cfg.escapers[0]->status.On([&](const Status& nv, const Status&) {
        statuses.push_back(nv);
        when.emplace(nv, engine::Time::Now());  // the first time
    });
    std::vector<std::string> ends;
    Stage::On(Stage::Event::End, Stage::Action([&ends] { ends.push_back("End"); }));

    Context ctx;
    ctx.escapers = {target, bystander};
    ctx.hunters = {hunter};
    ctx.player = target;
    stage->skipAnime = true;
    stage->Init(ctx);
    const auto nav = hunter->Owner().GetComponent<Role::Act::NavInputCtrler>();
    ASSERT_TRUE(nav);
    ASSERT_TRUE(RunUntil([&] { return nav->Ai() != nullptr; }, 1)) << "the stage's Start makes the AI";

    // The hunter's states and shots, frame by frame.
    std::vector<State> seen;
    int shots = 0;
    int bullets = hunter->bullet->bullet.Value();
    float heading = 1;
    bool walking = false;
    const auto watch = [&] {
        if (target->model->isAlive()) {
            const float x = target->GetTransform().Position().x;
            if (x > kLine) heading = -1;
            if (x < -kLine) heading = 1;
            if (!walking) walker.input->OnMoveStart();
            walking = true;
            walker.input->OnMove(heading, 0, static_cast<float>(kDt));
        } else if (walking) {
            walker.input->OnMoveEnd();
            walking = false;
        }
        if (const auto* ai = nav->Ai(); ai && (seen.empty() || seen.back() != ai->CurrentState()))
            seen.push_back(ai->CurrentState());
        const int now = hunter->bullet->bullet.Value();
        if (now < bullets) shots += bullets - now;
        bullets = now;
    };
    const auto until = [&](Status s, double seconds) {
        return RunUntil(
            [&] {
                watch();
                return target->model->status.Value() == s;
            },
            seconds);
    };

    ASSERT_TRUE(until(Status::Knocked, 150)) << "shots: " << shots;
    EXPECT_GT(shots, 0);
    EXPECT_NE(std::find(seen.begin(), seen.end(), State::Sub_Hunt), seen.end());
    ASSERT_TRUE(until(Status::BeDrag, 20));
    EXPECT_NE(std::find(seen.begin(), seen.end(), State::Sub_Catch), seen.end());
    ASSERT_TRUE(until(Status::Locking, 40));
    EXPECT_NE(std::find(seen.begin(), seen.end(), State::Sub_Drag), seen.end());
    EXPECT_TRUE(Stage::IsInLockArea(*target)) << "let go inside a lock area";
    EXPECT_EQ(hunter->dragingCount(), 0);
    EXPECT_TRUE(ends.empty()) << "the other escaper still stands";

    ASSERT_TRUE(until(Status::Dead, 61));
    EXPECT_NEAR(when[Status::Dead] - when[Status::Locking], 60, 2 * kDt);
    // In this order (the lock's crawl may pass Knocked again on its way to Locking), and nothing else.
    EXPECT_LT(when.at(Status::Knocked), when.at(Status::BeDrag));
    EXPECT_LT(when.at(Status::BeDrag), when.at(Status::Locking));
    EXPECT_EQ(when.count(Status::Alive), 0u) << "never stood up";
    EXPECT_EQ(statuses.back(), Status::Dead);
    EXPECT_EQ(bystander->model->status.Value(), Status::Alive) << "never seen";
    EXPECT_EQ(ends.size(), 1u) << "the player's death ends the match";
    StepFrames(1);
    EXPECT_EQ(nav->Ai()->CurrentState(), State::All_Empty) << "the AI ended with the match";
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0u)
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
