#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/TypeName.h"
#include "engine/render/Mesh.h"

#include <boost/describe.hpp>

#include <memory>

namespace engine {

// Holds the mesh that the MeshRenderer of the same object draws.
class MeshFilter final : public Component {
public:
    // None until set: nothing is drawn.
    std::shared_ptr<Mesh> mesh;  // in JSON a shape name ("Box") or {vertices, triangles, uv, normals}

    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh; }
    void SharedMesh(std::shared_ptr<Mesh> value) { mesh = std::move(value); }

    BOOST_DESCRIBE_CLASS(MeshFilter, (Component), (mesh), (), ())
};

ENGINE_TYPE_NAME(MeshFilter, "Engine.MeshFilter")

}  // namespace engine

// A mesh field: a built-in shape by name (PrimitiveType), or the mesh's lists; a shared shape is written by its
// name, any other mesh as its lists.
template <>
struct engine::JsonTraits<std::shared_ptr<engine::Mesh>> {
    static bool Read(const boost::json::value& json, std::shared_ptr<Mesh>& value, JsonContext& ctx);
    static boost::json::value Write(const std::shared_ptr<Mesh>& value, JsonContext& ctx);
};
