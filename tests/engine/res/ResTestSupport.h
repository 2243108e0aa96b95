#pragma once

#include "tests/engine/core/Journal.h"
#include "tests/support/EngineFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/res/Resources.h"

#include <boost/describe.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace engine::testing {

// A plain component with one field.
class Label : public Component {
public:
    std::string text;
    BOOST_DESCRIBE_CLASS(Label, (Component), (text), (), ())
};

// A behaviour with handle fields of every shape; notes its callbacks as "<object>.<callback>", Awake with the
// name of its target so that a test sees what was set when it woke.
class Mover : public Behaviour {
public:
    float speed = 1;
    std::string label;
    Ref<SceneObject> target;
    Ref<Transform> anchor;
    Ref<Mover> buddy;
    Ref<Label> note;
    std::vector<Ref<SceneObject>> route;
    BOOST_DESCRIBE_CLASS(Mover, (Behaviour), (speed, label, target, anchor, buddy, note, route), (), ())

protected:
    void Awake() override { Note(Owner().Name() + ".Awake target=" + (target ? target->Name() : "none")); }
    void OnEnable() override { Note(Owner().Name() + ".OnEnable"); }
    void Start() override { Note(Owner().Name() + ".Start"); }
};

// A component no registry knows.
class Stray : public Component {};

inline void RegisterResTestTypes() {
    ClassRegistry& registry = ClassRegistry::Global();
    registry.Add<Label>("ResTest.Label");
    registry.Add<Mover>("ResTest.Mover");
    RegisterBehaviour<Mover>();
}

// The small assets of these tests, next to this file.
inline std::filesystem::path TestAssets() {
    return engine::Resources::DefaultRoot().parent_path() / "tests/engine/res/assets";
}

// An engine whose loader reads the test assets; the default root comes back afterwards.
class ResFixture : public EngineFixture {
protected:
    ResFixture() {
        RegisterResTestTypes();
        Resources::Root(TestAssets());
        Journal().clear();
    }
    ~ResFixture() override { Resources::Root(Resources::DefaultRoot()); }

    SceneManager& Scenes() { return GetEngine().Scenes(); }
};

}  // namespace engine::testing
