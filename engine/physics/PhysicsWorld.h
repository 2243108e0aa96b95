#pragma once

#include "engine/core/Ref.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/RaycastHit.h"

#include <boost/describe.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_set>
#include <vector>

namespace engine {

class CharacterController;
class Collider;
class Component;
struct ControllerColliderHit;
class Engine;
class SceneObject;

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction : std::uint8_t {
    UseGlobal,  // as PhysicsWorld::QueriesHitTriggers says
    Ignore,
    Collide,
};
BOOST_DESCRIBE_ENUM(QueryTriggerInteraction, UseGlobal, Ignore, Collide)

// What a controller's sweep ran into (for CharacterController).
struct ControllerSweep {
    Collider* collider = nullptr;  // valid during the move
    float distance = 0;            // metres along the sweep to the first touch
    Vector3 point{};
    Vector3 normal{};  // unit, facing the controller
};

// The colliders of one engine in Bullet's collision world (no dynamics): which of them meet, what overlaps what
// at each fixed step, and the queries.
// - One world per engine, made on first use and dropped with the engine. Reach it with Current().
// - Each fixed step (the engine's Physics hook) colliders follow their transforms and the world finds the pairs
//   that overlap (a trigger with anything it meets) or touch (a controller with a solid collider); the changes
//   since the step before become enter / stay / exit notifications, delivered after the step (the Triggers hook)
//   through PhysicsListener, to the behaviours of both objects.
// - Rules of meeting, all on by default (everything meets everything): a matrix of layer pairs, whether triggers
//   meet triggers, whether character controllers block each other, whether one object tree meets itself, and
//   ignored pairs of colliders. Two colliders
//   of one object never meet. A change of the rules shows at the next step (pairs it parts leave with exits).
// - Queries and moves see colliders where their transforms are now, disabled ones not at all.
// - Main thread only; colliders may be added, changed and removed from any callback.
class PhysicsWorld {
public:
    static constexpr int kAllLayers = ~0;
    // Every layer but 2 ("Ignore Raycast"): what rays and casts look at unless told otherwise.
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);
    // Queries reach no farther than this, metres (an infinite distance means this far).
    static constexpr float kMaxQueryDistance = 100000.0f;

    // --- the world of the engine ---
    // The world of Engine::Current(), made on first use; Usage when there is no engine.
    static PhysicsWorld& Current();
    // The current engine's world when it has one; never makes one.
    static PhysicsWorld* Find();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- which colliders meet ---
    // Layers 0..31 (InvalidArgument otherwise); the matrix is symmetric.
    bool LayersCollide(int layerA, int layerB) const;
    void LayersCollide(int layerA, int layerB, bool collide);
    bool TriggersMeetTriggers() const { return triggersMeetTriggers_; }
    void TriggersMeetTriggers(bool meet) { triggersMeetTriggers_ = meet; }
    // Off: controllers walk through each other and report no collision with each other.
    bool ControllersBlockEachOther() const { return controllersBlock_; }
    void ControllersBlockEachOther(bool block) { controllersBlock_ = block; }
    // Off: colliders whose objects share one root (one object tree: a role with its trigger ranges and what it
    // carries) never meet.
    bool TreesMeetThemselves() const { return treesMeetThemselves_; }
    void TreesMeetThemselves(bool meet) { treesMeetThemselves_ = meet; }
    // Whether queries with QueryTriggerInteraction::UseGlobal report triggers.
    bool QueriesHitTriggers() const { return queriesHitTriggers_; }
    void QueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    // a and b (or, with ignore false, no longer) pass through each other and report nothing, until either is
    // destroyed. MissingObject for none or destroyed.
    void IgnoreCollision(const Ref<Collider>& a, const Ref<Collider>& b, bool ignore = true);
    bool IsCollisionIgnored(const Ref<Collider>& a, const Ref<Collider>& b) const;
    // IgnoreCollision for every pair of the colliders on root and below it now (inactive ones included);
    // colliders added later are not covered. MissingObject for none or destroyed.
    void IgnoreCollisionsWithin(const Ref<SceneObject>& root, bool ignore = true);
    // Every rule above: whether a and b would meet while both take part.
    bool CanMeet(const Collider& a, const Collider& b) const;

    // --- queries ---
    // direction need not be unit; a zero direction, a distance of 0 or less, or nothing in the way gives false
    // and leaves hit as it was. InvalidArgument for values that are not finite (except an infinite distance) and
    // for negative radii.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kMaxQueryDistance,
                 int layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere swept from origin; colliders it overlaps at the start are not reported.
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                    float maxDistance = kMaxQueryDistance, int layerMask = kDefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A capsule whose caps are centred on point1 and point2, swept from there.
    bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit& hit,
                     float maxDistance = kMaxQueryDistance, int layerMask = kDefaultRaycastLayers,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The colliders that share volume with the sphere or box, in the order they first took part; results is
    // cleared first and keeps its capacity. The count.
    int OverlapSphere(Vector3 center, float radius, std::vector<Ref<Collider>>& results, int layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    int OverlapBox(Vector3 center, Vector3 halfExtents, std::vector<Ref<Collider>>& results,
                   Quaternion orientation = Quaternion::identity, int layerMask = kAllLayers,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // --- state ---
    // Brings every collider to its transform and fields now (the fixed step does it). Queries and moves bring only
    // the colliders whose transforms changed since they were last brought (by the transforms' change counts): a
    // collider that never moves is never looked at again between fixed steps.
    void SyncTransforms();
    // Brings the colliders whose transforms changed since their last sync (what queries and moves do first).
    void SyncMoved();
    // Colliders taking part.
    std::size_t BodyCount() const;
    // Pairs overlapping or touching at the last fixed step.
    std::size_t TriggerPairCount() const { return triggerBefore_.size(); }
    std::size_t ContactPairCount() const { return contactBefore_.size(); }

private:
    friend class Collider;
    friend class CharacterController;
    struct Impl;

    // One pair seen at a step: a before b in id order, with their objects (which may outlive a destroyed
    // collider); the contact data for collisions, as seen from a.
    struct Pair {
        std::uint64_t key = 0;
        Ref<Collider> a{}, b{};
        Ref<SceneObject> objectA{}, objectB{};
        Vector3 point{}, normal{};
        float separation = 0;
        bool seenFromA = false;  // a controller contact found by a's probe
    };
    // Each enter is followed by its stay and exit: Compare counts on it.
    enum class NoticeKind : std::uint8_t {
        TriggerEnter,
        TriggerStay,
        TriggerExit,
        CollisionEnter,
        CollisionStay,
        CollisionExit,
    };
    struct Notice {
        NoticeKind kind;
        Pair pair;
    };

    explicit PhysicsWorld(Engine& engine);
    std::uint64_t Serial() const { return serial_; }

    // --- colliders (for Collider) ---
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Forget(Collider& collider);
    std::uint32_t IdOf(Collider& collider);

    // --- the fixed step ---
    void Simulate();
    void FindTriggerPairs();
    void FindContactPairs();
    void Compare(std::vector<Pair>& before, std::vector<Pair>& now, NoticeKind enter);
    void Deliver();
    void DeliverTo(const Notice& notice, bool toA);

    // --- for CharacterController ---
    // Placed shape of a collider taking part (synced first); null when it takes none.
    const PlacedShape* Placed(Collider& collider);
    void Sync(Collider& collider);
    bool SweepController(const CharacterController& controller, Vector3 from, Vector3 direction, float distance,
                         ControllerSweep& hit);
    // Normal of surface's face just below point, looking from a hair outward of it (so that a point on an edge
    // finds the face on top); fallback when there is none.
    Vector3 SurfaceNormal(const Collider& surface, Vector3 point, Vector3 outward, Vector3 fallback);
    // centre moved out of the solids the controller overlaps there, to clearance off them, as far as a few tries
    // manage.
    Vector3 PushOut(const CharacterController& controller, Vector3 centre, float clearance);
    // Hands hits to the controller object's listeners.
    void DeliverHits(const Ref<Collider>& controller, const std::vector<ControllerColliderHit>& hits);

    static inline PhysicsWorld* current_ = nullptr;
    static inline std::uint64_t nextSerial_ = 1;

    Engine* engine_;
    std::uint64_t serial_;
    std::unique_ptr<Impl> impl_;
    std::uint32_t nextId_ = 1;

    std::array<std::uint32_t, 32> layerMasks_;  // bit b of [a]: layers a and b collide
    bool triggersMeetTriggers_ = true;
    bool controllersBlock_ = true;
    bool treesMeetThemselves_ = true;
    bool queriesHitTriggers_ = true;
    std::unordered_set<std::uint64_t> ignored_;  // pair keys; looked up only, never walked for order

    // NOTE: kept sorted by key, so notifications come in the same order in every run.
    std::vector<Pair> triggerBefore_, triggerNow_, contactBefore_, contactNow_;
    std::vector<Notice> notices_;  // of the last step, until delivered
    std::vector<Notice> delivering_;
    // One per nesting depth of deliveries (a listener may move a controller, which delivers its hits).
    std::deque<std::vector<Ref<Component>>> listenerBuffers_;
    std::size_t deliveryDepth_ = 0;
};

}  // namespace engine
