/*
 * Feeds input calls straight into the movers and compares the positions they report with expected
 * text. Make builds an object whose mover component drives that same object's transform and
 * subscribes the fixture's recorder, so a test sets its parameters, sends input and reads the
 * recorded lines in order. The parameterized cases cover how one move is cut into steps. The last
 * test ties a SceneObjectActive to a mover and follows one object's visibility from press to
 * release and past destruction of the follower.
 */
#include "tests/support/EngineFixture.h"
#include "framework/app/move/BoundsTweenMover.h"
#include "framework/app/move/ScaleMover.h"
#include "framework/app/move/SceneObjectActive.h"
#include "framework/app/move/TweenMover.h"
#include "engine/core/SceneObject.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Ref;
using engine::Vector2;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes every report as "kind(x,y,z)".
class Recorder : public MoveModule::IMoveListener {
public:
    std::vector<std::string> lines;
    void OnMoveStart(Vector3 p) override { Write("start", p); }
    void OnMoveStep(Vector3 p) override { Write("step", p); }
    void OnMoveEnd(Vector3 p) override { Write("end", p); }

private:
    // The g format drops trailing zeros and keeps six significant digits, so 5.0f is written as 5
    // and 0.4f as 0.4. The expected strings rely on this.
    void Write(const char* kind, Vector3 p) { lines.push_back(fmt::format("{}({:g},{:g},{:g})", kind, p.x, p.y, p.z)); }
};

class MoverTest : public engine::testing::EngineFixture {
protected:
    // Places the object before any input, so the first report starts from the given point. The
    // transform has to be assigned by hand, because adding the component leaves the mover field
    // empty.
    template <class M>
    Ref<M> Make(Vector3 at) {
        Ref<engine::SceneObject> o = engine::SceneObject::Create("moved");
        o->GetTransform().Position(at);
        Ref<M> m = o->AddComponent<M>();
        m->mover = Ref<engine::Transform>(o->GetTransform());
        m->listener().Listen(true, recorder);
        return m;
    }
    Recorder recorder;
};

// The move adds the input delta times the scale, with input y going to world z: x = 1 + 10 * 0.5 =
// 6 and z = 3 + 20 * 0.5 = 13, while height 2 stays. The coordinates given to press and release do
// not enter the result.
TEST_F(MoverTest, ScaleMoverMovesOverTheGroundAndReportsStartAndEndOnly) {
    auto m = Make<MoveModule::ScaleMover>({1, 2, 3});
    m->moveScale = 0.5f;
    m->OnInputDown({100, 100});
    m->OnInputMove({10, 20});
    m->OnInputUp({0, 0});
    EXPECT_THAT(recorder.lines, ElementsAre("start(1,2,3)", "end(6,2,13)"));
}

struct StepCase {
    // Also becomes the suffix of the generated test name, so it may hold only letters and digits.
    const char* name;
    float tweenStep;
    Vector2 delta;
    std::vector<std::string> steps;
};
// GoogleTest finds this by argument lookup and prints the case name in a failure instead of raw
// bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class TweenSteps : public MoverTest, public ::testing::WithParamInterface<StepCase> {};

// Steps share the distance equally instead of leaving a remainder: 2.5 units with a step of 1 give
// two steps of 1.25. A move shorter than one step, or of no length, still gives one report at the
// destination.
TEST_P(TweenSteps, ReportThePathJustTaken) {
    const StepCase& c = GetParam();
    auto m = Make<MoveModule::TweenMover>({0, 0, 0});
    m->tweenStep = c.tweenStep;
    m->OnInputMove(c.delta);
    EXPECT_EQ(recorder.lines, c.steps);
}

INSTANTIATE_TEST_SUITE_P(
    MoverTest, TweenSteps,
    ::testing::Values(StepCase{"ShorterThanAStep", 1, {0.4f, 0}, {"step(0.4,0,0)"}},
                      StepCase{"TwoAndAHalfSteps", 1, {2.5f, 0}, {"step(1.25,0,0)", "step(2.5,0,0)"}},
                      StepCase{"ExactlyThreeSteps", 1, {0, 3}, {"step(0,0,1)", "step(0,0,2)", "step(0,0,3)"}},
                      StepCase{"NoMove", 1, {0, 0}, {"step(0,0,0)"}},
                      StepCase{"ZeroStepReportsTheDestination", 0, {3, 0}, {"step(3,0,0)"}},
                      StepCase{"NegativeStepReportsTheDestination", -1, {3, 0}, {"step(3,0,0)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Clamping comes before stepping. From x = 4 a move of 3 would reach 7 but stops at 5, so one unit
// is left and one step is reported.
TEST_F(MoverTest, BoundsStopTheMoverAtTheEdgeOfTheBox) {
    auto m = Make<MoveModule::BoundsTweenMover>({4, 0, 0});
    m->OnInputMove({3, 0});
    EXPECT_THAT(recorder.lines, ElementsAre("step(5,0,0)"));
    recorder.lines.clear();
    // The step count follows the clamped path of 5 units, giving five steps, and not the 30 units
    // that were asked for.
    m->OnInputMove({2, -30});  // already at the x edge, and z clamped to -5
    EXPECT_EQ(m->GetTransform().Position(), (Vector3{5, 0, -5}));
    EXPECT_THAT(recorder.lines,
                ElementsAre("step(5,0,-1)", "step(5,0,-2)", "step(5,0,-3)", "step(5,0,-4)", "step(5,0,-5)"));
    recorder.lines.clear();
    m->OnInputMove({1, 0});  // cancelled completely
    EXPECT_THAT(recorder.lines, ElementsAre("step(5,0,-5)"));
}

TEST_F(MoverTest, UnsubscribingSendsNoEndReport) {
    auto m = Make<MoveModule::ScaleMover>({0, 0, 0});
    m->OnInputDown({});
    // Leaves in the middle of a gesture, after the start report has arrived, so the release finds
    // no listener to tell.
    m->listener().Listen(false, recorder);
    m->OnInputUp({});
    EXPECT_THAT(recorder.lines, ElementsAre("start(0,0,0)"));
}

TEST_F(MoverTest, AMoverWithoutATransformFailsClearly) {
    // Built without Make so that the mover field stays unassigned. The move must then raise the
    // engine's own exception.
    Ref<MoveModule::ScaleMover> m = engine::SceneObject::Create("m")->AddComponent<MoveModule::ScaleMover>();
    EXPECT_THROW(m->OnInputMove({1, 1}), engine::MissingObject);
}

TEST_F(MoverTest, SceneObjectActiveShowsItsObjectOnlyFromPressToRelease) {
    auto m = Make<MoveModule::ScaleMover>({0, 0, 0});
    Ref<engine::SceneObject> shown = engine::SceneObject::Create("shown");
    Ref<engine::SceneObject> holder = engine::SceneObject::Create("holder");
    // Keeps the component from waking while it is being added, since its wake step needs the
    // object to hide, which is assigned below.
    holder->SetActive(false);
    Ref<CommonModule::SceneObjectActive> a = holder->AddComponent<CommonModule::SceneObjectActive>();
    a->go = shown;
    a->mover = m;
    holder->SetActive(true);  // wakes: hidden at once
    EXPECT_FALSE(shown->ActiveSelf());
    StepFrames(1);  // starts: follows the mover
    m->OnInputDown({});
    EXPECT_TRUE(shown->ActiveSelf());
    m->OnInputMove({1, 0});
    EXPECT_TRUE(shown->ActiveSelf());
    m->OnInputUp({});
    EXPECT_FALSE(shown->ActiveSelf());

    engine::Destroy(holder);  // stops following
    StepFrames(1);
    m->OnInputDown({});
    EXPECT_FALSE(shown->ActiveSelf());
    // Pressing after the follower is destroyed must also leave no exception in the log, which an
    // outdated subscription could cause.
    EXPECT_THAT(log.Texts(engine::LogLevel::Exception), IsEmpty());
}

}  // namespace
