#pragma once

#include "engine/core/SceneManager.h"

#include <string>
#include <string_view>

namespace engine {

// Scenes described as JSON: assets/Scenes/<name>.json (under Resources::Root()) holds the scene's root objects in
// the template format, as {"roots": [ {object}, ... ]} (docs/templates.md). References name a root first:
// "Main Camera/Rig".
// A scene file may name another scene as its base ({"base": "Stage_001", "roots": [...]}): the base's roots are
// built first, from its own file (with their references resolved among themselves), then the file's own roots
// follow them, so a test scene is a level plus a few objects without a copy of the level. A base that is missing,
// bad or leads back to the file fails the load with an error.

// The resource path of a scene's file: "Scenes/" + name.
std::string SceneFilePath(std::string_view sceneName);

// A scene source that fills each scene from its file, read afresh at every load. It says no (and the scene manager
// logs the unknown scene, unloading nothing) when the file is missing; a file that is bad logs its own error first.
// Plug it in with engine.Scenes().Source(SceneFileSource()).
SceneSource SceneFileSource();

}  // namespace engine
