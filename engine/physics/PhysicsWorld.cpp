// ==== Sections ====
// Bullet glue      conversions, shapes, the bodies that stand for colliders
// World            one per engine, owned through its hooks
// Rules            layer matrix, ignored pairs, CanMeet
// Colliders        taking part and leaving
// Fixed step       syncing, trigger pairs, controller contacts, notifications
// Queries          rays, casts, overlaps
// Controllers      sweeps and push-out for CharacterController

#include "engine/physics/PhysicsWorld.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CallbackScope.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/PhysicsListener.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletCollisionCommon.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

namespace engine {

// ==== Bullet glue ====

namespace {

// Broadphase groups: the pair cache only holds pairs with a trigger in them; everything else the world needs
// (controller contacts, sweeps, queries) it asks for with its own filters.
constexpr int kSolidGroup = 1;
constexpr int kTriggerGroup = 2;
constexpr int kControllerGroup = 4;
// Bullet keeps a pair only if each side's group is in the other's mask. A trigger's mask is 1 | 2
// | 4 = 7 and the other groups get 2, so solid against controller fails (4 & 2 is 0) while trigger
// against either passes.
constexpr int MaskOf(int group) {
    return group == kTriggerGroup ? (kSolidGroup | kTriggerGroup | kControllerGroup) : kTriggerGroup;
}

// Shapes share volume when they overlap deeper than this, metres: touching faces do not count.
constexpr float kOverlapDepth = 1e-4f;
// Largest margin Bullet may round the edges of a box with, metres.
constexpr float kBoxMargin = 0.01f;
// A sweep that meets a surface it is leaving or grazing (the dot of the motion and the normal above this) is not
// stopped by it.
constexpr float kFacing = -1e-4f;
// Limit on the rounds of PushOut. When they run out it returns the place reached so far, which may
// still overlap something in a tight spot.
constexpr int kPushOutTries = 8;

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 Vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Bullet expects a unit quaternion, so the rotation is normalised here: (0, 0, 0, 2) becomes (0,
// 0, 0, 1). A zero or NaN length fails the comparison and gives no rotation instead of a division
// that spoils the pose.
btTransform Pose(Vector3 position, Quaternion rotation) {
    btQuaternion q(rotation.x, rotation.y, rotation.z, rotation.w);
    btScalar length = q.length();
    q = length > btScalar(1e-6) ? q / length : btQuaternion::getIdentity();
    return btTransform(q, Bt(position));
}

bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
// Position and rotation are left out on purpose: they go into the object's world transform, so a
// body that only moves or turns keeps its Bullet shape. A field added to PlacedShape that
// BuildShape reads must be compared here too, or its changes will not reach Bullet.
bool SameGeometry(const PlacedShape& a, const PlacedShape& b) {
    return a.kind == b.kind && Same(a.halfExtents, b.halfExtents) && a.radius == b.radius &&
           a.halfSegment == b.halfSegment && a.direction == b.direction && Same(a.meshScale, b.meshScale) &&
           a.mesh == b.mesh;
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
void CheckFinite(const char* query, const char* what, Vector3 v) {
    if (!Finite(v)) throw InvalidArgument(fmt::format("physics: {} {} [{}] is not finite", query, what, v));
}
// Zero passes; the queries raise it to kMinShapeExtent before they build a shape.
void CheckRadius(const char* query, float radius) {
    if (!(std::isfinite(radius) && radius >= 0))
        throw InvalidArgument(fmt::format("physics: {} radius [{}] is not a finite size", query, radius));
}
// Infinity is a valid distance, which the casts cut to kMaxQueryDistance. NaN is refused because
// it has no such meaning.
void CheckDistance(const char* query, float distance) {
    if (std::isnan(distance)) throw InvalidArgument(fmt::format("physics: {} distance [{}]", query, distance));
}

// A null result keeps a body out of the Bullet world, see the group choice in SyncBody. A mesh
// placement must come with a mesh that has triangles, since p.mesh is dereferenced and its
// BulletShape is null for an empty one.
std::unique_ptr<btCollisionShape> BuildShape(const PlacedShape& p) {
    switch (p.kind) {
        case ColliderShape::Kind::None: return nullptr;
        case ColliderShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(Bt(p.halfExtents));
            // The thinnest side sets the margin: a half extent of 0.05 gives 0.005, and from 0.1
            // upwards the limit of 0.01 holds.
            float smallest = std::min({p.halfExtents.x, p.halfExtents.y, p.halfExtents.z});
            // NOTE: Bullet keeps the outer size and rounds the edges by the margin; a small one keeps walls square.
            box->setMargin(std::min(kBoxMargin, 0.1f * smallest));
            return box;
        }
        case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(p.radius);
        case ColliderShape::Kind::Capsule:
            // Bullet counts a capsule's height between the cap centres, so it is twice halfSegment
            // with the radius left out. A direction other than 0 or 2 ends up along y.
            if (p.direction == 0) return std::make_unique<btCapsuleShapeX>(p.radius, 2 * p.halfSegment);
            if (p.direction == 2) return std::make_unique<btCapsuleShapeZ>(p.radius, 2 * p.halfSegment);
            return std::make_unique<btCapsuleShape>(p.radius, 2 * p.halfSegment);
        case ColliderShape::Kind::Mesh:
            // The wrapper adds a scale to the mesh's one tree, so colliders of different scales
            // can share it. It points to that tree without owning it, which is why Body holds the
            // mesh as well.
            return std::make_unique<btScaledBvhTriangleMeshShape>(p.mesh->BulletShape(), Bt(p.meshScale));
    }
    return nullptr;
}

}  // namespace

namespace physics_detail {

// A collider's stand-in in the Bullet world.
struct Body {
    Collider* collider = nullptr;          // the collider removes its body before it goes
    const Transform* transform = nullptr;  // the collider's, which lives as long as it
    bool isController = false;
    // Same number as the collider's id_. It orders pairs and overlap results, so these do not
    // depend on where a body sits in Impl::bodies.
    std::uint32_t id = 0;
    std::size_t index = 0;  // in Impl::bodies
    // Bullet holds this object's address and its user pointer leads back to the Body, so a Body
    // must stay where it is in memory; the vector therefore holds unique_ptrs, not Bodies.
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    std::shared_ptr<const CollisionMesh> mesh;  // keeps the collision tree of a mesh shape alive
    ColliderShape built;                        // the fields the shape and pose were made from...
    Matrix4x4 matrix;                           // ...and the transform
    PlacedShape placed;
    // False from Add until the first SyncBody; built, matrix and placed mean nothing before that.
    bool synced = false;
    std::uint64_t changesSeen = 0;  // the transform's change count at the last sync
    int group = 0;                  // broadphase group while in the Bullet world, 0 while out of it
};

}  // namespace physics_detail

using physics_detail::Body;

namespace {

Body* BodyOf(const btCollisionObject* object) { return static_cast<Body*>(object->getUserPointer()); }
Body* BodyOf(const btBroadphaseProxy* proxy) {
    return BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

}  // namespace

// The order of the first four members matters: the dispatcher reads the configuration and the
// world uses all three, so the world has to be made after them and destroyed before them.
struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<Body>> bodies;  // order of adding, but for swap-removal; never walked for order
    std::vector<std::pair<Body*, btManifoldPoint>> found;  // scratch of the contact collectors

    // fields: also looks for changed collider fields; without, a body whose transform did not change since its
    // last sync is left as it is.
    void SyncBody(Body& b, bool fields = true);
    // May be called twice in a row, as group 0 marks a body that is already out. SyncBody relies
    // on this when a rebuilt shape also changes group.
    void Leave(Body& b) {
        if (b.group != 0) world.removeCollisionObject(&b.object);
        b.group = 0;
    }
};

// Brings a body up to date with as little work as the change allows: different geometry rebuilds
// the shape, a new pose just moves the object, and no change leaves both alone. The group is
// looked at after that, since isTrigger is not part of the shape and can change by itself.
void PhysicsWorld::Impl::SyncBody(Body& b, bool fields) {
    Collider& c = *b.collider;
    const Transform& t = *b.transform;
    // A body not synced yet goes on even without fields, so a query sees a collider that was added
    // moments before.
    if (!fields && b.synced && t.Changes() == b.changesSeen) return;
    b.changesSeen = t.Changes();
    const Matrix4x4& matrix = t.LocalToWorld();
    ColliderShape shape = c.Shape();
    // The synced test comes first because b.matrix is not filled in before the first sync.
    // Comparing bytes means a matrix holding NaN equals itself and does not count as moved on each
    // pass; 0 against -0 does count, at the price of one extra update.
    const bool moved = !b.synced || std::memcmp(&matrix, &b.matrix, sizeof(Matrix4x4)) != 0 || !(shape == b.built);
    if (moved) {
        PlacedShape placed = Place(shape, t);
        if (!b.synced || !SameGeometry(placed, b.placed)) {
            Leave(b);  // out of the broadphase before its shape goes
            b.shape = BuildShape(placed);
            // The old mesh is let go after its shape was replaced, because that shape points into
            // the mesh's tree.
            b.mesh = placed.kind == ColliderShape::Kind::Mesh ? shape.mesh : nullptr;
            if (b.shape) b.object.setCollisionShape(b.shape.get());
        }
        b.object.setWorldTransform(Pose(placed.position, placed.rotation));
        // The move empties shape.mesh, so it has to come after the line above that copies the
        // mesh.
        b.built = std::move(shape);
        b.matrix = matrix;
        b.placed = placed;
        b.synced = true;
    }
    // A controller stays in its own group even with isTrigger set, because FindContactPairs picks
    // its bodies by that group.
    const int group = !b.shape ? 0 : b.isController ? kControllerGroup : c.isTrigger ? kTriggerGroup : kSolidGroup;
    // Bullet fixes group and mask when an object is added, so a change means taking it out and
    // putting it back. A rebuilt body arrives here with group 0 and is added again the same way.
    if (group != b.group) {
        Leave(b);
        if (group != 0) world.addCollisionObject(&b.object, group, MaskOf(group));
        b.group = group;
    } else if (moved && group != 0) {
        // Adding an object computes its box in the broadphase; one that stayed in and moved needs
        // its box refreshed, or pairs and queries would look for it at the old place.
        world.updateSingleAabb(&b.object);
    }
}

namespace physics_detail {

// A query's filter: which bodies it looks at, by the rules of the world or of the caller.
struct Query {
    const PhysicsWorld* world = nullptr;
    const Collider* self = nullptr;  // a controller: skips itself and what it does not meet, and every trigger
    const Collider* only = nullptr;  // looks at this collider alone
    std::uint32_t layerMask = ~0u;
    bool hitTriggers = true;

    // The fields take precedence in order: only beats everything, self applies the world's full
    // rules, and just without both do layerMask and hitTriggers count. A body with group 0 is
    // turned down in each case.
    bool Accepts(const Body* b) const {
        if (b == nullptr || b->group == 0) return false;
        const Collider& c = *b->collider;
        // Layers, triggers and ignored pairs do not matter here, so SurfaceNormal can look at a
        // collider it already knows whatever its settings.
        if (only != nullptr) return &c == only;
        if (self != nullptr) return &c != self && !c.IsTriggerVolume() && world->CanMeet(*self, c);
        // Bit n stands for layer n: a mask of 8 lets layer 3 through and nothing else.
        if (((layerMask >> c.Owner().Layer()) & 1u) == 0) return false;
        return hitTriggers || !c.IsTriggerVolume();
    }
};

}  // namespace physics_detail

using physics_detail::Query;

namespace {

// Collects, per body met, the deepest contact point of a probe that is not in the world.
struct ContactCollector : btCollisionWorld::ContactResultCallback {
    ContactCollector(const btCollisionObject& probe, const Query& query,
                     std::vector<std::pair<Body*, btManifoldPoint>>& found)
        : probe_(probe), query_(query), found_(found) {
        // The vector is the world's shared scratch, so making a new collector wipes the finds of
        // the one before. Read them first.
        found_.clear();
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return query_.Accepts(BodyOf(proxy)); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet may report the two objects in either order, depending on their shapes, so the
        // side is worked out for each point.
        const bool probeIsA = a->getCollisionObject() == &probe_;
        Body* other = BodyOf(probeIsA ? b->getCollisionObject() : a->getCollisionObject());
        // Stored as if the probe were A: the normal on the other body points towards the probe.
        btManifoldPoint seen = point;
        // With the sides swapped, the point on A lies on the other body and takes the B place. The
        // A position is not swapped along with it, so read just the B position and the normal of a
        // stored point.
        if (!probeIsA) {
            seen.m_normalWorldOnB = -point.m_normalWorldOnB;
            seen.m_positionWorldOnB = point.m_positionWorldOnA;
        }
        // A body can report many points, a mesh for example one or more per triangle. Distances
        // are negative inside, so the smallest is the deepest.
        auto it = std::find_if(found_.begin(), found_.end(), [&](const auto& f) { return f.first == other; });
        if (it == found_.end())
            found_.emplace_back(other, seen);
        else if (seen.getDistance() < it->second.getDistance())
            it->second = seen;
        return 0;
    }

    const btCollisionObject& probe_;
    const Query& query_;
    std::vector<std::pair<Body*, btManifoldPoint>>& found_;
};

// The deepest distance between two bodies (positive: apart, within Bullet's contact threshold).
struct PairDepth : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        deepest = std::min(deepest, point.getDistance());
        return 0;
    }
    // A pair for which Bullet reports no point keeps this value and so reads as far apart.
    btScalar deepest = BT_LARGE_FLOAT;
};

struct RayCollector : btCollisionWorld::ClosestRayResultCallback {
    RayCollector(const btVector3& from, const btVector3& to, const Query& query)
        : ClosestRayResultCallback(from, to), query_(query) {}
    // Replaces Bullet's test of group against mask, so a ray also finds the solids that the pair
    // cache leaves out.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return query_.Accepts(BodyOf(proxy)); }
    const Query& query_;
};

// The nearest surface a swept shape runs into, skipping the ones it starts on or moves away from.
struct SweepCollector : btCollisionWorld::ClosestConvexResultCallback {
    // from and to must differ, as the direction is normalised. query is kept by reference and must
    // outlive the collector.
    SweepCollector(const btVector3& from, const btVector3& to, const Query& query, bool skipStart)
        : ClosestConvexResultCallback(from, to), query_(query), direction_((to - from).normalized()),
          skipStart_(skipStart) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return query_.Accepts(BodyOf(proxy)); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // The dot is -1 for a head-on hit, 0 for sliding along and positive for leaving. Moving
        // along +x, a wall with normal (-1, 0, 0) counts, while a floor with normal (0, 1, 0)
        // gives 0 and is skipped. Returning the unchanged fraction lets Bullet go on looking just
        // as far as before.
        if (normal.dot(direction_) > kFacing) return m_closestHitFraction;
        // A fraction of 0 means the shape touched the surface before it moved.
        if (skipStart_ && result.m_hitFraction <= 0) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_hitCollisionObject = result.m_hitCollisionObject;
        m_hitNormalWorld = normal.normalized();
        // In a sweep Bullet fills this field in world space despite its name, so it needs no
        // transform.
        m_hitPointWorld = result.m_hitPointLocal;
        return result.m_hitFraction;
    }
    const Query& query_;
    btVector3 direction_;
    bool skipStart_;
};

// The smaller id goes in the upper half, so both orders of a pair give one key: Key(7, 3) and
// Key(3, 7) are both 3 * 2^32 + 7. Sorting by key sorts by the smaller id, then by the larger.
std::uint64_t Key(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (std::uint64_t(a) << 32) | b;
}

}  // namespace

// ==== World ====

PhysicsWorld& PhysicsWorld::Current() {
    Engine& engine = Engine::Current();
    // A world left from another engine does not count. The constructor then puts the new world in
    // current_.
    if (current_ != nullptr && current_->engine_ == &engine) return *current_;
    // NOTE: the engine owns its world through the two hook functions, which share it: the engine drops its hooks
    // last, after every scene and collider is gone, and the world goes with them. No edit of the engine core and
    // no world outliving its engine.
    std::shared_ptr<PhysicsWorld> world(new PhysicsWorld(engine));
    // Simulate finds pairs and fills the notices; Deliver runs the callbacks from a separate hook,
    // so no callback runs in the middle of the search.
    engine.AddHook(HookPoint::Physics, [world] { world->Simulate(); });
    engine.AddHook(HookPoint::Triggers, [world] { world->Deliver(); });
    return *world;
}

// Unlike Current it does not create a world, so it also serves callers that have nothing to do
// when there is none. Exists is asked before Engine::Current is.
PhysicsWorld* PhysicsWorld::Find() {
    if (current_ == nullptr || !Engine::Exists() || current_->engine_ != &Engine::Current()) return nullptr;
    return current_;
}

// The serial tells this world's ids from those a collider got in an earlier world, see IdOf. The
// masks start with all bits set, so every layer meets every layer.
PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(&engine), serial_(nextSerial_++), impl_(std::make_unique<Impl>()) {
    layerMasks_.fill(~0u);
    current_ = this;
}

// Bodies leave the Bullet world before they are freed, because Impl would otherwise destroy them
// ahead of the world that still lists them. Clearing body_ keeps a collider that outlives the
// world from pointing at freed memory.
PhysicsWorld::~PhysicsWorld() {
    for (auto& body : impl_->bodies) {
        impl_->Leave(*body);
        body->collider->body_ = nullptr;
    }
    impl_->bodies.clear();
    // A newer world may have taken current_ already, and must keep it.
    if (current_ == this) current_ = nullptr;
}

std::size_t PhysicsWorld::BodyCount() const { return impl_->bodies.size(); }

// ==== Rules ====

namespace {
// Also guards the shifts by layer: on a 32-bit mask a shift outside 0..31 is undefined.
void CheckLayer(int layer) {
    if (layer < 0 || layer > 31) throw InvalidArgument(fmt::format("physics: layer [{}] is not 0..31", layer));
}
}  // namespace

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    CheckLayer(layerA);
    CheckLayer(layerB);
    return ((layerMasks_[std::size_t(layerA)] >> layerB) & 1u) != 0;
}

// Both rows are written, which keeps the matrix symmetric: LayersCollide(2, 5, false) clears bit 5
// in row 2 and bit 2 in row 5. CanMeet relies on this and reads one row.
void PhysicsWorld::LayersCollide(int layerA, int layerB, bool collide) {
    CheckLayer(layerA);
    CheckLayer(layerB);
    auto set = [&](int a, int b) {
        if (collide)
            layerMasks_[std::size_t(a)] |= 1u << b;
        else
            layerMasks_[std::size_t(a)] &= ~(1u << b);
    };
    set(layerA, layerB);
    set(layerB, layerA);
}

// Gives an id on first need, and a new one if the collider's id came from another world. It
// survives Remove and a later Add, so ignored pairs still hold when a collider comes back.
std::uint32_t PhysicsWorld::IdOf(Collider& collider) {
    if (collider.id_ == 0 || collider.worldSerial_ != serial_) {
        collider.id_ = nextId_++;
        collider.worldSerial_ = serial_;
    }
    return collider.id_;
}

void PhysicsWorld::IgnoreCollision(const Ref<Collider>& a, const Ref<Collider>& b, bool ignore) {
    if (!a || !b) throw MissingObject("physics: IgnoreCollision with a collider that is none or destroyed");
    if (a == b) return;
    std::uint64_t key = Key(IdOf(*a), IdOf(*b));
    if (ignore)
        ignored_.insert(key);
    else
        ignored_.erase(key);
}

bool PhysicsWorld::IsCollisionIgnored(const Ref<Collider>& a, const Ref<Collider>& b) const {
    if (!a || !b) throw MissingObject("physics: IsCollisionIgnored with a collider that is none or destroyed");
    // A collider without an id from this world cannot be in any ignored pair, so the answer is no
    // without handing out an id.
    if (a->id_ == 0 || b->id_ == 0 || a->worldSerial_ != serial_ || b->worldSerial_ != serial_) return false;
    return ignored_.count(Key(a->id_, b->id_)) != 0;
}

// Walks the tree with its own stack, then ignores or restores every pair of the colliders found: 4
// colliders make 6 pairs. It works on the tree as it is now, so colliders added later are not
// covered.
void PhysicsWorld::IgnoreCollisionsWithin(const Ref<SceneObject>& root, bool ignore) {
    if (!root) throw MissingObject("physics: IgnoreCollisionsWithin an object that is none or destroyed");
    std::vector<Ref<Collider>> all, here;
    std::vector<SceneObject*> open{root.Get()};
    while (!open.empty()) {
        SceneObject* object = open.back();
        open.pop_back();
        object->GetComponents(here);
        all.insert(all.end(), here.begin(), here.end());
        Transform& t = object->GetTransform();
        // Pushed last to first, so the first child is taken off the stack first. The test before
        // the decrement ends the loop at 0 without letting the unsigned index wrap below it.
        for (std::size_t i = t.ChildCount(); i-- > 0;) open.push_back(&t.Child(i)->Owner());
    }
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) IgnoreCollision(all[i], all[j], ignore);
}

namespace {

const Transform* RootOf(const Transform& t) {
    const Transform* at = &t;
    while (Ref<Transform> parent = at->Parent()) at = parent.Get();
    return at;
}

}  // namespace

// The one place for the rules of who meets whom, used for trigger pairs, controller contacts,
// sweeps and push-out. Each rule gives the same answer with a and b exchanged.
bool PhysicsWorld::CanMeet(const Collider& a, const Collider& b) const {
    if (&a == &b || &a.Owner() == &b.Owner()) return false;
    if (((layerMasks_[std::size_t(a.Owner().Layer())] >> b.Owner().Layer()) & 1u) == 0) return false;
    const bool triggerA = a.IsTriggerVolume(), triggerB = b.IsTriggerVolume();
    if (triggerA && triggerB && !triggersMeetTriggers_) return false;
    if (!controllersBlock_ && a.IsController() && b.IsController()) return false;
    // The setting is tested first, so parents are walked just when it forbids a tree to meet
    // itself.
    if (!treesMeetThemselves_ && RootOf(a.GetTransform()) == RootOf(b.GetTransform())) return false;
    // The serials matter: an id from another world could equal the id of a different collider in
    // this one and match its ignored pair.
    if (!ignored_.empty() && a.worldSerial_ == serial_ && b.worldSerial_ == serial_ && a.id_ != 0 && b.id_ != 0 &&
        ignored_.count(Key(a.id_, b.id_)) != 0)
        return false;
    return true;
}

// ==== Colliders ====

void PhysicsWorld::Add(Collider& collider) {
    // Adding twice changes nothing; a second body would leave the first without its collider.
    if (collider.body_ != nullptr) return;
    auto body = std::make_unique<Body>();
    body->collider = &collider;
    body->transform = &collider.GetTransform();
    body->isController = collider.IsController();
    body->id = IdOf(collider);
    body->index = impl_->bodies.size();
    // BodyOf reads this back from a hit. Moving the unique_ptr into the vector later does not
    // change the address.
    body->object.setUserPointer(body.get());
    collider.body_ = body.get();
    // Placed at the next sync: the fields of a collider just added are usually set right after.
    impl_->bodies.push_back(std::move(body));
}

// Does nothing for a collider that has no body. The Bullet object is taken out first, since
// pop_back frees it.
void PhysicsWorld::Remove(Collider& collider) {
    Body* body = collider.body_;
    if (body == nullptr) return;
    impl_->Leave(*body);
    collider.body_ = nullptr;
    auto& bodies = impl_->bodies;
    std::size_t index = body->index;
    // The last body fills the gap and takes over its index: removing index 1 of 5 moves body 4 to
    // 1 and then drops the end. The order changes, so nothing may depend on it.
    if (index + 1 != bodies.size()) {
        std::swap(bodies[index], bodies.back());
        bodies[index]->index = index;
    }
    bodies.pop_back();
}

// Goes further than Remove and also drops the collider's ignored pairs. Its id can sit in either
// half of a key, so both are compared.
void PhysicsWorld::Forget(Collider& collider) {
    Remove(collider);
    const std::uint32_t id = collider.id_;
    std::erase_if(ignored_,
                  [id](std::uint64_t key) { return std::uint32_t(key >> 32) == id || std::uint32_t(key) == id; });
}

// ==== Fixed step ====

void PhysicsWorld::SyncTransforms() {
    for (auto& body : impl_->bodies) impl_->SyncBody(*body);
}

// The light pass before a ray, cast or overlap: a query right after an object moved sees it in its
// new place, while an unmoved body costs one comparison of change counts.
void PhysicsWorld::SyncMoved() {
    for (auto& body : impl_->bodies) impl_->SyncBody(*body, false);
}

// Syncing comes first because both searches read the Bullet objects. Compare appends, so the list
// is emptied once before the two calls, and trigger notices come ahead of collision notices.
void PhysicsWorld::Simulate() {
    SyncTransforms();
    FindTriggerPairs();
    FindContactPairs();
    notices_.clear();
    Compare(triggerBefore_, triggerNow_, NoticeKind::TriggerEnter);
    Compare(contactBefore_, contactNow_, NoticeKind::CollisionEnter);
}

// Goes from coarse to exact: overlapping boxes from the pair cache, then the rules, then the real
// shapes. Solid against solid does not show up, because MaskOf keeps such pairs out of the cache.
void PhysicsWorld::FindTriggerPairs() {
    triggerNow_.clear();
    impl_->world.computeOverlappingPairs();
    btOverlappingPairCache* cache = impl_->world.getPairCache();
    const int count = cache->getNumOverlappingPairs();
    btBroadphasePair* pairs = count > 0 ? cache->getOverlappingPairArrayPtr() : nullptr;
    for (int i = 0; i < count; ++i) {
        auto* objectA = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* objectB = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        Body* a = BodyOf(objectA);
        Body* b = BodyOf(objectB);
        // Asked before the shape test, which costs far more.
        if (!CanMeet(*a->collider, *b->collider)) continue;
        PairDepth depth;
        impl_->world.contactPairTest(objectA, objectB, depth);
        // Touching faces at 0 and an overlap of 0.00005 are dropped; 0.001 counts.
        if (!(depth.deepest < -kOverlapDepth)) continue;
        // With the smaller id as a, a pair looks the same in each step, whichever order Bullet
        // lists it in.
        if (a->id > b->id) std::swap(a, b);
        triggerNow_.push_back({.key = Key(a->id, b->id),
                               .a = Ref<Collider>(a->collider),
                               .b = Ref<Collider>(b->collider),
                               .objectA = Ref<SceneObject>(a->collider->Owner()),
                               .objectB = Ref<SceneObject>(b->collider->Owner())});
    }
    std::sort(triggerNow_.begin(), triggerNow_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

// Tests a swollen copy of each controller's capsule against the world, since solid pairs are not
// in the pair cache. The self query leaves out triggers and whatever the rules keep from meeting
// the controller.
void PhysicsWorld::FindContactPairs() {
    contactNow_.clear();
    for (auto& body : impl_->bodies) {
        if (body->group != kControllerGroup) continue;
        auto& controller = static_cast<CharacterController&>(*body->collider);
        // NOTE: a controller rests a skin width off what it stands on, so "touching" reaches a little beyond that.
        const float skin = std::isfinite(controller.skinWidth) ? controller.skinWidth : 0.0f;
        // A skin of 0.08 gives 0.12 + 0.001 = 0.121. Zero, negative or non-finite skins all give
        // 0.0025, so touching still has some reach.
        const float offset = 1.5f * std::max(skin, 1e-3f) + 1e-3f;
        btCapsuleShape probeShape(body->placed.radius + offset, 2 * body->placed.halfSegment);
        btCollisionObject probe;
        probe.setCollisionShape(&probeShape);
        probe.setWorldTransform(body->object.getWorldTransform());
        Query query{.world = this, .self = &controller};
        ContactCollector collect(probe, query, impl_->found);
        impl_->world.contactTest(&probe, collect);
        for (const auto& [other, point] : impl_->found) {
            if (!(point.getDistance() < 0)) continue;
            // The probe is larger by offset, so adding it back gives the gap to the real capsule:
            // -0.041 with an offset of 0.121 is a separation of 0.08.
            Pair pair{.key = Key(body->id, other->id),
                      .point = Vec(point.m_positionWorldOnB),
                      .normal = Vec(point.m_normalWorldOnB),
                      .separation = point.getDistance() + offset};
            // Whoever found the pair, a is the smaller id and the stored normal points from b
            // towards a. DeliverTo counts on this.
            pair.seenFromA = body->id < other->id;
            if (pair.seenFromA) {
                pair.a = Ref<Collider>(&controller);
                pair.b = Ref<Collider>(other->collider);
            } else {  // seen from the other collider: the normal points from the controller towards it
                pair.a = Ref<Collider>(other->collider);
                pair.b = Ref<Collider>(&controller);
                pair.normal = -pair.normal;
            }
            pair.objectA = Ref<SceneObject>(pair.a->Owner());
            pair.objectB = Ref<SceneObject>(pair.b->Owner());
            contactNow_.push_back(std::move(pair));
        }
    }
    // Two controllers touching are found from both sides: the find from the first of them (a) stays.
    std::sort(contactNow_.begin(), contactNow_.end(), [](const Pair& x, const Pair& y) {
        return x.key != y.key ? x.key < y.key : x.seenFromA && !y.seenFromA;
    });
    // Compare needs each key once; unique keeps the first of equal neighbours.
    contactNow_.erase(std::unique(contactNow_.begin(), contactNow_.end(),
                                  [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                      contactNow_.end());
}

// Walks two lists in step, both sorted by key and free of duplicates. With keys 1, 3 before and 3,
// 4 now, it notes an exit for 1, a stay for 3 and an enter for 4.
void PhysicsWorld::Compare(std::vector<Pair>& before, std::vector<Pair>& now, NoticeKind enter) {
    // NoticeKind must list enter, stay and exit one after another, for triggers and for collisions
    // alike.
    const auto stay = NoticeKind(std::uint8_t(enter) + 1), exit = NoticeKind(std::uint8_t(enter) + 2);
    std::size_t i = 0, j = 0;
    while (i < before.size() || j < now.size()) {
        if (j == now.size() || (i < before.size() && before[i].key < now[j].key)) {
            notices_.push_back({exit, before[i++]});
        } else if (i == before.size() || now[j].key < before[i].key) {
            notices_.push_back({enter, now[j++]});
        } else {
            // A stay carries the new point and normal. An exit has just the old entry to draw on,
            // so it shows the last known contact.
            notices_.push_back({stay, now[j++]});
            ++i;
        }
    }
    // This step's pairs become the next step's before. The old list comes back as now, to be
    // cleared and refilled by the next search.
    before.swap(now);
}

// The notices are swapped out first, so the loop does not walk the list that Simulate clears and
// fills. Side a hears of a pair before side b.
void PhysicsWorld::Deliver() {
    delivering_.swap(notices_);
    notices_.clear();
    for (const Notice& notice : delivering_) {
        DeliverTo(notice, true);
        DeliverTo(notice, false);
    }
    delivering_.clear();
}

namespace {

// A buffer of one delivery depth, handed back emptied (capacity kept) however the delivery ends.
class ListenerLease {
public:
    // Each nested delivery gets its own buffer: if a callback leads to DeliverHits, the outer list
    // is still being walked and must not change.
    ListenerLease(std::deque<std::vector<Ref<Component>>>& buffers, std::size_t& depth) : depth_(depth) {
        if (buffers.size() <= depth_) buffers.emplace_back();
        // Pointers to deque elements survive emplace_back, so the outer leases keep valid buffers
        // when a deeper one adds its own. In a vector they could dangle.
        buffer_ = &buffers[depth_++];
    }
    ~ListenerLease() {
        buffer_->clear();
        --depth_;
    }
    std::vector<Ref<Component>>& Buffer() { return *buffer_; }

private:
    std::size_t& depth_;
    std::vector<Ref<Component>>* buffer_;
};

// The listeners on object now; calls made later check that each is still there and live.
void CollectListeners(const SceneObject& object, std::vector<Ref<Component>>& out) {
    for (std::size_t i = 0, n = object.ComponentCount(); i < n; ++i) {
        Ref<Component> component = object.ComponentAt(i);
        if (dynamic_cast<PhysicsListener*>(component.Get()) != nullptr && dynamic_cast<Behaviour*>(component.Get()))
            out.push_back(std::move(component));
    }
}

template <class F>
void CallListeners(const std::vector<Ref<Component>>& listeners, F&& call) {
    for (const Ref<Component>& component : listeners) {
        auto* behaviour = dynamic_cast<Behaviour*>(component.Get());
        // Checked right before each call, so a listener that an earlier callback destroyed or
        // disabled is passed over.
        if (behaviour == nullptr || !behaviour->IsActiveAndEnabled()) continue;
        CallbackScope scope;
        try {
            // Casts across from Behaviour to the listener base. The reference form throws if that
            // fails, but CollectListeners lets in just components that are both.
            call(*dynamic_cast<PhysicsListener*>(behaviour));
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
}

}  // namespace

void PhysicsWorld::DeliverTo(const Notice& notice, bool toA) {
    // NOTE: through the object, which may outlive its collider: a collider destroyed on its own still leaves
    // with an exit to the rest of its object.
    SceneObject* object = (toA ? notice.pair.objectA : notice.pair.objectB).Get();
    if (object == nullptr) return;
    ListenerLease lease(listenerBuffers_, deliveryDepth_);
    CollectListeners(*object, lease.Buffer());
    if (lease.Buffer().empty()) return;
    const bool asA = toA;
    const Ref<Collider>& self = asA ? notice.pair.a : notice.pair.b;
    const Ref<Collider>& other = asA ? notice.pair.b : notice.pair.a;
    // The stored normal points from b to a, which is already from the other collider to this one
    // for a; for b it is turned round.
    Collision collision{.collider = other,
                        .thisCollider = self,
                        .point = notice.pair.point,
                        .normal = asA ? notice.pair.normal : -notice.pair.normal,
                        .separation = notice.pair.separation};
    CallListeners(lease.Buffer(), [&](PhysicsListener& listener) {
        switch (notice.kind) {
            case NoticeKind::TriggerEnter: listener.OnTriggerEnter(other); break;
            case NoticeKind::TriggerStay: listener.OnTriggerStay(other); break;
            case NoticeKind::TriggerExit: listener.OnTriggerExit(other); break;
            case NoticeKind::CollisionEnter: listener.OnCollisionEnter(collision); break;
            case NoticeKind::CollisionStay: listener.OnCollisionStay(collision); break;
            case NoticeKind::CollisionExit: listener.OnCollisionExit(collision); break;
        }
    });
}

// Listeners are gathered once for all hits. One added by a callback waits for the next delivery,
// while one disabled by a callback gets none of the remaining hits.
void PhysicsWorld::DeliverHits(const Ref<Collider>& controller, const std::vector<ControllerColliderHit>& hits) {
    Collider* collider = controller.Get();
    if (collider == nullptr || hits.empty()) return;
    ListenerLease lease(listenerBuffers_, deliveryDepth_);
    CollectListeners(collider->Owner(), lease.Buffer());
    for (const ControllerColliderHit& hit : hits)
        CallListeners(lease.Buffer(), [&](PhysicsListener& listener) { listener.OnControllerColliderHit(hit); });
}

// ==== Queries ====

namespace {

// A layerMask of -1 becomes all bits set, so every layer. UseGlobal takes the world's setting, and
// of the other values just Collide lets triggers in.
Query MakeQuery(const PhysicsWorld& world, int layerMask, QueryTriggerInteraction triggers) {
    Query query;
    query.world = &world;
    query.layerMask = std::uint32_t(layerMask);
    query.hitTriggers = triggers == QueryTriggerInteraction::UseGlobal ? world.QueriesHitTriggers()
                                                                       : triggers == QueryTriggerInteraction::Collide;
    return query;
}

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    CheckFinite("Raycast", "origin", origin);
    CheckFinite("Raycast", "direction", direction);
    CheckDistance("Raycast", maxDistance);
    const float length = direction.magnitude();
    // A direction too short to normalise, or a distance of zero or less, is a miss and not an
    // error. hit keeps its old content on a miss.
    if (length < 1e-6f || !(maxDistance > 0)) return false;
    const Vector3 unit = direction / length;
    // An infinite distance would make the end point infinite or NaN, so it is cut to a finite
    // length.
    const float distance = std::min(maxDistance, kMaxQueryDistance);
    SyncMoved();
    Query query = MakeQuery(*this, layerMask, triggers);
    const btVector3 from = Bt(origin), to = Bt(origin + unit * distance);
    RayCollector collect(from, to, query);
    impl_->world.rayTest(from, to, collect);
    if (!collect.hasHit()) return false;
    // The fraction counts along the shortened ray: 0.25 of 40 metres is 10. As the direction was
    // normalised, its length does not affect the distance.
    hit = RaycastHit{.collider = Ref<Collider>(BodyOf(collect.m_collisionObject)->collider),
                     .point = Vec(collect.m_hitPointWorld),
                     .normal = Vec(collect.m_hitNormalWorld).normalized(),
                     .distance = collect.m_closestHitFraction * distance};
    return true;
}

namespace {

// Sweeps shape from origin along direction; fills hit as Raycast does.
bool Cast(btCollisionWorld& world, const btConvexShape& shape, const btQuaternion& turn, Vector3 origin,
          Vector3 direction, float maxDistance, const Query& query, RaycastHit& hit) {
    const float length = direction.magnitude();
    if (length < 1e-6f || !(maxDistance > 0)) return false;
    const Vector3 unit = direction / length;
    const float distance = std::min(maxDistance, PhysicsWorld::kMaxQueryDistance);
    // Both ends have the same turn, so the shape slides without rotating.
    const btTransform from(turn, Bt(origin)), to(turn, Bt(origin + unit * distance));
    // The last argument skips surfaces the shape already touches at the start, so a cast that
    // begins inside a collider can report what lies beyond.
    SweepCollector collect(from.getOrigin(), to.getOrigin(), query, true);
    world.convexSweepTest(&shape, from, to, collect);
    if (!collect.hasHit()) return false;
    // distance is how far the shape travels, not how far away the point is: a sphere of radius 0.5
    // sent straight at a wall 10 metres off reports about 9.5.
    hit = RaycastHit{.collider = Ref<Collider>(BodyOf(collect.m_hitCollisionObject)->collider),
                     .point = Vec(collect.m_hitPointWorld),
                     .normal = Vec(collect.m_hitNormalWorld),
                     .distance = collect.m_closestHitFraction * distance};
    return true;
}

}  // namespace

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                              int layerMask, QueryTriggerInteraction triggers) {
    CheckFinite("SphereCast", "origin", origin);
    CheckFinite("SphereCast", "direction", direction);
    CheckRadius("SphereCast", radius);
    CheckDistance("SphereCast", maxDistance);
    SyncMoved();
    // A radius of 0 turns into a tiny sphere, so the cast acts almost like a ray.
    btSphereShape shape(std::max(radius, kMinShapeExtent));
    return Cast(impl_->world, shape, btQuaternion::getIdentity(), origin, direction, maxDistance,
                MakeQuery(*this, layerMask, triggers), hit);
}

bool PhysicsWorld::CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit& hit,
                               float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    CheckFinite("CapsuleCast", "point1", point1);
    CheckFinite("CapsuleCast", "point2", point2);
    CheckFinite("CapsuleCast", "direction", direction);
    CheckRadius("CapsuleCast", radius);
    CheckDistance("CapsuleCast", maxDistance);
    SyncMoved();
    const Vector3 axis = point2 - point1;
    // The two points are the cap centres, so the capsule is segment + 2 * radius long and is cast
    // from their midpoint. Equal points give a segment of 0, and the identity turn then avoids
    // dividing by it.
    const float segment = axis.magnitude();
    // Bullet's capsule lies along y; turn it onto the segment.
    const btQuaternion turn =
        segment > 1e-6f ? shortestArcQuat(btVector3(0, 1, 0), Bt(axis / segment)) : btQuaternion::getIdentity();
    btCapsuleShape shape(std::max(radius, kMinShapeExtent), segment);
    return Cast(impl_->world, shape, turn, (point1 + point2) * 0.5f, direction, maxDistance,
                MakeQuery(*this, layerMask, triggers), hit);
}

namespace {

// Collects the deepest contact per body, drops the shallow ones and sorts by id, so the results do
// not follow Bullet's order. The count is the size of results, so callers must empty it
// beforehand.
int Overlaps(btCollisionWorld& world, btCollisionShape& shape, const btTransform& pose, const Query& query,
             std::vector<std::pair<Body*, btManifoldPoint>>& found, std::vector<Ref<Collider>>& results) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    ContactCollector collect(probe, query, found);
    world.contactTest(&probe, collect);
    // Bullet also reports points slightly apart, with a positive distance. They go here, together
    // with shapes that merely touch.
    std::erase_if(found, [](const auto& f) { return !(f.second.getDistance() < -kOverlapDepth); });
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first->id < y.first->id; });
    for (const auto& f : found) results.push_back(Ref<Collider>(f.first->collider));
    return int(results.size());
}

}  // namespace

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::vector<Ref<Collider>>& results, int layerMask,
                                QueryTriggerInteraction triggers) {
    // Emptied before the checks, so results holds nothing old even when one of them throws.
    results.clear();
    CheckFinite("OverlapSphere", "center", center);
    CheckRadius("OverlapSphere", radius);
    SyncMoved();
    btSphereShape shape(std::max(radius, kMinShapeExtent));
    return Overlaps(impl_->world, shape, Pose(center, Quaternion::identity), MakeQuery(*this, layerMask, triggers),
                    impl_->found, results);
}

int PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, std::vector<Ref<Collider>>& results,
                             Quaternion orientation, int layerMask, QueryTriggerInteraction triggers) {
    results.clear();
    CheckFinite("OverlapBox", "center", center);
    CheckFinite("OverlapBox", "half extents", halfExtents);
    // NaN would pass these comparisons, but CheckFinite has already refused it.
    if (halfExtents.x < 0 || halfExtents.y < 0 || halfExtents.z < 0)
        throw InvalidArgument(fmt::format("physics: OverlapBox half extents [{}] are negative", halfExtents));
    SyncMoved();
    PlacedShape placed;
    placed.kind = ColliderShape::Kind::Box;
    // A flat box stays usable: half extents (1, 0, 1) become (1, 0.0001, 1).
    placed.halfExtents = Vector3::Max(halfExtents, {kMinShapeExtent, kMinShapeExtent, kMinShapeExtent});
    // Built like a box collider, so the query box has the same small margin on its edges.
    auto shape = BuildShape(placed);
    return Overlaps(impl_->world, *shape, Pose(center, orientation), MakeQuery(*this, layerMask, triggers),
                    impl_->found, results);
}

// ==== Controllers ====

void PhysicsWorld::Sync(Collider& collider) {
    // Takes up a moved transform but not changed fields; Placed does both.
    if (collider.body_ != nullptr) impl_->SyncBody(*collider.body_, false);
}

// Does the full sync, so a changed radius or height counts from here on. The pointer leads into
// the body: it ends with the body, and a later sync may change what it shows.
const PlacedShape* PhysicsWorld::Placed(Collider& collider) {
    Body* body = collider.body_;
    if (body == nullptr) return nullptr;
    impl_->SyncBody(*body);
    return body->group != 0 ? &body->placed : nullptr;
}

// from is the capsule's centre, and direction must have length 1 for the distances to be metres.
// The size comes from the last sync and nothing is synced here, so call Sync or Placed first.
bool PhysicsWorld::SweepController(const CharacterController& controller, Vector3 from, Vector3 direction,
                                   float distance, ControllerSweep& hit) {
    const Body* self = controller.body_;
    if (self == nullptr || !(distance > 0)) return false;
    btCapsuleShape shape(self->placed.radius, 2 * self->placed.halfSegment);
    const btTransform start(btQuaternion::getIdentity(), Bt(from));
    const btTransform end(btQuaternion::getIdentity(), Bt(from + direction * distance));
    Query query{.world = this, .self = &controller};
    // Unlike Cast, a surface touched at the start does stop the sweep when the motion goes into
    // it, with distance 0. Otherwise a controller resting against a wall could pass through it.
    SweepCollector collect(start.getOrigin(), end.getOrigin(), query, false);
    impl_->world.convexSweepTest(&shape, start, end, collect);
    if (!collect.hasHit()) return false;
    hit = ControllerSweep{.collider = BodyOf(collect.m_hitCollisionObject)->collider,
                          .distance = collect.m_closestHitFraction * distance,
                          .point = Vec(collect.m_hitPointWorld),
                          .normal = Vec(collect.m_hitNormalWorld)};
    return true;
}

// Casts a short vertical ray at the one collider, a centimetre aside from the point along outward.
// For a point at height 1 with a level outward it runs from 1.05 down to 0.95, and yields the
// normal of the face met there. Without a hit the caller's fallback is returned.
Vector3 PhysicsWorld::SurfaceNormal(const Collider& surface, Vector3 point, Vector3 outward, Vector3 fallback) {
    constexpr float kAside = 0.01f, kAbove = 0.05f;  // metres
    const Vector3 probe = point + outward * kAside;
    Query query{.world = this, .only = &surface};
    const btVector3 from = Bt(probe + Vector3::up * kAbove), to = Bt(probe - Vector3::up * kAbove);
    RayCollector collect(from, to, query);
    impl_->world.rayTest(from, to, collect);
    return collect.hasHit() ? Vec(collect.m_hitNormalWorld).normalized() : fallback;
}

// Works out a free centre and returns it, without moving the controller itself. Like
// SweepController it takes the capsule's size from the last sync, and it returns centre unchanged
// if the controller has no body.
Vector3 PhysicsWorld::PushOut(const CharacterController& controller, Vector3 centre, float clearance) {
    const Body* self = controller.body_;
    if (self == nullptr) return centre;
    btCapsuleShape shape(self->placed.radius, 2 * self->placed.halfSegment);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    Query query{.world = this, .self = &controller};
    // The deepest overlap first, then whatever is left of the others from the new place.
    for (int attempt = 0; attempt < kPushOutTries; ++attempt) {
        // The contacts are gathered anew each round, because one push can free the capsule from
        // several bodies or press it into another.
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(centre)));
        ContactCollector collect(probe, query, impl_->found);
        impl_->world.contactTest(&probe, collect);
        const btManifoldPoint* deepest = nullptr;
        for (const auto& f : impl_->found)
            if (deepest == nullptr || f.second.getDistance() < deepest->getDistance()) deepest = &f.second;
        // Stops as soon as nothing overlaps deeper than kOverlapDepth. A surface nearer than
        // clearance but not overlapped causes no push.
        if (deepest == nullptr || !(deepest->getDistance() < -kOverlapDepth)) break;
        // The normal points towards the probe, so adding it moves outwards. At a distance of -0.03
        // with a clearance of 0.01 the push is 0.04, which undoes the overlap and leaves a gap of
        // 0.01.
        centre += Vec(deepest->m_normalWorldOnB).normalized() * (clearance - deepest->getDistance());
    }
    return centre;
}

}  // namespace engine
