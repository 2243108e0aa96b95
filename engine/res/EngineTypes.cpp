/*
 * Puts Transform into a class registry; the function-local static runs the global registration
 * once, even when first calls coincide.
 */
#include "engine/res/EngineTypes.h"

#include "engine/core/Transform.h"
#include "engine/reflect/ClassRegistry.h"

namespace engine {

void RegisterEngineTypes(ClassRegistry& registry) { registry.Add<Transform>(kTransformTypeName); }

void EnsureEngineTypes() {
    static const bool registered = (RegisterEngineTypes(ClassRegistry::Global()), true);
    (void)registered;
}

}  // namespace engine
