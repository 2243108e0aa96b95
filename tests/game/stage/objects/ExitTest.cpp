/*
 * Brings roles into an exit's range one at a time and checks the result on the role's model: an
 * escaper is flagged as out whatever its status was, while a hunter stays as it is.
 */
#include "game/stage/objects/Exit.h"

#include "tests/game/stage/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

namespace Orvane::PlayStage::testing {
namespace {

class ExitTest : public ObjectsFixture {
protected:
    Ref<Exit> MakeExit(Vector3 at) {
        Ref<engine::SceneObject> go;
        Ref<engine::BoxCollider> range = Range(go, "Exit", at);
        Ref<Exit> exit = go->AddComponent<Exit>();
        // Range fills go and gives back its collider. The exit gets that collider before the
        // object is made active, so it never runs active without its range.
        exit->cld = range;
        go->SetActive(true);
        return exit;
    }
};

TEST_F(ExitTest, AnEscaperOfAnyStatusTouchingTheExitLeavesTheMatchAndAHunterDoesNot) {
    MakeExit({0, 0, 0});
    const Role::Status statuses[] = {Role::Status::Alive, Role::Status::Knocked, Role::Status::BeDrag,
                                     Role::Status::Locking};
    float x = -10;
    for (Role::Status status : statuses) {
        SCOPED_TRACE(static_cast<int>(status));
        // The role starts 10 units off in z, so it is Place that brings it to the exit.
        Built e = MakeRole({x, 0, 10});
        x += 5;
        e.role->model->status.Value(status);
        Place(e, {0, 0, 0});
        StepFrames(1);
        EXPECT_TRUE(e.role->model->isExit.Value());
        EXPECT_EQ(e.role->model->status.Value(), Role::Status::Exited);
    }
    Built h = MakeRole({0, 0, 10}, Lineup::Hunter);
    Place(h, {0, 0, 0});
    StepFrames(1);
    EXPECT_FALSE(h.role->model->isExit.Value());
    EXPECT_EQ(h.role->model->status.Value(), Role::Status::Alive);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
