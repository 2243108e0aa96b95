/*
 * Moves shapes through a simulated physics scene and checks that small relay components hand
 * trigger and collision notifications on to handlers living on other objects. Watchers and the
 * router append to one list owned by the fixture, so the order across several handlers can be
 * compared directly. A changed position is noticed at the next Step, which is why the tests
 * alternate between moving and stepping. The last test covers Base, which takes relays over when
 * it starts and turns their events into calls of its own operations.
 */
#include "tests/engine/physics/PhysicsFixture.h"
#include "framework/app/physics/Base.h"
#include "framework/app/physics/CollisionEnter.h"
#include "framework/app/physics/CollisionExit.h"
#include "framework/app/physics/CollisionStay.h"
#include "framework/app/physics/TriggerEnter.h"
#include "framework/app/physics/TriggerExit.h"
#include "framework/app/physics/TriggerStay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Collider;
using engine::Collision;
using engine::Ref;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A handler object elsewhere in the scene: writes "tag:kind(other)".
struct Watcher {
    // Not owned. Several watchers share the fixture's list, which keeps their lines in the order
    // of the calls.
    std::vector<std::string>* lines;
    std::string tag;
    // The returned handler captures this, so the watcher must stay alive and in place for as long
    // as the relay can call it. The kind is copied into the handler.
    engine::Event<Ref<Collider>>::Handler Trigger(std::string kind) {
        return [this, kind](Ref<Collider> other) {
            lines->push_back(tag + ":" + kind + "(" + other->Owner().Name() + ")");
        };
    }
    // Same lifetime rule as Trigger. The collision record arrives by reference and is read during
    // the call, so nothing of it is kept afterwards except the text.
    engine::Event<const Collision&>::Handler Hit(std::string kind) {
        return [this, kind](const Collision& c) {
            lines->push_back(tag + ":" + kind + "(" + c.collider->Owner().Name() + ")");
        };
    }
};

class RelayTest : public engine::testing::PhysicsFixture {
protected:
    std::vector<std::string> lines;
};

TEST_F(RelayTest, TriggerRelaysPassEnterStayAndExitToHandlersElsewhere) {
    Ref<engine::BoxCollider> area = Box("area", {0, 0, 0}, {2, 2, 2}, true);
    Ref<engine::SphereCollider> visitor = Sphere("visitor", {5, 0, 0}, 0.5f);
    auto enter = area->Owner().AddComponent<PhysicsEx::TriggerEnter>();
    auto stay = area->Owner().AddComponent<PhysicsEx::TriggerStay>();
    auto exit = area->Owner().AddComponent<PhysicsEx::TriggerExit>();
    Watcher first{&lines, "first"}, second{&lines, "second"};
    enter->on += first.Trigger("enter");
    enter->on += second.Trigger("enter");  // two users of one relay, in the order they appended
    stay->on += first.Trigger("stay");
    exit->on += first.Trigger("exit");
    // Runs once with the visitor still outside at x = 5, so that the later enter comes from the
    // move and not from the initial placement.
    Step();
    visitor->GetTransform().Position({0.5f, 0, 0});
    Step();
    // The stay relay is attached as well but adds nothing yet: the step that reports the enter
    // does not also report a stay.
    EXPECT_THAT(lines, ElementsAre("first:enter(visitor)", "second:enter(visitor)"));
    lines.clear();
    // Nothing has moved since the enter, so this step yields the stay.
    Step();
    EXPECT_THAT(lines, ElementsAre("first:stay(visitor)"));
    lines.clear();
    visitor->GetTransform().Position({5, 0, 0});
    Step();
    EXPECT_THAT(lines, ElementsAre("first:exit(visitor)"));
}

// Covers two silent cases in one pass: an enter relay whose event has no handler, and a disabled
// exit relay that does have one. The visitor goes in and out again so that both relays get their
// occasion.
TEST_F(RelayTest, ARelayWithoutHandlersOrSwitchedOffIgnoresItsNotifications) {
    Ref<engine::BoxCollider> area = Box("area", {0, 0, 0}, {2, 2, 2}, true);
    Ref<engine::SphereCollider> visitor = Sphere("visitor", {5, 0, 0}, 0.5f);
    area->Owner().AddComponent<PhysicsEx::TriggerEnter>();
    auto off = area->Owner().AddComponent<PhysicsEx::TriggerExit>();
    Watcher w{&lines, "w"};
    off->on += w.Trigger("exit");
    off->Enabled(false);
    Step();
    visitor->GetTransform().Position({0.5f, 0, 0});
    Step();
    visitor->GetTransform().Position({5, 0, 0});
    Step();
    EXPECT_THAT(lines, IsEmpty());
    // Raising an event without handlers must not show up as a logged exception either.
    EXPECT_THAT(log.Texts(engine::LogLevel::Exception), IsEmpty());
}

// The relays sit on the ground, yet the lines name the role, because the record's collider is the
// other party of the contact.
TEST_F(RelayTest, CollisionRelaysPassTheCollisionRecords) {
    Ref<engine::BoxCollider> ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    Ref<engine::CharacterController> role = Controller("role", {0, 1.5f, 0});
    Watcher w{&lines, "w"};
    ground->Owner().AddComponent<PhysicsEx::CollisionEnter>()->on += w.Hit("enter");
    ground->Owner().AddComponent<PhysicsEx::CollisionStay>()->on += w.Hit("stay");
    ground->Owner().AddComponent<PhysicsEx::CollisionExit>()->on += w.Hit("exit");
    // Moving down brings the role into contact with the ground. The two steps that follow give the
    // enter and then the stay, and moving back up before the third step gives the exit.
    role->Move({0, -1, 0});
    Step();
    Step();
    role->Move({0, 1, 0});
    Step();
    EXPECT_THAT(lines, ElementsAre("w:enter(role)", "w:stay(role)", "w:exit(role)"));
}

// Writes what reaches its routing operations.
class Router : public PhysicsEx::Base {
public:
    // Assigned after AddComponent, which constructs the component without arguments, and needed
    // before the first trigger event arrives.
    std::vector<std::string>* lines = nullptr;
    void OnAnyTriggerEnter(Ref<Collider> other) override {
        lines->push_back("router:enter(" + other->Owner().Name() + ")");
    }
    void OnAnyTriggerExit(Ref<Collider> other) override {
        lines->push_back("router:exit(" + other->Owner().Name() + ")");
    }
};

TEST_F(RelayTest, BaseTakesItsRelaysOverAtStartAndRoutesThemToItsOperations) {
    Ref<engine::BoxCollider> area = Box("area", {0, 0, 0}, {2, 2, 2}, true);
    Ref<engine::SphereCollider> visitor = Sphere("visitor", {5, 0, 0}, 0.5f);
    auto enter = area->Owner().AddComponent<PhysicsEx::TriggerEnter>();
    auto exit = area->Owner().AddComponent<PhysicsEx::TriggerExit>();
    Watcher earlier{&lines, "earlier"};
    // Appended before the router starts, to show that the takeover discards handlers that were
    // already there.
    enter->on += earlier.Trigger("enter");
    Ref<Router> router = engine::SceneObject::Create("router")->AddComponent<Router>();
    router->lines = &lines;
    router->triggerEnters = {enter, enter};  // listed twice: still one handler
    router->triggerExits = {exit};
    Step();  // the router starts
    // One handler remains although two were candidates and the relay is listed twice. With a plain
    // append the count would be three, and one entry would write several lines.
    EXPECT_EQ(enter->on.Count(), 1u);
    visitor->GetTransform().Position({0.5f, 0, 0});
    Step();
    visitor->GetTransform().Position({5, 0, 0});
    Step();
    // No line from the earlier watcher appears, so the router replaced its handler instead of
    // joining it.
    EXPECT_THAT(lines, ElementsAre("router:enter(visitor)", "router:exit(visitor)"));
}

}  // namespace
