/*
 * Resolves a component's owner and queues its destruction with the engine, which carries it out
 * later.
 */
#include "engine/core/Component.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

Component::~Component() = default;

SceneObject& Component::Owner() const {
    if (owner_ == nullptr)
        throw Usage(fmt::format("component: [{}] has not been added to an object", DemangledTypeName(typeid(*this))));
    return *owner_;
}

Transform& Component::GetTransform() const { return Owner().GetTransform(); }

void Destroy(const Ref<Component>& component) {
    Component* c = component.Get();
    // Asking twice queues one request. The attachment test must precede the transform branch,
    // whose message calls Owner(), which throws for an unattached component.
    if (c == nullptr || c->destroyRequested_ || !c->IsAttached()) return;
    if (dynamic_cast<Transform*>(c) != nullptr) {
        Log::Error("scene: the transform of [{}] can not be destroyed apart from its object; destroy the object",
                   c->Owner().Name());
        return;
    }
    c->destroyRequested_ = true;
    Engine::Current().RequestDestroy(component);
}

}  // namespace engine
