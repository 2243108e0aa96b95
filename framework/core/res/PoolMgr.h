#pragma once

#include "framework/core/pool/ComponentPool.h"
#include "framework/core/pool/ComponentPoolR.h"
#include "framework/core/pool/IObjectPool.h"
#include "framework/core/pool/IRecycleAll.h"
#include "framework/core/pool/SceneObjectPool.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace MgrBase {

// The base of a game's pool manager: a subclass keeps one field per pool (or per array or dictionary of pools) and
// fills it in its set-up through Create and CreateR, which build the pools under one root and register them, so
// that one RecycleAll takes back every lent object of every pool.
// - Every pool is made with no clone in advance, not as a UI pool, under a new root object named after it: a single
//   pool's directly under root, an array's or dictionary's under a holder object named after the field (array
//   pools "0", "1", ..., dictionary pools by their keys).
// - Each call makes new pools and objects; the earlier ones stay registered and in the scene. Nothing is ever
//   unregistered; pools are shared between the manager and the subclass's fields.
// - A missing template gives a pool that is still stored and registered and fails only when it must clone.
// - Single-threaded (the frame loop).
class PoolMgr {
public:
    template <class T>
    using Pool = std::shared_ptr<IObjectPool<engine::Ref<T>>>;
    using Pfb = engine::Ref<engine::SceneObject>;
    using Pfbs = std::vector<Pfb>;
    using PfbTable = std::map<std::string, Pfb>;
    using Place = engine::Ref<engine::Transform>;

    PoolMgr() = default;
    virtual ~PoolMgr() = default;

    // RecycleAll on every registered pool, in order of creation.
    void RecycleAll();

    engine::Ref<engine::Transform> root;  // set by the subclass before it creates pools

protected:
    // --- pools of scene objects (SceneObjectPool) ---
    void Create(Pool<engine::SceneObject>& rsl, const Pfb& pfb, const std::string& name);
    void Create(std::vector<Pool<engine::SceneObject>>& rsls, const Pfbs& pfbs, const std::string& name);
    void Create(std::map<std::string, Pool<engine::SceneObject>>& rsls, const PfbTable& pfbs, const std::string& name);

    // --- pools of components (ComponentPool<T>) ---
    template <class T>
        requires std::is_base_of_v<engine::Component, T>
    void Create(Pool<T>& rsl, const Pfb& pfb, const std::string& name) {
        Single(rsl, pfb, name, &CreateCpmPool<T>);
    }
    template <class T>
        requires std::is_base_of_v<engine::Component, T>
    void Create(std::vector<Pool<T>>& rsls, const Pfbs& pfbs, const std::string& name) {
        Array(rsls, pfbs, name, &CreateCpmPool<T>);
    }
    template <class T>
        requires std::is_base_of_v<engine::Component, T>
    void Create(std::map<std::string, Pool<T>>& rsls, const PfbTable& pfbs, const std::string& name) {
        Dictionary(rsls, pfbs, name, &CreateCpmPool<T>);
    }

    // --- pools of components told when they come back (ComponentPoolR<T>) ---
    template <class T>
    void CreateR(Pool<T>& rsl, const Pfb& pfb, const std::string& name) {
        Single(rsl, pfb, name, &CreateCpmPoolR<T>);
    }
    template <class T>
    void CreateR(std::vector<Pool<T>>& rsls, const Pfbs& pfbs, const std::string& name) {
        Array(rsls, pfbs, name, &CreateCpmPoolR<T>);
    }
    template <class T>
    void CreateR(std::map<std::string, Pool<T>>& rsls, const PfbTable& pfbs, const std::string& name) {
        Dictionary(rsls, pfbs, name, &CreateCpmPoolR<T>);
    }

    std::vector<std::shared_ptr<IRecycleAll>> recycleAlls;  // in order of creation

private:
    template <class T>
    using Factory = Pool<T> (*)(const Pfb& pfb, const Place& parent, const std::string& name);

    static Pool<engine::SceneObject> CreateGoPool(const Pfb& pfb, const Place& parent, const std::string& name) {
        return std::make_shared<SceneObjectPool>(pfb, parent, name);
    }
    template <class T>
    static Pool<T> CreateCpmPool(const Pfb& pfb, const Place& parent, const std::string& name) {
        return std::make_shared<ComponentPool<T>>(pfb, parent, name);
    }
    template <class T>
    static Pool<T> CreateCpmPoolR(const Pfb& pfb, const Place& parent, const std::string& name) {
        return std::make_shared<ComponentPoolR<T>>(pfb, parent, name);
    }

    // A new object named name under root, keeping its world position.
    engine::Ref<engine::Transform> MakeHolder(const std::string& name);

    template <class T>
    void Single(Pool<T>& rsl, const Pfb& pfb, const std::string& name, Factory<T> factory) {
        rsl = factory(pfb, root, name);
        recycleAlls.push_back(rsl);
    }
    template <class T>
    void Array(std::vector<Pool<T>>& rsls, const Pfbs& pfbs, const std::string& name, Factory<T> factory) {
        engine::Ref<engine::Transform> holder = MakeHolder(name);
        rsls.assign(pfbs.size(), nullptr);
        for (std::size_t i = 0; i < pfbs.size(); ++i) {
            rsls[i] = factory(pfbs[i], holder, std::to_string(i));
            recycleAlls.push_back(rsls[i]);
        }
    }
    template <class T>
    void Dictionary(std::map<std::string, Pool<T>>& rsls, const PfbTable& pfbs, const std::string& name,
                    Factory<T> factory) {
        engine::Ref<engine::Transform> holder = MakeHolder(name);
        rsls.clear();
        for (const auto& [key, pfb] : pfbs) {
            Pool<T> pool = factory(pfb, holder, key);
            rsls[key] = pool;
            recycleAlls.push_back(pool);
        }
    }
};

}  // namespace MgrBase
