/*
 * Fires real shots from an RPG and checks how they fly, what stops them and whom the explosion
 * hurts. Gun() ties a bullet template to an owner, Attake() puts a clone of it into the scene, and
 * Flying() finds that clone by name. Fire() steps frames until the clone is gone and then reads
 * the explosion place from the live area, if one was placed. Damage shows only some frames later,
 * because the area must first meet colliders in a physics step.
 */
#include "game/stage/objects/Bullet.h"

#include "tests/game/stage/support/ItemsFixture.h"
#include "game/stage/mono/RPG.h"
#include "game/stage/objects/Linear.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Orvane::PlayStage::testing {
namespace {

class BulletTest : public ItemsFixture {
protected:
    // The bullet template: a sphere trigger r 0.2 and a Linear shot exploding into an area of r 1.5.
    Ref<Bullet> BulletTemplate(bool withEffect = true) {
        Ref<engine::SceneObject> go = NewTemplate("Bullet");
        Ref<engine::SphereCollider> sphere = go->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 0.2f;
        Ref<Linear> bullet = go->AddComponent<Linear>();
        // Without an effect template the shot still flies, but it logs an error and places no area
        // when it explodes.
        if (withEffect) bullet->effectPfb = AreaTemplate(1.5f, "RpgBoom");
        return bullet;
    }
    // An RPG held by owner (not mounted: the shot starts from the owner either way).
    static Ref<Mono::RPG> Gun(const Built& owner, const Ref<Bullet>& pfb) {
        Ref<engine::SceneObject> go = engine::SceneObject::Create("Weapon");
        Ref<Mono::RPG> rpg = go->AddComponent<Mono::RPG>();
        rpg->bulletPfb = pfb;
        rpg->owner = owner.role;
        return rpg;
    }
    static Ref<Bullet> Flying() {
        // The lookup goes by the name of the clone, so it suits one shot in flight at a time,
        // which is how the tests fire. It returns an empty ref when nothing was fired.
        Ref<engine::SceneObject> go = engine::SceneObject::Find("Bullet(Clone)");
        return go ? go->GetComponent<Bullet>() : Ref<Bullet>();
    }
    struct Flight {
        int frames = 0;     // frames until it went
        Vector3 boom{};     // where it exploded
        bool area = false;  // an explosion area was placed
    };
    // Fires along +z and follows the shot until it goes.
    Flight Fire(const Ref<Mono::RPG>& rpg) {
        Flight f;
        rpg->Attake({0, 0, 1});
        Ref<Bullet> shot = Flying();
        if (!shot) return f;
        // The limit of 60 frames is 2 s, twice the flight time of a shot, so a shot that never
        // ends cannot hang the test.
        while (shot && f.frames < 60) {
            // Read before the step, because the shot may be gone after it. Without an area this
            // stays the result and can lag the real end by one frame of flight.
            f.boom = shot->GetTransform().Position();
            StepFrames(1);
            ++f.frames;
        }
        std::vector<Ref<RoleAreaTrigger>> areas = LiveAreas();
        if (!areas.empty()) {
            f.area = true;
            // The area stands where the shot exploded, which is more exact than the last position
            // seen in flight.
            f.boom = areas.back()->GetTransform().Position();
        }
        return f;
    }
};

TEST_F(BulletTest, AShotLeavesHalfAUnitAboveItsOwnerFacingItsWayAndFliesTenUnitsASecond) {
    Built e = Escaper({2, 0, -5});
    Ref<Mono::RPG> rpg = Gun(e, BulletTemplate());
    rpg->Attake(Vector3(1, 0, 1).normalized());
    Ref<Bullet> shot = Flying();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->GetTransform().Position(), e.role->GetTransform().Position() + Vector3(0, 0.5f, 0));
    EXPECT_EQ(shot->GetTransform().Forward(), Vector3(1, 0, 1).normalized());
    EXPECT_EQ(shot->owner, e.role);
    const Vector3 start = shot->GetTransform().Position();
    StepFrames(3);
    // 3 frames of 1/30 s at 10 units a second make 1 unit.
    EXPECT_NEAR((shot->GetTransform().Position() - start).magnitude(), 1.0f, 1e-4);
}

constexpr float kShotStep = 10.0f / 30 + 1e-4f;  // a frame's flight

enum class Obstacle { None, TeamMate, Trigger, Wall, Enemy };

struct FlightCase {
    std::string name;
    Obstacle obstacle;
    float stopMin, stopMax;  // z range of the explosion (the shot leaves at z 0)
};

TEST_F(BulletTest, ItPassesItsOwnSideAndTriggersAndExplodesOnTheOtherSideOnASolidOrAfterOneSecond) {
    // A free shot flies 1 s and ends near z 10; 9.6 leaves room for one frame of 0.333. The wall
    // is 0.5 thick, so its near face is at 4.75, and a sphere of radius 0.2 touches it from z 4.55
    // on, giving a range up to about 4.883. The hunter's near side is taken as 3.65, giving 3.45
    // to about 3.783.
    const FlightCase cases[] = {
        {"nothing in the way", Obstacle::None, 9.6f, 10.01f},
        {"a team-mate in the way", Obstacle::TeamMate, 9.6f, 10.01f},
        {"a trigger volume in the way", Obstacle::Trigger, 9.6f, 10.01f},
        // Met in the first physics step that finds the shot's sphere touching the face: within one frame's flight.
        {"a wall at z 5", Obstacle::Wall, 4.75f - 0.2f, 4.75f - 0.2f + kShotStep},
        {"a hunter at z 4", Obstacle::Enemy, 3.65f - 0.2f, 3.65f - 0.2f + kShotStep},
    };
    // Roles and blocks of earlier cases stay in the scene, so each case gets its own lane 12 units
    // further along x (-24 to 24), and index keeps rising to give each escaper its own number.
    float x = -24;
    int index = 0;
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(c.name);
        Built shooter = Escaper({x, 0, 0}, index++);
        std::optional<Built> other;
        if (c.obstacle == Obstacle::TeamMate) other = Escaper({x, 0, 3}, index++);
        if (c.obstacle == Obstacle::Enemy) other = Hunter({x, 0, 4});
        if (c.obstacle == Obstacle::Trigger || c.obstacle == Obstacle::Wall) {
            Ref<engine::SceneObject> block = engine::SceneObject::Create("Block");
            block->GetTransform().Position({x, 1, c.obstacle == Obstacle::Wall ? 5.0f : 3.0f});
            Ref<engine::BoxCollider> box = block->AddComponent<engine::BoxCollider>();
            box->size = {3, 2, 0.5f};
            box->isTrigger = c.obstacle == Obstacle::Trigger;
        }
        StepFrames(1);
        // Health is read before the shot, as the later checks compare against it rather than
        // against a fixed starting value.
        const int otherHp = other ? Hp(*other) : 0;
        const int shooterHp = Hp(shooter);
        const Flight f = Fire(Gun(shooter, BulletTemplate()));
        EXPECT_TRUE(f.area);
        EXPECT_GE(f.boom.z, c.stopMin);
        EXPECT_LE(f.boom.z, c.stopMax);
        if (c.obstacle == Obstacle::None) EXPECT_NEAR(f.frames * kFrame, 1, kFrame + 1e-4) << "1 s of flight";
        // Gives the area its physics steps before health is compared.
        StepFrames(2);
        EXPECT_EQ(Hp(shooter), shooterHp);
        // The shot ends near z 10, far from the mate at z 3, so this checks the passing flight; an
        // explosion beside a mate is checked in the next test.
        if (c.obstacle == Obstacle::TeamMate) EXPECT_EQ(Hp(*other), otherHp) << "its own side is spared";
        if (c.obstacle == Obstacle::Enemy) EXPECT_EQ(Hp(*other), otherHp - Bullet::DAMAGE);
        AdvanceSeconds(3.1);  // the area goes
        x += 12;
    }
    EXPECT_EQ(Failures(), 0u);
}

TEST_F(BulletTest, TheExplosionTakesFiftyFromEachRoleOfTheOtherSideInItsAreaOnceHoweverManyCollidersItHas) {
    Built e = Escaper({0, 0, 0}, 0);
    Built mate = Escaper({1.5f, 0, 4.2f}, 1);
    // The shot bursts on the wall between about z 4.55 and 4.88. The hunter's centre is then at
    // most about 1.35 away, and the mate, about 1.54 to 1.65 away at its centre, is still reached
    // by its body, so both lie in the radius of 1.5.
    Built h = Hunter({-0.5f, 0, 5.8f});
    Ref<engine::SceneObject> pack = engine::SceneObject::Create("Pack", h.role->body);
    pack->GetTransform().LocalPosition({0, 1, -0.3f});
    pack->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.5f, 0.3f};
    // The pack was added after the role woke, so it must be registered by hand. Without the entry
    // it would not count as the hunter's second collider, and the check for a single hit would
    // prove nothing.
    ColliderMgr::Instance().Register(pack->GetComponent<engine::BoxCollider>(), h.role);
    Ref<engine::SceneObject> wall = engine::SceneObject::Create("Wall");
    wall->GetTransform().Position({0, 1, 5});
    wall->AddComponent<engine::BoxCollider>()->size = {1, 2, 0.5f};
    StepFrames(1);
    const int hunterHp = Hp(h);
    const int mateHp = Hp(mate);
    const Flight f = Fire(Gun(e, BulletTemplate()));
    ASSERT_TRUE(f.area);
    StepFrames(3);
    EXPECT_EQ(Hp(h), hunterHp - Bullet::DAMAGE) << "once";
    EXPECT_EQ(Hp(mate), mateHp);
}

TEST_F(BulletTest, AMissingBulletTemplateFiresNothingAndAMissingEffectTemplateExplodesWithoutAnArea) {
    Built e = Escaper({0, 0, 0});
    Gun(e, {})->Attake({0, 0, 1});
    EXPECT_FALSE(Flying()) << "no bullet";
    ASSERT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error)[0], "[Weapon] [Weapon] has no bullet template, firing nothing");

    // Drops the error of the first shot, so that the count of 1 below belongs to the second.
    log.Clear();
    const Flight f = Fire(Gun(e, BulletTemplate(false)));
    EXPECT_NEAR(f.frames * kFrame, 1, kFrame + 1e-4);
    EXPECT_FALSE(f.area);
    ASSERT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error)[0],
              "[Bullet] [Bullet(Clone)] has no effect template, exploding without an area");
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
