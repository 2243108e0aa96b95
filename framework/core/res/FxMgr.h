#pragma once

#include "framework/core/pool/SceneObjectPool.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector3.h"
#include "engine/reflect/Enum.h"

#include <concepts>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace MgrBase {

// An effect name: a text, or an enumeration member standing for its name.
template <class K>
concept FxName =
    (std::is_convertible_v<const K&, std::string_view> && !std::is_null_pointer_v<K>) || engine::DescribedEnum<K>;

// Plays short-lived effects from scene-object pools: lends an effect from the pool of an effect name, puts it at a
// place in the world or attaches it to an object, and gives it back to its pool by itself after fxTime seconds of
// scaled game time (a time-out of the timer service, at the earliest in the next frame; default 2 s).
// - The owner assigns fxs and fills it; the manager creates no pool. A name with no entry throws
//   engine::MissingKey; an entry holding no pool gives none and sets no time-out. Calls before fxs is assigned
//   throw engine::MissingObject.
// - A timed effect belongs to its time-out: the caller does not give it back, nor use it after fxTime; it cannot be
//   cut short. An effect attached with ShowWith is a child of its host until the time-out: if the host is destroyed
//   first, the effect goes with it and its time-out drops it quietly.
// - Get / Recycle (and the indexer) lend and take back without placing and without a time-out.
// - Single-threaded: calls and time-outs run on the frame loop.
class FxMgr {
public:
    using Pools = std::map<std::string, std::shared_ptr<SceneObjectPool>, std::less<>>;

    std::shared_ptr<Pools> fxs;  // unset until the owner assigns it

    // --- at a place in the world (the midpoint of two places) ---
    template <FxName K>
    engine::Ref<engine::SceneObject> ShowAt(const K& type, const engine::Ref<engine::SceneObject>& go,
                                            const engine::Ref<engine::SceneObject>& go2, float fxTime = defaultFxTime) {
        return ShowAt(PoolOf(type), Midpoint(WorldOf(go), WorldOf(go2)), fxTime);
    }
    template <FxName K, class C, class C2>
        requires std::is_base_of_v<engine::Component, C> && std::is_base_of_v<engine::Component, C2>
    engine::Ref<engine::SceneObject> ShowAt(const K& type, const engine::Ref<C>& cpm, const engine::Ref<C2>& cpm2,
                                            float fxTime = defaultFxTime) {
        return ShowAt(PoolOf(type), Midpoint(WorldOf(cpm), WorldOf(cpm2)), fxTime);
    }
    template <FxName K>
    engine::Ref<engine::SceneObject> ShowAt(const K& type, engine::Vector3 pos, engine::Vector3 pos2,
                                            float fxTime = defaultFxTime) {
        return ShowAt(PoolOf(type), Midpoint(pos, pos2), fxTime);
    }
    template <FxName K>
    engine::Ref<engine::SceneObject> ShowAt(const K& type, const engine::Ref<engine::SceneObject>& go,
                                            float fxTime = defaultFxTime) {
        return ShowAt(PoolOf(type), WorldOf(go), fxTime);
    }
    template <FxName K, class C>
        requires std::is_base_of_v<engine::Component, C>
    engine::Ref<engine::SceneObject> ShowAt(const K& type, const engine::Ref<C>& cpm, float fxTime = defaultFxTime) {
        return ShowAt(PoolOf(type), WorldOf(cpm), fxTime);
    }
    template <FxName K>
    engine::Ref<engine::SceneObject> ShowAt(const K& type, engine::Vector3 pos, float fxTime = defaultFxTime) {
        return ShowAt(PoolOf(type), pos, fxTime);
    }
    // The effect at pos, its parent (the pool's root), rotation and scale left as they are.
    engine::Ref<engine::SceneObject> ShowAt(const std::shared_ptr<SceneObjectPool>& pool, engine::Vector3 pos,
                                            float fxTime = defaultFxTime);

    // --- attached to an object ---
    template <FxName K>
    engine::Ref<engine::SceneObject> ShowWith(const K& type, const engine::Ref<engine::SceneObject>& go,
                                              float fxTime = defaultFxTime) {
        return ShowWith(PoolOf(type), TransformOf(go), fxTime);
    }
    template <FxName K, class C>
        requires std::is_base_of_v<engine::Component, C>
    engine::Ref<engine::SceneObject> ShowWith(const K& type, const engine::Ref<C>& cpm, float fxTime = defaultFxTime) {
        return ShowWith(PoolOf(type), TransformOf(cpm), fxTime);
    }
    // The effect under tsf at its origin, unrotated, at scale one; at the time-out back under the pool's root the
    // same way, then returned. MissingObject, before anything is lent, for a tsf that is none or destroyed.
    engine::Ref<engine::SceneObject> ShowWith(const std::shared_ptr<SceneObjectPool>& pool,
                                              const engine::Ref<engine::Transform>& tsf, float fxTime = defaultFxTime);

    // --- untimed, by enumeration member ---
    template <engine::DescribedEnum E>
    engine::Ref<engine::SceneObject> operator[](E type) {
        return Get(type);
    }
    template <engine::DescribedEnum E>
    engine::Ref<engine::SceneObject> Get(E type) {
        const std::shared_ptr<SceneObjectPool>& pool = PoolOf(type);
        return pool ? pool->Get() : engine::Ref<engine::SceneObject>();
    }
    template <engine::DescribedEnum E>
    void Recycle(E type, const engine::Ref<engine::SceneObject>& fx) {
        if (const std::shared_ptr<SceneObjectPool>& pool = PoolOf(type)) pool->Recycle(fx);
    }

private:
    static constexpr float defaultFxTime = 2.0f;

    template <FxName K>
    const std::shared_ptr<SceneObjectPool>& PoolOf(const K& type) const {
        if constexpr (engine::DescribedEnum<K>)
            return PoolNamed(engine::EnumName(type));
        else
            return PoolNamed(std::string_view(type));
    }
    const std::shared_ptr<SceneObjectPool>& PoolNamed(std::string_view name) const;

    static engine::Vector3 Midpoint(engine::Vector3 a, engine::Vector3 b) { return engine::Vector3::Lerp(a, b, 0.5f); }
    // MissingObject for none or destroyed.
    template <class N>
    static engine::Ref<engine::Transform> TransformOf(const engine::Ref<N>& node) {
        if (!node) throw engine::MissingObject("FxMgr: the object is none or destroyed");
        return node->GetTransform();
    }
    template <class N>
    static engine::Vector3 WorldOf(const engine::Ref<N>& node) {
        return TransformOf(node)->Position();
    }
};

}  // namespace MgrBase
