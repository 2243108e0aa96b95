#pragma once

#include "tests/support/EngineFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace engine::testing {

// A listener that writes every notification it gets as "tag.Kind(other's object name)" ("dead" for a destroyed
// other), and notes whether it came inside a fixed step.
class Listener : public Behaviour, public PhysicsListener {
public:
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    bool outsideFixedStep = false;  // set when a trigger or collision notification came outside one

    void OnTriggerEnter(const Ref<Collider>& other) override { Write("TriggerEnter", other); }
    void OnTriggerStay(const Ref<Collider>& other) override { Write("TriggerStay", other); }
    void OnTriggerExit(const Ref<Collider>& other) override { Write("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override { Write("CollisionEnter", c.collider); }
    void OnCollisionStay(const Collision& c) override { Write("CollisionStay", c.collider); }
    void OnCollisionExit(const Collision& c) override { Write("CollisionExit", c.collider); }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        journal->push_back(fmt::format("{}.Hit({})", tag, hit.collider->Owner().Name()));
    }

private:
    void Write(const char* kind, const Ref<Collider>& other) {
        if (!Engine::Current().TimeData().inFixedStep) outsideFixedStep = true;
        journal->push_back(fmt::format("{}.{}({})", tag, kind, other ? other->Owner().Name() : "dead"));
    }
};

// A headless engine with one fixed step per frame and helpers to place colliders.
class PhysicsFixture : public EngineFixture {
protected:
    // One frame of exactly one fixed step (of the engine's default 0.02 s).
    void Step(int frames = 1) { StepFrames(frames, 0.02); }

    PhysicsWorld& World() { return PhysicsWorld::Current(); }

    Ref<SceneObject> Object(const std::string& name, Vector3 position, Ref<Transform> parent = {}) {
        Ref<SceneObject> object = SceneObject::Create(name, std::move(parent));
        object->GetTransform().Position(position);
        return object;
    }
    Ref<BoxCollider> Box(const std::string& name, Vector3 position, Vector3 size, bool trigger = false) {
        Ref<BoxCollider> box = Object(name, position)->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return box;
    }
    Ref<SphereCollider> Sphere(const std::string& name, Vector3 position, float radius, bool trigger = false) {
        Ref<SphereCollider> sphere = Object(name, position)->AddComponent<SphereCollider>();
        sphere->radius = radius;
        sphere->isTrigger = trigger;
        return sphere;
    }
    // A controller of radius 0.5 and height 2 whose capsule centre is at position.
    Ref<CharacterController> Controller(const std::string& name, Vector3 position) {
        return Object(name, position)->AddComponent<CharacterController>();
    }
    // A listener on the object of component, tagged with the object's name.
    template <class C>
    Ref<Listener> Listen(const Ref<C>& component) {
        Ref<Listener> listener = component->Owner().template AddComponent<Listener>();
        listener->journal = &journal;
        listener->tag = component->Owner().Name();
        return listener;
    }
    // Lines of the journal written since the last call, which empties it.
    std::vector<std::string> Take() {
        std::vector<std::string> lines;
        lines.swap(journal);
        return lines;
    }
    // Lines written by the frames of n fixed steps.
    std::vector<std::string> During(int frames = 1) {
        Take();
        Step(frames);
        return Take();
    }

    std::vector<std::string> journal;
};

}  // namespace engine::testing
