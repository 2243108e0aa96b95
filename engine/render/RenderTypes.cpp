#include "engine/render/RenderTypes.h"

#include "engine/reflect/ClassRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void RegisterRenderTypes(ClassRegistry& registry) {
    registry.Add<RenderComponent>("engine.RenderComponent");
    registry.Add<MeshRenderer>("engine.MeshRenderer");
    registry.Add<MeshFilter>("engine.MeshFilter");
    registry.Add<Camera>("engine.Camera");
    registry.Add<Light>("engine.Light");
}

}  // namespace engine
