#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Mesh;
class SceneObject;

// The built-in shapes, all centred on the origin of their object, in metres.
enum class PrimitiveType : std::uint8_t {
    Sphere,    // diameter 1
    Capsule,   // radius 0.5, height 2 along y
    Cylinder,  // radius 0.5, height 2 along y, with caps
    Box,       // 1 x 1 x 1
    Plane,     // 10 x 10 on x-z, facing +y, 10 x 10 quads
    Quad,      // 1 x 1 on x-y, facing -z (towards a camera that looks along +z)
};
BOOST_DESCRIBE_ENUM(PrimitiveType, Sphere, Capsule, Cylinder, Box, Plane, Quad)

// Meshes of the built-in shapes.
class Primitives {
public:
    // The shared mesh of a shape, made on first use and kept for the run: do not change it; copy it into a new
    // Mesh to edit. InvalidArgument for a value that is no shape.
    static std::shared_ptr<Mesh> SharedMesh(PrimitiveType type);
    // A fresh mesh of the shape, for code that edits it.
    static std::shared_ptr<Mesh> Build(PrimitiveType type);
    // A new object named after the shape ("Box", ...) with a MeshFilter holding its shared mesh and a MeshRenderer
    // with the default material, as a root of the active scene or the last child of parent.
    static Ref<SceneObject> Create(PrimitiveType type, Ref<Transform> parent = {});
};

}  // namespace engine
