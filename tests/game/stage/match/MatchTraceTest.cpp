// The match trace's checks catch a broken match: on the play level with two escapers and a hunter standing still,
// each case breaks one rule of a match by hand after the stage's Start and expects the trace to name it; the same
// match left alone keeps every rule, and its digest moves with what happens in it.
#include "game/stage/trace/MatchTrace.h"

#include "tests/game/stage/level/LevelFixture.h"
#include "game/stage/objects/EscapeDoor.h"
#include "game/stage/role/Model.h"
#include "game/stage/stage/Stage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Orvane::PlayStage::testing {
namespace {

using Role::Status;

class MatchTraceTest : public LevelFixture {
protected:
    // The level with its stage started on three roles, the trace recording from the stage's Init.
    void StartMatch() {
        ASSERT_TRUE(LoadLevel());
        stage = Stage::Instance();
        ASSERT_TRUE(stage);
        stage->skipAnime = true;
        const auto role = [](Vector3 at, Lineup side, int index, const std::string& name) {
            Built b = BuildRole(at, name);
            b.role->OnCreate(MakeModel(side, index, false));
            return b.role;
        };
        Context ctx;
        ctx.escapers = {role(stage->escaperPoint->Position(), Lineup::Escaper, 0, "E0"),
                        role(stage->escaperPoint->Position() + Vector3{2, 0, 0}, Lineup::Escaper, 1, "E1")};
        ctx.hunters = {role(stage->hunterPoint->Position(), Lineup::Hunter, 0, "H0")};
        ctx.player = ctx.escapers[0];
        trace.AttachToNextMatch();
        stage->Init(ctx);
        ASSERT_TRUE(trace.Attached());
        for (int i = 0; i < 5 && !trace.Started(); ++i) Frame();
        ASSERT_TRUE(trace.Started());
    }
    void Frame() {
        StepFrames(1);
        trace.Step();
    }
    std::string Faults() const {
        std::string out;
        for (const std::string& f : trace.Faults()) out += f + "\n";
        return out;
    }

    Ref<Stage> stage;
    MatchTrace trace;
};

TEST_F(MatchTraceTest, AMatchLeftAloneKeepsEveryRuleAndItsDigestMovesWithIt) {
    StartMatch();
    const std::string before = trace.DigestHex();
    Frame();
    EXPECT_NE(trace.DigestHex(), before) << "a step is part of the record";
    stage->ctx.escapers[1]->SetHP(-30);
    const std::string hit = trace.DigestHex();
    EXPECT_NE(hit, before);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(trace.Faults().empty()) << Faults();
    EXPECT_EQ(trace.Keys(), 0);
    EXPECT_FALSE(trace.Ended());
}

struct Breach {
    const char* name;
    std::function<void(Stage&)> breakRule;
    const char* fault;  // a fragment of the trace's text
};

class MatchTraceBreachTest : public MatchTraceTest, public ::testing::WithParamInterface<Breach> {};

TEST_P(MatchTraceBreachTest, NamesTheBrokenRule) {
    StartMatch();
    ASSERT_TRUE(trace.Faults().empty()) << Faults();
    GetParam().breakRule(*stage);
    Frame();
    ASSERT_FALSE(trace.Faults().empty()) << GetParam().name;
    EXPECT_NE(Faults().find(GetParam().fault), std::string::npos) << Faults();
}

INSTANTIATE_TEST_SUITE_P(
    Rules, MatchTraceBreachTest,
    ::testing::Values(
        Breach{"PhaseBack",
               [](Stage&) {
                   Stage::model().phase.Value(Phase::Escape);
                   Stage::model().phase.Value(Phase::UnlockDoor);
               },
               "the phase went from Escape to UnlockDoor"},
        Breach{"KeysPastNeed", [](Stage& s) { Stage::model().gettedKey.Value(s.keyNeed + 1); }, "keys taken of"},
        Breach{"DoorBeforeLastKey", [](Stage& s) { s.escapeDoors.at(0)->isOpen.Value(true); },
               "escape door 0 opened with 0 of"},
        Breach{"CountNotARecount", [](Stage&) { Stage::model().aliveEscapers.Value(1); },
               "the count of escapers standing became 1, a recount gives 2"},
        Breach{"DeadRevived",
               [](Stage& s) {
                   s.ctx.escapers[1]->model->status.Value(Status::Dead);
                   s.ctx.escapers[1]->model->status.Value(Status::Alive);
               },
               "went from Dead to Alive"},
        Breach{"HunterDragged", [](Stage& s) { s.ctx.hunters[0]->model->status.Value(Status::BeDrag); },
               "Role.H0 went from Alive to BeDrag"},
        Breach{"EscaperKilledStanding", [](Stage& s) { s.ctx.escapers[0]->model->status.Value(Status::Dead); },
               "Role.E0 went from Alive to Dead"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvane::PlayStage::testing
