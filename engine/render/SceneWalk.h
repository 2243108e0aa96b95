#pragma once

#include <functional>

namespace engine {

class SceneObject;

// Calls visit for every object active in the hierarchy, depth first in sibling order: the loaded scene's roots,
// then those of the objects kept across loads. Nothing when no engine exists.
// NOTE: visit must not change the hierarchy; the walk holds plain references.
void ForEachActiveObject(const std::function<void(SceneObject&)>& visit);

}  // namespace engine
