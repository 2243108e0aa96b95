/*
 * Builds small scenes in a PhysicsWorld and compares the notifications recorded by listeners with
 * the lines expected, such as "area.TriggerEnter(mover)". Fixture helpers make the colliders,
 * Listen attaches a recorder to one, a fixed step lets the world work out who overlaps whom, and
 * During or Take hands back the text. Changes made between steps, to positions, rules or
 * lifetimes, show up as enters and exits at a later step. The order of reading matters: Take right
 * after a Move collects what the move itself reported, before During runs the step and collects
 * the rest. Three parameterized suites run one scene under several rules.
 */
#include "engine/physics/PhysicsWorld.h"

#include "tests/engine/physics/PhysicsFixture.h"
#include "engine/base/Failure.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class PhysicsWorldTest : public PhysicsFixture {};

// ==== which colliders meet ====

// A trigger "area" and a small sphere "mover" set up to overlap; each case sets the rules and says whether the
// two should hear of each other.
struct MeetCase {
    // Also becomes the test's name suffix, so it has to be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    // Runs once both colliders exist on their layers and before the first step, so no overlap has
    // been looked at under the default rules.
    std::function<void(PhysicsWorld&, Ref<Collider> area, Ref<Collider> mover)> rules;
    bool moverIsTrigger;
    bool meet;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name on failure instead
// of the raw bytes of the struct.
void PrintTo(const MeetCase& c, std::ostream* os) { *os << c.name; }

class MeetingRules : public PhysicsWorldTest, public ::testing::WithParamInterface<MeetCase> {};

// The mover starts apart and is then brought in, so an enter can come only from the second step.
// The area spans x from -1 to 1; the mover with radius 0.5 spans 4.5 to 5.5 at first and 0 to 1
// after the move, well inside.
TEST_P(MeetingRules, DecideWhichNotificationsArrive) {
    const MeetCase& c = GetParam();
    Ref<BoxCollider> area = Box("area", {0, 0, 0}, {2, 2, 2}, true);
    Ref<SphereCollider> mover = Sphere("mover", {5, 0, 0}, 0.5f, c.moverIsTrigger);
    // Two different layers, so that the matrix entry in play is the pair 8 and 9 and the cases can
    // switch off neighbouring entries without touching it.
    area->Owner().Layer(8);
    mover->Owner().Layer(9);
    Listen(area);
    Listen(mover);
    c.rules(World(), area, mover);
    Step();
    mover->GetTransform().Position({0.5f, 0, 0});
    std::vector<std::string> lines = During();
    if (c.meet)
        EXPECT_THAT(lines, UnorderedElementsAre("area.TriggerEnter(mover)", "mover.TriggerEnter(area)"));
    else
        EXPECT_THAT(lines, IsEmpty());
}

// Cases come in opposed pairs: a rule that parts the two, and a similar one that must leave them
// alone. The mover is solid unless the third value is true, which is what separates the two cases
// calling TriggersMeetTriggers(false): trigger against trigger goes silent, trigger against solid
// does not.
INSTANTIATE_TEST_SUITE_P(
    PhysicsWorldTest, MeetingRules,
    ::testing::Values(
        MeetCase{"Defaults", [](PhysicsWorld&, Ref<Collider>, Ref<Collider>) {}, false, true},
        MeetCase{"LayerPairOff", [](PhysicsWorld& w, Ref<Collider>, Ref<Collider>) { w.LayersCollide(9, 8, false); },
                 false, false},
        MeetCase{"OtherLayerPairOff",
                 [](PhysicsWorld& w, Ref<Collider>, Ref<Collider>) {
                     // Each of these pairs shares one layer with the scene but is not 8 with 9. A
                     // matrix that switched off a whole row or column would fail here.
                     w.LayersCollide(8, 8, false);
                     w.LayersCollide(9, 10, false);
                 },
                 false, true},
        MeetCase{"LayerPairOffAndOnAgain",
                 [](PhysicsWorld& w, Ref<Collider>, Ref<Collider>) {
                     // Switched off in one order and on in the other. The overlap comes back only
                     // if both orders reach the same entry.
                     w.LayersCollide(8, 9, false);
                     w.LayersCollide(9, 8, true);
                 },
                 false, true},
        MeetCase{"TriggersMeetTriggers", [](PhysicsWorld&, Ref<Collider>, Ref<Collider>) {}, true, true},
        MeetCase{"TriggersDoNotMeetTriggers",
                 [](PhysicsWorld& w, Ref<Collider>, Ref<Collider>) { w.TriggersMeetTriggers(false); }, true, false},
        MeetCase{"TriggerSwitchLeavesSolids",
                 [](PhysicsWorld& w, Ref<Collider>, Ref<Collider>) { w.TriggersMeetTriggers(false); }, false, true},
        MeetCase{"IgnoredPair", [](PhysicsWorld& w, Ref<Collider> a, Ref<Collider> m) { w.IgnoreCollision(m, a); },
                 false, false},
        MeetCase{"IgnoredThenNot",
                 [](PhysicsWorld& w, Ref<Collider> a, Ref<Collider> m) {
                     // The arguments are swapped on the second call, so the ignored pair has to be
                     // stored without regard to order.
                     w.IgnoreCollision(a, m);
                     w.IgnoreCollision(m, a, false);
                 },
                 false, true},
        MeetCase{"ControllerSwitchLeavesTriggers",
                 [](PhysicsWorld& w, Ref<Collider>, Ref<Collider>) { w.ControllersBlockEachOther(false); }, false,
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// The two-argument form reads an entry and the three-argument form writes it. Both check their
// layers: 32 and -1 lie just outside the range 0 to 31.
TEST_F(PhysicsWorldTest, LayerMatrixIsSymmetricAndChecksLayers) {
    World().LayersCollide(3, 17, false);
    EXPECT_FALSE(World().LayersCollide(17, 3));
    EXPECT_TRUE(World().LayersCollide(3, 3));
    EXPECT_THROW(World().LayersCollide(32, 0), InvalidArgument);
    EXPECT_THROW(World().LayersCollide(0, -1, true), InvalidArgument);
}

// Three overlapping colliders: a solid body on the role, a trigger range on its child, and a
// stranger outside the tree. Only the pair inside the tree may be silenced.
TEST_F(PhysicsWorldTest, CollidersOfOneTreeIgnoreEachOtherOnRequest) {
    Ref<SceneObject> role = Object("role", {0, 0, 0});
    Ref<SphereCollider> body = role->AddComponent<SphereCollider>();
    // The third argument makes the role the parent, which puts range in the role's tree.
    Ref<SceneObject> rangeObject = Object("range", {0, 0, 0}, Ref<Transform>(role->GetTransform()));
    Ref<SphereCollider> range = rangeObject->AddComponent<SphereCollider>();
    range->isTrigger = true;
    range->radius = 2;
    Ref<BoxCollider> stranger = Box("stranger", {0.5f, 0, 0}, {1, 1, 1});
    Listen(range);
    World().IgnoreCollisionsWithin(role);
    EXPECT_TRUE(World().IsCollisionIgnored(body, range));
    EXPECT_FALSE(World().IsCollisionIgnored(range, stranger));
    // The role's own body never reaches its range; a stranger still does.
    EXPECT_THAT(During(), ElementsAre("range.TriggerEnter(stranger)"));

    // Lifting the rule makes the role a new arrival for the range, although nothing has moved. The
    // stranger's overlap was never broken, so it goes on with a stay and not a second enter.
    World().IgnoreCollisionsWithin(role, false);
    EXPECT_THAT(During(), UnorderedElementsAre("range.TriggerEnter(role)", "range.TriggerStay(stranger)"));
}

// Here the rule is a switch on the world and not a list of pairs, so it has to hold for a collider
// that did not exist when it was set. The load is a grandchild of the role and sits 0.3 from the
// centre of a range with radius 2, so only the switch keeps the two apart.
TEST_F(PhysicsWorldTest, WithTheTreeSwitchOffOneTreeNeverMeetsItselfIncludingLaterColliders) {
    Ref<SceneObject> role = Object("role", {0, 0, 0});
    Ref<SceneObject> rangeObject = Object("range", {0, 0, 0}, Ref<Transform>(role->GetTransform()));
    Ref<SphereCollider> range = rangeObject->AddComponent<SphereCollider>();
    range->isTrigger = true;
    range->radius = 2;
    Ref<BoxCollider> stranger = Box("stranger", {0.5f, 0, 0}, {1, 1, 1});
    Listen(range);
    World().TreesMeetThemselves(false);
    // Added after the switch, deep in the tree: still one tree.
    Ref<SceneObject> load = Object("load", {0.3f, 0, 0}, Ref<Transform>(rangeObject->GetTransform()));
    load->AddComponent<BoxCollider>();
    // CanMeet answers from the rules at once, without a step, and has to agree with what the step
    // below reports.
    EXPECT_FALSE(World().CanMeet(*range, *load->GetComponent<BoxCollider>()));
    EXPECT_THAT(During(), ElementsAre("range.TriggerEnter(stranger)"));

    // Turning the switch back lets the overlap that was there all along begin with an enter.
    World().TreesMeetThemselves(true);
    EXPECT_THAT(During(), UnorderedElementsAre("range.TriggerEnter(load)", "range.TriggerStay(stranger)"));
}

// One is a trigger and one is solid, and they overlap, so by the other rules they would meet.
// Sharing an object is what keeps them apart.
TEST_F(PhysicsWorldTest, CollidersOfOneObjectNeverMeet) {
    Ref<BoxCollider> box = Box("thing", {0, 0, 0}, {1, 1, 1});
    Ref<SphereCollider> sphere = box->Owner().AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    Listen(box);
    EXPECT_FALSE(World().CanMeet(*box, *sphere));
    EXPECT_THAT(During(), IsEmpty());
}

// Covers two rules that depend on the kind of collider. The second scene stands 20 units away so
// the boxes of the first can't reach it and add lines of their own.
TEST_F(PhysicsWorldTest, TwoSolidsNeverMeetAndTwoMeshesNeverMeet) {
    // Two solid boxes inside each other: solids only block controllers, they never hear of each other.
    Listen(Box("solidA", {0, 0, 0}, {2, 2, 2}));
    // Centres 0.5 apart with sides of 2: a deep overlap, so silence can't be put down to a near
    // miss.
    Listen(Box("solidB", {0.5f, 0, 0}, {2, 2, 2}));
    EXPECT_THAT(During(2), IsEmpty());

    // Two crossing quads far from the boxes, one of them a trigger: meshes never meet each other...
    auto flat = CollisionMesh::Create({{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}}, {0, 1, 2, 0, 2, 3});
    // This quad stands in the plane z = 0 and the floor lies in y = 0, so they cross along the x
    // axis from -2 to 2. The six indices make two triangles sharing a diagonal.
    auto upright = CollisionMesh::Create({{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}}, {0, 1, 2, 0, 2, 3});
    Object("floor", {20, 0, 0})->AddComponent<MeshCollider>()->SharedMesh(flat);
    Ref<MeshCollider> wall = Object("wall", {20, 0, 0})->AddComponent<MeshCollider>();
    wall->SharedMesh(upright);
    // Without this the pair would be two solids, and the silence would prove nothing about meshes.
    wall->isTrigger = true;
    Listen(wall);
    EXPECT_THAT(During(2), IsEmpty());
    // ...though the trigger mesh hears anything else that crosses it.
    Box("crate", {20, 0, 0}, {1, 1, 1});
    // The crate crosses the floor too, but both of those are solid, so the wall's line is the only
    // one.
    EXPECT_THAT(During(), ElementsAre("wall.TriggerEnter(crate)"));
}

// An empty reference is refused with an exception rather than passed over, for a pair and for a
// whole tree alike.
TEST_F(PhysicsWorldTest, IgnoreCollisionWantsLiveColliders) {
    Ref<BoxCollider> box = Box("box", {0, 0, 0}, {1, 1, 1});
    EXPECT_THROW(World().IgnoreCollision(box, Ref<Collider>()), MissingObject);
    EXPECT_THROW(World().IgnoreCollisionsWithin(Ref<SceneObject>()), MissingObject);
}

// ==== trigger notifications ====

TEST_F(PhysicsWorldTest, TriggerPassedByAControllerHearsEnterAndExitOnceEachInTheFixedStep) {
    // The area spans x from -1 to 1. The controller makes 40 moves of 0.25, from -4 to 6, and so
    // passes right through and out on the far side.
    Ref<BoxCollider> area = Box("area", {0, 0, 0}, {2, 2, 2}, true);
    Ref<CharacterController> role = Controller("role", {-4, 0, 0});
    Ref<Listener> areaEars = Listen(area);
    Ref<Listener> roleEars = Listen(role);
    // Drops whatever was recorded during the setup, so the counts below cover the crossing alone.
    Take();
    for (int frame = 0; frame < 40; ++frame) {
        role->Move({0.25f, 0, 0});
        Step();
    }
    std::vector<std::string> lines = Take();
    // Counts exact matches, as the crossing mixes enters, stays and exits from both sides in one
    // list.
    auto count = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
    EXPECT_EQ(count("area.TriggerEnter(role)"), 1);
    EXPECT_EQ(count("area.TriggerExit(role)"), 1);
    EXPECT_EQ(count("role.TriggerEnter(area)"), 1);
    EXPECT_EQ(count("role.TriggerExit(area)"), 1);
    // In between, one stay per fixed step on each side.
    EXPECT_EQ(count("area.TriggerStay(role)"), count("role.TriggerStay(area)"));
    // With a radius of 0.5 the controller overlaps from about x = -1.5 to 1.5, which is some 12
    // steps of 0.25. The bound of 5 leaves room for how the edges are counted.
    EXPECT_GT(count("area.TriggerStay(role)"), 5);
    // The flag tells whether a notification came at some other time, for example from inside Move.
    EXPECT_FALSE(areaEars->outsideFixedStep);
    EXPECT_FALSE(roleEars->outsideFixedStep);
    EXPECT_GT(role->GetTransform().Position().x, 5.0f);  // a trigger blocks nothing
}

TEST_F(PhysicsWorldTest, TriggerMovedByItsTransformThroughASolidHearsEnterAndExitOnce) {
    Ref<BoxCollider> wall = Box("wall", {0, 0, 0}, {0.5f, 4, 4});
    Ref<SphereCollider> bullet = Sphere("bullet", {-3, 0, 0}, 0.25f, true);
    Listen(wall);
    Ref<Listener> ears = Listen(bullet);
    std::vector<std::string> lines;
    for (int frame = 0; frame < 30; ++frame) {
        bullet->GetTransform().Translate({0.2f, 0, 0});
        for (auto& line : During()) lines.push_back(line);
    }
    // How many stays arrive depends on the stride and says nothing here, so they are taken out
    // before the comparison.
    std::erase_if(lines, [](const std::string& line) { return line.find("Stay") != std::string::npos; });
    // This match is ordered: enters come before exits, and within a step the wall's side is told
    // before the bullet's.
    EXPECT_THAT(lines, ElementsAre("wall.TriggerEnter(bullet)", "bullet.TriggerEnter(wall)", "wall.TriggerExit(bullet)",
                                   "bullet.TriggerExit(wall)"));
    EXPECT_FALSE(ears->outsideFixedStep);
}

// Nothing moves in this test. Creating or disabling the blast is the only change, and each must be
// noticed by the very next step.
TEST_F(PhysicsWorldTest, NewTriggerReportsWhatItAlreadyOverlaps) {
    Ref<CharacterController> role = Controller("role", {0, 0, 0});
    Listen(role);
    // The role has been through a step alone before the blast exists, so the overlap can only be
    // found from the new collider's side.
    Step();
    // An explosion area placed on the role: live until the next step only, and still it catches the role.
    Ref<SphereCollider> blast = Sphere("blast", {0.5f, 0, 0}, 1.5f, true);
    Listen(blast);
    EXPECT_THAT(During(), UnorderedElementsAre("blast.TriggerEnter(role)", "role.TriggerEnter(blast)"));
    blast->Enabled(false);
    EXPECT_THAT(During(), UnorderedElementsAre("blast.TriggerExit(role)", "role.TriggerExit(blast)"));
    // The exits were delivered once and the pair is forgotten, so a further step is silent.
    EXPECT_THAT(During(), IsEmpty());
}

// How a collider stops taking part, and what the other side hears at the next step.
struct LeaveCase {
    const char* name;
    std::function<void(Ref<BoxCollider> area)> leave;
    // The lines expected over the two steps after leaving, without the stays and in no fixed
    // order.
    std::vector<std::string> heard;
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class Leaving : public PhysicsWorldTest, public ::testing::WithParamInterface<LeaveCase> {};

// The visitor lies at the centre of the area from the start, so the first step opens the overlap.
// After that only the leave action can end it, as neither shape moves.
TEST_P(Leaving, EndsOverlapsWithExits) {
    Ref<BoxCollider> area = Box("area", {0, 0, 0}, {2, 2, 2}, true);
    Ref<SphereCollider> visitor = Sphere("visitor", {0, 0, 0}, 0.5f);
    Listen(area);
    Listen(visitor);
    Step();
    // Runs between two steps, when no notification is being delivered.
    GetParam().leave(area);
    // A destroy takes effect at the end of the frame, so its exits come in the frame after.
    std::vector<std::string> lines = During(2);
    // An area that is still alive in the first of the two steps may report a stay before it goes,
    // so stays are not compared.
    std::erase_if(lines, [](const std::string& line) { return line.find("Stay") != std::string::npos; });
    EXPECT_THAT(lines, ::testing::UnorderedElementsAreArray(GetParam().heard));
    // An exit must not be repeated once the pair has ended.
    EXPECT_THAT(During(), IsEmpty());
}

// Who hears an exit depends on what is left. A listener on the area's object hears it if that
// object is still active, even when the collider itself is destroyed; the visitor hears it in each
// case and reads "dead" for a collider that is gone. The solid case ends because two solids don't
// meet, and since both are alive, both names can still be read.
INSTANTIATE_TEST_SUITE_P(PhysicsWorldTest, Leaving,
                         ::testing::Values(
                             // The area's object stays active: its listener hears the exit too.
                             LeaveCase{"ColliderDisabled",
                                       [](Ref<BoxCollider> a) { a->Enabled(false); },
                                       {"area.TriggerExit(visitor)", "visitor.TriggerExit(area)"}},
                             // Its listener is inactive with it.
                             LeaveCase{"ObjectDeactivated",
                                       [](Ref<BoxCollider> a) { a->Owner().SetActive(false); },
                                       {"visitor.TriggerExit(area)"}},
                             // The exit names a collider that reads none by then.
                             LeaveCase{"ObjectDestroyed",
                                       [](Ref<BoxCollider> a) { Destroy(Ref<SceneObject>(a->Owner())); },
                                       {"visitor.TriggerExit(dead)"}},
                             LeaveCase{"ColliderDestroyed",
                                       [](Ref<BoxCollider> a) { Destroy(Ref<Component>(a)); },
                                       {"area.TriggerExit(visitor)", "visitor.TriggerExit(dead)"}},
                             LeaveCase{"TurnedSolid",
                                       [](Ref<BoxCollider> a) { a->isTrigger = false; },
                                       {"area.TriggerExit(visitor)", "visitor.TriggerExit(area)"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rules are applied again to overlaps that are already open, not just to new ones. The shapes
// stay where they are, so the exit and the later enter come from the rule alone.
TEST_F(PhysicsWorldTest, RuleChangedDuringAnOverlapEndsItWithExits) {
    Ref<BoxCollider> area = Box("area", {0, 0, 0}, {2, 2, 2}, true);
    Ref<SphereCollider> visitor = Sphere("visitor", {0, 0, 0}, 0.5f);
    Listen(visitor);
    Step();
    World().IgnoreCollision(area, visitor);
    EXPECT_THAT(During(), ElementsAre("visitor.TriggerExit(area)"));
    World().IgnoreCollision(area, visitor, false);
    EXPECT_THAT(During(), ElementsAre("visitor.TriggerEnter(area)"));
}

// Three listeners share the area's object: one that throws, one disabled and one awake. The
// exception has to be caught per listener, or the awake one, added last, would never be reached.
TEST_F(PhysicsWorldTest, DisabledListenersHearNothingAndAThrowingOneIsLogged) {
    Ref<BoxCollider> area = Box("area", {0, 0, 0}, {2, 2, 2}, true);
    Sphere("visitor", {0, 0, 0}, 0.5f);
    struct Thrower : Behaviour, PhysicsListener {
        void OnTriggerEnter(const Ref<Collider>&) override { throw std::runtime_error("listener broke"); }
    };
    area->Owner().AddComponent<Thrower>();
    Ref<Listener> asleep = Listen(area);
    asleep->Enabled(false);
    Ref<Listener> awake = Listen(area);
    // The tag stands in for the object's name in the recorded lines, so a line from the sleeping
    // listener on the same object would look different.
    awake->tag = "awake";
    EXPECT_THAT(During(), ElementsAre("awake.TriggerEnter(visitor)"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "listener broke"));
}

// A listener destroys the other collider and creates a new one while the step is still handing out
// notifications, so the world must not depend on its set of colliders staying the same during
// delivery.
TEST_F(PhysicsWorldTest, ListenersMayChangeTheWorldWhileHearing) {
    Ref<BoxCollider> area = Box("area", {0, 0, 0}, {2, 2, 2}, true);
    Ref<SphereCollider> visitor = Sphere("visitor", {0, 0, 0}, 0.5f);
    struct Remover : Behaviour, PhysicsListener {
        void OnTriggerEnter(const Ref<Collider>& other) override {
            // The destroy takes effect at the end of the frame, which is why the visitor still
            // hears its own enter in this step.
            Destroy(Ref<SceneObject>(other->Owner()));
            SceneObject::Create("spawned")->AddComponent<SphereCollider>()->isTrigger = true;
        }
    };
    area->Owner().AddComponent<Remover>();
    Listen(visitor);
    EXPECT_THAT(During(), ElementsAre("visitor.TriggerEnter(area)"));
    // The visitor's recorder went with its object and the area has none, so the exit that closes
    // the pair leaves no line.
    EXPECT_THAT(During(), IsEmpty());
    // A reference to a destroyed object reads as empty, even though this variable was never reset.
    EXPECT_FALSE(visitor);
    EXPECT_EQ(World().TriggerPairCount(), 1u);  // the spawned trigger in the area
}

// ==== collision notifications ====

TEST_F(PhysicsWorldTest, ControllerOnTheGroundHearsCollisionEnterStayAndExit) {
    // The ground's centre is at -0.5 and its height is 1, so its upper face lies at y = 0.
    Ref<BoxCollider> ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    Ref<CharacterController> role = Controller("role", {0, 1.5f, 0});
    Listen(ground);
    Listen(role);
    role->Move({0, -1, 0});
    // An ASSERT, since every expectation below rests on the role having landed.
    ASSERT_TRUE(role->IsGrounded());
    EXPECT_THAT(During(), UnorderedElementsAre("ground.CollisionEnter(role)", "role.CollisionEnter(ground)"));
    // No Move was made since the last step, and still the contact holds: it lasts until a move
    // breaks it.
    EXPECT_THAT(During(), UnorderedElementsAre("ground.CollisionStay(role)", "role.CollisionStay(ground)"));
    role->Move({0, 1, 0});
    EXPECT_THAT(During(), UnorderedElementsAre("ground.CollisionExit(role)", "role.CollisionExit(ground)"));
}

// Both sides get a record of the same contact, with the colliders swapped and the normal turned
// round.
TEST_F(PhysicsWorldTest, CollisionRecordFacesEachSide) {
    Ref<BoxCollider> ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    Ref<CharacterController> role = Controller("role", {0, 1.5f, 0});
    struct Keeper : Behaviour, PhysicsListener {
        // Kept as a copy, so that it can be read after the step that delivered it.
        Collision seen;
        void OnCollisionEnter(const Collision& c) override { seen = c; }
    };
    Ref<Keeper> groundSide = ground->Owner().AddComponent<Keeper>();
    Ref<Keeper> roleSide = role->Owner().AddComponent<Keeper>();
    role->Move({0, -1, 0});
    Step();
    EXPECT_EQ(roleSide->seen.collider, Ref<Collider>(ground));
    EXPECT_EQ(roleSide->seen.thisCollider, Ref<Collider>(role));
    // The normal points towards the side that receives the record: up for the role standing on the
    // ground, down for the ground beneath it.
    EXPECT_EQ(roleSide->seen.normal, Vector3::up);
    EXPECT_EQ(groundSide->seen.collider, Ref<Collider>(role));
    EXPECT_EQ(groundSide->seen.normal, Vector3::down);
    // The controller stops its skin width short of the surface, so that gap is the separation,
    // while the contact point lies on the ground's face at y = 0.
    EXPECT_NEAR(roleSide->seen.separation, role->skinWidth, 0.01f);
    EXPECT_NEAR(roleSide->seen.point.y, 0.0f, 0.01f);
}

// ==== character controllers meeting ====

class ControllersMeeting : public PhysicsWorldTest, public ::testing::WithParamInterface<bool> {};

// Controller a is sent 5 units along x with b standing at 3. It either stops against b or ends 2
// units beyond it, where the two no longer touch, so the step afterwards has nothing to report.
TEST_P(ControllersMeeting, BlockAndReportOnlyWhileTheSwitchIsOn) {
    const bool block = GetParam();
    World().ControllersBlockEachOther(block);
    Ref<CharacterController> a = Controller("a", {0, 0, 0});
    Ref<CharacterController> b = Controller("b", {3, 0, 0});
    Listen(a);
    Listen(b);
    Step();
    Take();
    a->Move({5, 0, 0});
    // Must be read before During: Hit is reported by the move itself and only to the one that
    // moved, whereas the collision enters come to both from the step.
    std::vector<std::string> hits = Take();
    std::vector<std::string> stepped = During();
    if (block) {
        // Two radii of 0.5 keep the centres 1 apart, and the skin width of a comes on top: 3 - 1 -
        // skin.
        EXPECT_NEAR(a->GetTransform().Position().x, 3 - 1 - a->skinWidth, 0.01f);
        EXPECT_EQ(a->CollisionFlags(), CollisionFlags::Sides);
        EXPECT_THAT(hits, ElementsAre("a.Hit(b)"));
        EXPECT_THAT(stepped, UnorderedElementsAre("a.CollisionEnter(b)", "b.CollisionEnter(a)"));
    } else {
        EXPECT_NEAR(a->GetTransform().Position().x, 5.0f, 1e-4f);
        EXPECT_EQ(a->CollisionFlags(), CollisionFlags::None);
        EXPECT_THAT(hits, IsEmpty());
        EXPECT_THAT(stepped, IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(PhysicsWorldTest, ControllersMeeting, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Blocking" : "PassingThrough"; });

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// Queries and moves between fixed steps bring only the colliders whose transforms changed: a trigger moved any way
// (its own transform, its parent's, a new parent) is met at its new place by a query and by the next fixed step at
// once, and a wall moved the same way blocks a controller's very next move.
TEST_F(PhysicsWorldTest, AMovedTriggerStillMeetsWhatItMeets) {
    // One way of moving the area. The move gets the area's own transform, its present parent and
    // another possible parent, and uses the one it needs.
    struct Case {
        const char* how;
        std::function<void(Transform& moved, Transform& holder, Transform& other)> move;
    };
    // All three ways end at (10, 0, -20). The last keeps the local position because of the false:
    // the area is at local zero, so under its new parent it lands exactly where that parent
    // stands.
    const Case cases[] = {
        {"own transform", [](Transform& moved, Transform&, Transform&) { moved.Position({10, 0, -20}); }},
        {"its parent", [](Transform&, Transform& holder, Transform&) { holder.Position({10, 0, -20}); }},
        {"a new parent",
         [](Transform& moved, Transform&, Transform& other) { moved.SetParent(Ref<Transform>(other), false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Ref<SceneObject> holder = Object("holder", {0, 0, -20});
        Ref<SceneObject> other = Object("other", {10, 0, -20});
        Ref<BoxCollider> area =
            Object("area", {0, 0, 0}, Ref<Transform>(holder->GetTransform()))->AddComponent<BoxCollider>();
        // Zero relative to the holder puts the area at (0, 0, -20), 10 units from the target, so
        // they don't touch before the move.
        area->GetTransform().LocalPosition({0, 0, 0});
        area->size = {2, 2, 2};
        area->isTrigger = true;
        Ref<BoxCollider> wall =
            Object("wall", {0, 0, 0}, Ref<Transform>(holder->GetTransform()))->AddComponent<BoxCollider>();
        wall->size = {0.5f, 4, 4};
        // Added to the holder's (0, 0, -20) this gives the world position (-3, 0, 0).
        wall->GetTransform().LocalPosition({-3, 0, 20});
        Ref<BoxCollider> target = Box("target", {10, 0, -20}, {1, 1, 1});
        Ref<Listener> ears = Listen(area);
        Step();  // everything synced where it was made
        Take();

        c.move(area->GetTransform(), holder->GetTransform(), other->GetTransform());
        std::vector<Ref<Collider>> found;
        // Asked with no step after the move, so the query itself has to bring the area to its new
        // place; with a stale position it would find the target alone. Collide is passed so that
        // the trigger is counted.
        EXPECT_EQ(World().OverlapSphere({10, 0, -20}, 0.1f, found, PhysicsWorld::kAllLayers,
                                        QueryTriggerInteraction::Collide),
                  2);  // the trigger, at once, and the target
        // Contains is enough, as this test asks whether the enter comes and not what else is
        // recorded.
        EXPECT_THAT(During(), ::testing::Contains("area.TriggerEnter(target)"));

        // A wall brought in front of a controller stops its next move without a fixed step between.
        Ref<CharacterController> role = Controller("role", {-6, 1, 20});
        // Takes in the new controller and the wall where they are, so the wall's move below is the
        // only change the next Move has to pick up.
        Step();
        wall->GetTransform().SetParent({}, false);
        // The wall is 0.5 thick, so its near face is at x = -4.75. A controller of radius 0.5
        // coming from -6 stops before -5.25, while an unblocked move would end at -3.
        wall->GetTransform().Position({-4.5f, 1, 20});
        role->Move({3, 0, 0});
        EXPECT_LT(role->GetTransform().Position().x, -5.0f);

        // The cases share one world, and leftovers at the same spot would spoil the count of 2 in
        // the next round. The area is not listed because it goes with its parent, holder or other;
        // the wall was detached above and has to be named.
        for (SceneObject* o : {holder.Get(), other.Get(), &target->Owner(), &role->Owner(), &wall->Owner()})
            Destroy(Ref<SceneObject>(*o));
        // Lets the destroys take effect before the next case builds its scene.
        Step();
        Take();
    }
}

}  // namespace
}  // namespace engine::testing
