#pragma once

#include "tests/support/EngineFixture.h"
#include "framework/core/pool/IRecycable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/BehaviourTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/res/Resources.h"

#include <boost/describe.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace pool_test {

// A plain pooled component.
class Card : public engine::Component {
public:
    std::string title;
    BOOST_DESCRIBE_CLASS(Card, (engine::Component), (title), (), ())
};

// A pooled behaviour that counts how often it was told it came back.
class Tile : public engine::Behaviour, public IRecycable {
public:
    int told = 0;
    void OnRecycle() override { ++told; }
    BOOST_DESCRIBE_CLASS(Tile, (engine::Behaviour), (told), (), ())
};

inline void RegisterPoolTestTypes() {
    engine::ClassRegistry& registry = engine::ClassRegistry::Global();
    registry.Add<Card>("PoolTest.Card");
    registry.Add<Tile>("PoolTest.Tile");
    engine::RegisterBehaviour<Tile>();
}

// The templates of these tests: tests/framework/core/res/assets.
inline std::filesystem::path PoolTestAssets() {
    return engine::Resources::DefaultRoot().parent_path() / "tests/framework/core/res/assets";
}

// A headless engine whose loader reads the test templates; the default root comes back afterwards.
class PoolFixture : public engine::testing::EngineFixture {
protected:
    PoolFixture() {
        RegisterPoolTestTypes();
        engine::Resources::Root(PoolTestAssets());
    }
    ~PoolFixture() override { engine::Resources::Root(engine::Resources::DefaultRoot()); }

    static engine::Ref<engine::SceneObject> Make(const std::string& name, engine::Ref<engine::Transform> parent = {}) {
        return engine::SceneObject::Create(name, std::move(parent));
    }
    // The children of an object, in sibling order.
    static std::vector<engine::Ref<engine::SceneObject>> Children(const engine::Ref<engine::SceneObject>& o) {
        std::vector<engine::Ref<engine::SceneObject>> children;
        for (std::size_t i = 0; i < o->GetTransform().ChildCount(); ++i)
            children.emplace_back(o->GetTransform().Child(i)->Owner());
        return children;
    }
};

}  // namespace pool_test
