#include "engine/render/RenderTypes.h"

#include "engine/core/BehaviourTypes.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderTypes(ClassRegistry& registry) {
    registry.Add<RenderComponent>();
    registry.Add<MeshRenderer>();
    registry.Add<SpriteRenderer>();
    registry.Add<MeshFilter>();
    registry.Add<Camera>();
    registry.Add<Light>();
    // None of them has per-frame callbacks: made by name, they stay out of every phase list.
    RegisterBehaviour<MeshRenderer>();
    RegisterBehaviour<SpriteRenderer>();
    RegisterBehaviour<Camera>();
    RegisterBehaviour<Light>();
}

}  // namespace engine
