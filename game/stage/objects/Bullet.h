#pragma once

#include "game/stage/objects/RoleAreaTrigger.h"
#include "game/shell/common/Lineup.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

#include <optional>

namespace Orvane::PlayStage {

class RoleBase;

// A shot of the RPG: flies along dir, passes through the shooter's side and through trigger volumes, and explodes
// on the other side's roles and on any solid collider into an area that takes 50 HP from each role of the other
// side it meets (once per role, however many colliders it has).
// - Set up by one chain: SetRole(shooter).SetPos(p).SetDir(d); the setters give the bullet itself.
// - The shooter's side is kept when it is set, so the explosion acts by it whatever became of the shooter.
// - It explodes once; its object goes at the end of that frame.
// - Main thread only.
class Bullet : public engine::Behaviour, public engine::PhysicsListener {
public:
    static constexpr int DAMAGE = 50;  // HP each role of the other side in the area loses

    // ==== Fields ====
    engine::Ref<engine::SceneObject> boomSePfb;  // the explosion's sound, played by whoever wants it
    engine::Ref<RoleAreaTrigger> effectPfb;      // the explosion area
    float speed = 10;                            // units per second
    float lifetime = 1;                          // seconds of flight before it explodes by itself
    engine::Vector3 dir{};
    engine::Ref<RoleBase> owner;

    // ==== Set-up ====
    virtual Bullet& SetRole(const engine::Ref<RoleBase>& role);
    virtual Bullet& SetPos(engine::Vector3 pos);
    // Stores dir and turns the bullet to face it.
    virtual Bullet& SetDir(engine::Vector3 direction);
    virtual Bullet& SetSpeed(float value);
    // Places the explosion area (without an effect template: an error, no area) and removes the bullet; only the
    // first call acts.
    virtual void Boom();

    bool isBoomed() const { return boomed_; }
    std::optional<Lineup> ownerLineup() const { return ownerLineup_; }

    BOOST_DESCRIBE_CLASS(Bullet, (engine::Behaviour), (boomSePfb, effectPfb), (), ())

protected:
    void OnTriggerEnter(const engine::Ref<engine::Collider>& other) override;

private:
    std::optional<Lineup> ownerLineup_;
    bool boomed_ = false;
};
ENGINE_TYPE_NAME(Bullet, "Orvane.PlayStage.Bullet")

}  // namespace Orvane::PlayStage
