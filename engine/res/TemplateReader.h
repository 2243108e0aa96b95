#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <boost/json/value.hpp>

#include <string_view>

namespace engine {

// Builds object trees from the template format (docs/templates.md): objects with their name, active flag, layer,
// transform, components (created by registered type name, filled through their field lists) and children, with
// handle fields naming objects and components of the same tree by path.
// - Every object and component is made first, then every field is read, so a reference may name an object that
//   comes later in the file.
// - A bad tree fails as a whole: one error "res: [<source>] object [<place>]...: <problem>, loading nothing", where
//   place is the object's path from the top of the tree ("ToasePanel/Card"); what was built is destroyed at the end
//   of the frame, without callbacks.
// - Field values of the wrong kind keep their defaults with the JSON walker's warning; they do not fail the tree.
class TemplateReader {
public:
    // Builds a template in the engine's template scene and gives its root; rootName names the root when the JSON
    // gives no "name". source names the file in messages ("Prefab/UI/Common/ToasePanel"). None when it fails.
    static Ref<SceneObject> ReadTemplate(std::string_view source, const boost::json::value& json,
                                         std::string_view rootName);
    // Builds the roots of a scene file ({"roots": [...]}) where SceneObject::Create puts new roots: for a scene
    // source, the scene being filled, which does not run yet. False when it fails.
    static bool ReadScene(std::string_view source, const boost::json::value& json);
};

}  // namespace engine
