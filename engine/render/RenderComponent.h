#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/math/Bounds.h"
#include "engine/reflect/TypeName.h"
#include "engine/render/Material.h"

#include <boost/describe.hpp>

#include <memory>

namespace engine {

// Base of the components that draw their object: a material and an enabled switch. Drawn by every camera whose
// culling mask holds the object's layer, while enabled and active in the hierarchy.
class RenderComponent : public Behaviour {
public:
    // None: the default material (white, lit).
    std::shared_ptr<Material> sharedMaterial;

    // The material this renderer draws with, made its own on first call: a copy of the shared one, so that
    // changing it (a tint, a fade) changes this renderer only. Later calls give the same copy.
    const std::shared_ptr<Material>& GetMaterial();
    // Draws with material from now on, shared as given.
    void SetMaterial(std::shared_ptr<Material> material);
    // The material drawn: the own copy, the shared one, or the default.
    const Material& DrawnMaterial() const;

    // World-space box around what it draws; empty at the object's position when there is nothing.
    virtual Bounds WorldBounds() const = 0;

    static const std::shared_ptr<Material>& DefaultMaterial();

    BOOST_DESCRIBE_CLASS(RenderComponent, (Behaviour), (sharedMaterial), (), ())

protected:
    RenderComponent() = default;

private:
    std::shared_ptr<Material> own_;  // the copy GetMaterial made; dropped by SetMaterial
};

ENGINE_TYPE_NAME(RenderComponent, "Engine.RenderComponent")

}  // namespace engine
