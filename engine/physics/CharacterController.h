#pragma once

#include "engine/physics/Collider.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct ControllerColliderHit;
struct ControllerSweep;

// Where the last CharacterController::Move touched something, one bit each.
enum class CollisionFlags : std::uint8_t {
    None = 0,
    Sides = 1 << 0,  // the cylinder of the capsule
    Above = 1 << 1,  // the upper cap
    Below = 1 << 2,  // the lower cap: ground
};
BOOST_DESCRIBE_ENUM(CollisionFlags, None, Sides, Above, Below)
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(std::uint8_t(a) | std::uint8_t(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(std::uint8_t(a) & std::uint8_t(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool Has(CollisionFlags flags, CollisionFlags bit) { return (flags & bit) != CollisionFlags::None; }

// A capsule that walks: moved by code with Move, which slides it along what it runs into, climbs ledges up to
// stepOffset, treats ground steeper than slopeLimit as a wall and keeps skinWidth off every surface. No forces,
// no gravity of its own: the caller passes the fall in the motion.
// - The capsule stays upright whatever the transform's rotation; radius scales with the larger of x and z, height
//   with y.
// - It is a solid collider of the world: triggers see it, other controllers run into it (unless the world says
//   controllers do not block each other), queries hit it.
// - Writing the transform moves it there at once, without sweeping (a teleport); the next Move starts there.
// - Disabled (or on an inactive object) it ignores moves and takes no part in collisions.
class CharacterController : public Collider {
public:
    float slopeLimit = 45.0f;  // degrees from flat: steeper ground stops it like a wall
    float stepOffset = 0.3f;   // metres above the ground: ledges up to this high are climbed while grounded
    float skinWidth = 0.08f;   // metres kept off what it touches; much less and sweeps start inside geometry
    Vector3 center{};          // of the capsule, in the transform's space
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included

    // --- moving ---
    // Moves by motion (world metres, this frame's share) as far as the world lets it: first out of anything it
    // was found inside (something placed on it), then up (motion's rise and, while grounded and moving sideways,
    // stepOffset), sideways with sliding, and down (motion's fall and the step taken). OnControllerColliderHit
    // reaches the object's listeners after the move. InvalidArgument for a motion that is not finite; nothing
    // (None) while disabled or inactive.
    engine::CollisionFlags Move(Vector3 motion);

    // --- the last move ---
    // Touched ground (Below) in the last move.
    bool IsGrounded() const { return grounded_; }
    // Distance of the last move over the frame's scaled delta time; zero when the time did not advance.
    Vector3 Velocity() const { return velocity_; }
    engine::CollisionFlags CollisionFlags() const { return flags_; }

    ColliderShape Shape() const override;
    bool IsController() const override { return true; }

    BOOST_DESCRIBE_CLASS(CharacterController, (Collider), (slopeLimit, stepOffset, skinWidth, center, radius, height),
                         (), ())

private:
    struct Pass;

    float Skin() const;
    // One attempt at the whole move from start with a step of stepHeight; the capsule centre it ends at.
    Vector3 Attempt(Vector3 start, Vector3 motion, float stepHeight, Pass& pass);
    // Moves centre along the world's up (sign +1) or down (-1) by up to distance; the distance covered.
    float MoveVertical(Vector3& centre, float distance, float sign, Pass& pass);
    void MoveSideways(Vector3& centre, Vector3 motion, Pass& pass);
    // Notes where the capsule, centred at centre, touched and which collider it met.
    void NoteHit(Pass& pass, const Vector3& centre, const ControllerSweep& hit);

    // Hits of the move under way, and those being handed to listeners (a listener may move the controller again).
    std::vector<ControllerColliderHit> hits_;
    std::vector<ControllerColliderHit> delivering_;
    bool isDelivering_ = false;
    bool grounded_ = false;
    Vector3 velocity_{};
    engine::CollisionFlags flags_ = engine::CollisionFlags::None;
};
ENGINE_TYPE_NAME(CharacterController, "Engine.CharacterController")

// A surface that CharacterController::Move ran into, once per collider and move.
struct ControllerColliderHit {
    Ref<CharacterController> controller{};
    Ref<Collider> collider{};
    Vector3 point{};          // world point on the collider
    Vector3 normal{};         // unit surface normal at point, facing the controller
    Vector3 moveDirection{};  // unit direction of the whole move
    float moveLength = 0;     // length of the whole move, metres
};

}  // namespace engine
