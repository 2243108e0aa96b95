#include "engine/physics/CharacterController.h"

#include "engine/base/Failure.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kMinSkin = 1e-3f;         // metres: a skin of nothing would let sweeps start inside what they touch
constexpr int kSlideTries = 4;            // sweeps of one sideways move: the wall, a second wall, a corner...
constexpr float kTiny = 1e-6f;            // metres: shorter moves are no move
constexpr float kClimbTolerance = 1e-4f;  // metres of rise that count as none

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// How far short of a touch along direction the capsule stops, so that it ends a skin off the surface measured
// along the surface's normal (an oblique approach stops further back).
float Backoff(Vector3 direction, Vector3 normal, float skin) {
    return skin / std::max(-Vector3::Dot(direction, normal), 1e-3f);
}
float FiniteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

// What one attempt at a move found.
struct CharacterController::Pass {
    PhysicsWorld* world = nullptr;
    float radius = 0;  // world size of the capsule
    float halfSegment = 0;
    Vector3 moveDirection{};
    float moveLength = 0;
    engine::CollisionFlags flags = engine::CollisionFlags::None;
    bool landed = false;      // the downward sweep met ground
    Vector3 landingNormal{};  // of the ground face under the touch
    Vector3 landingPoint{};
};

ColliderShape CharacterController::Shape() const {
    return {.kind = ColliderShape::Kind::Capsule,
            .center = center,
            .radius = radius,
            .height = height,
            .direction = 1,
            .upright = true};
}

float CharacterController::Skin() const { return std::max(FiniteOr(skinWidth, 0), kMinSkin); }

engine::CollisionFlags CharacterController::Move(Vector3 motion) {
    if (!Finite(motion))
        throw InvalidArgument(fmt::format("physics: CharacterController.Move by [{}] is not finite", motion));
    if (!IsActiveAndEnabled()) return engine::CollisionFlags::None;
    PhysicsWorld& world = PhysicsWorld::Current();
    // Everything else where its transform says now, this one too (a transform written since is a teleport).
    world.SyncMoved();
    const PlacedShape* placed = world.Placed(*this);
    if (placed == nullptr) return engine::CollisionFlags::None;
    const Vector3 start = placed->position;
    const float length = motion.magnitude();

    auto fresh = [&] {
        hits_.clear();
        return Pass{.world = &world,
                    .radius = placed->radius,
                    .halfSegment = placed->halfSegment,
                    .moveDirection = length > kTiny ? motion / length : Vector3::zero,
                    .moveLength = length};
    };
    Pass pass = fresh();
    const Vector3 free = world.PushOut(*this, start, Skin());
    const bool sideways = motion.x * motion.x + motion.z * motion.z > kTiny * kTiny;
    // NOTE: it rests a skin above the ground already, so lifting it by the step offset less the skin puts the
    // bottom of the capsule exactly stepOffset above the ground: ledges up to that height pass under it.
    const float step = grounded_ && sideways ? std::max(FiniteOr(stepOffset, 0) - Skin(), 0.0f) : 0.0f;
    Vector3 end = Attempt(free, motion, step, pass);
    if (step > 0 && pass.landed && end.y > free.y + kClimbTolerance) {
        // The step put it on ground too steep to stand on, or on the edge of a ledge higher than the step (where
        // the round bottom rests): walk again as if no ledge could be climbed.
        const float bottom = free.y - placed->halfSegment - placed->radius;
        const bool steep = Vector3::Angle(pass.landingNormal, Vector3::up) > FiniteOr(slopeLimit, 45.0f);
        const bool tooHigh = pass.landingPoint.y > bottom + step + kClimbTolerance;
        if (steep || tooHigh) {
            pass = fresh();
            end = Attempt(free, motion, 0, pass);
        }
    }

    Transform& transform = GetTransform();
    transform.Position(transform.Position() + (end - start));
    world.Sync(*this);
    flags_ = pass.flags;
    grounded_ = Has(flags_, engine::CollisionFlags::Below);
    const double dt = Time::DeltaTime();
    velocity_ = dt > 0 ? (end - start) / float(dt) : Vector3::zero;

    if (!hits_.empty()) {
        // A listener may move this controller again: that move's hits go through a list of their own.
        if (isDelivering_) {
            std::vector<ControllerColliderHit> nested;
            nested.swap(hits_);
            world.DeliverHits(Ref<Collider>(this), nested);
        } else {
            delivering_.swap(hits_);
            isDelivering_ = true;
            world.DeliverHits(Ref<Collider>(this), delivering_);
            isDelivering_ = false;
            delivering_.clear();
        }
    }
    return flags_;
}

Vector3 CharacterController::Attempt(Vector3 centre, Vector3 motion, float stepHeight, Pass& pass) {
    const float rise = std::max(motion.y, 0.0f), fall = std::max(-motion.y, 0.0f);
    const float lifted = MoveVertical(centre, rise + stepHeight, 1, pass);
    // A low ceiling takes from the step first: the rise is what was asked for.
    const float stepTaken = std::clamp(lifted - rise, 0.0f, stepHeight);
    MoveSideways(centre, {motion.x, 0, motion.z}, pass);
    MoveVertical(centre, stepTaken + fall, -1, pass);
    return centre;
}

float CharacterController::MoveVertical(Vector3& centre, float distance, float sign, Pass& pass) {
    if (!(distance > 0)) return 0;
    const Vector3 direction = sign > 0 ? Vector3::up : Vector3::down;
    const float skin = Skin();
    ControllerSweep hit;
    // NOTE: the sweep reaches a skin further, so that ground within the skin counts as touched: that is how a
    // controller standing still (falling by a hair each frame) stays grounded.
    if (!pass.world->SweepController(*this, centre, direction, distance + skin, hit)) {
        centre += direction * distance;
        return distance;
    }
    const float travel = std::clamp(hit.distance - Backoff(direction, hit.normal, skin), 0.0f, distance);
    const Vector3 touching = centre + direction * hit.distance;
    NoteHit(pass, touching, hit);
    centre += direction * travel;
    if (sign < 0) {
        pass.landed = true;
        pass.landingPoint = hit.point;
        // NOTE: the normal of the face under the touch, not of the touch: the round bottom resting on a ledge's
        // edge touches at a steep angle, yet the ground there is flat.
        Vector3 outward{hit.point.x - touching.x, 0, hit.point.z - touching.z};
        pass.landingNormal = pass.world->SurfaceNormal(*hit.collider, hit.point, outward.normalized(), hit.normal);
    }
    return travel;
}

void CharacterController::MoveSideways(Vector3& centre, Vector3 motion, Pass& pass) {
    const float skin = Skin();
    Vector3 remaining = motion;
    Vector3 firstWall;
    for (int attempt = 0; attempt < kSlideTries && remaining.sqrMagnitude() > kTiny * kTiny; ++attempt) {
        const float length = remaining.magnitude();
        const Vector3 direction = remaining / length;
        ControllerSweep hit;
        if (!pass.world->SweepController(*this, centre, direction, length + skin, hit)) {
            centre += remaining;
            return;
        }
        const float travel = std::clamp(hit.distance - Backoff(direction, hit.normal, skin), 0.0f, length);
        NoteHit(pass, centre + direction * hit.distance, hit);
        centre += direction * travel;
        if (travel >= length) return;  // it lies within the skin beyond the end
        remaining = direction * (length - travel);
        // NOTE: slides along the wall's horizontal normal, never up it: rising is the step's and the slope's
        // business, so a capsule's round bottom can not ride up a ledge higher than the step offset.
        Vector3 wall{hit.normal.x, 0, hit.normal.z};
        if (wall.sqrMagnitude() < kTiny * kTiny) return;
        wall.Normalize();
        remaining -= wall * Vector3::Dot(remaining, wall);
        if (attempt == 0) {
            firstWall = wall;
        } else if (Vector3::Dot(remaining, firstWall) < 0) {
            return;  // into a corner: the slide along one wall runs into the other
        }
    }
}

void CharacterController::NoteHit(Pass& pass, const Vector3& centre, const ControllerSweep& hit) {
    // Where on the capsule it touched: below the centre of the lower cap is ground, above the upper cap's is
    // ceiling, the rest is a side.
    const float tolerance = 1e-3f + 0.01f * pass.radius;
    const float lowerCap = centre.y - pass.halfSegment, upperCap = centre.y + pass.halfSegment;
    if (hit.point.y < lowerCap - tolerance)
        pass.flags |= engine::CollisionFlags::Below;
    else if (hit.point.y > upperCap + tolerance)
        pass.flags |= engine::CollisionFlags::Above;
    else
        pass.flags |= engine::CollisionFlags::Sides;
    const auto same = [&](const ControllerColliderHit& h) { return h.collider.Get() == hit.collider; };
    if (std::find_if(hits_.begin(), hits_.end(), same) != hits_.end()) return;
    hits_.push_back(ControllerColliderHit{.controller = Ref<CharacterController>(this),
                                          .collider = Ref<Collider>(hit.collider),
                                          .point = hit.point,
                                          .normal = hit.normal,
                                          .moveDirection = pass.moveDirection,
                                          .moveLength = pass.moveLength});
}

}  // namespace engine
