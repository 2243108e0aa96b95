#pragma once

namespace engine {

class ClassRegistry;

// Registers the renderer's components under "engine.<Type>" (Camera, Light, MeshFilter, MeshRenderer and the
// abstract RenderComponent), so that templates and scenes create them by name and fill their described fields.
void RegisterRenderTypes(ClassRegistry& registry);

}  // namespace engine
