#pragma once

#include "engine/reflect/TypeName.h"
#include "engine/render/RenderComponent.h"

#include <boost/describe.hpp>

namespace engine {

// Draws the mesh of the MeshFilter on the same object with its material.
class MeshRenderer final : public RenderComponent {
public:
    // The mesh's bounds in world space (the box around its transformed corners).
    Bounds WorldBounds() const override;

    BOOST_DESCRIBE_CLASS(MeshRenderer, (RenderComponent), (), (), ())
};

ENGINE_TYPE_NAME(MeshRenderer, "Engine.MeshRenderer")

}  // namespace engine
