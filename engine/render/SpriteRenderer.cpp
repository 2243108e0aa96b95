/*
 * Works out the box around a sprite's quad and the material it is drawn with.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"

#include <cmath>

namespace engine {

Bounds SpriteRenderer::WorldBounds() const {
    const Matrix4x4& m = GetTransform().LocalToWorld();
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    // Starts as a point at one corner; starting from an empty box at zero would pull in the
    // world's origin.
    Bounds world(m.MultiplyPoint3x4({-hx, -hy, 0}), Vector3::zero);
    world.Encapsulate(m.MultiplyPoint3x4({hx, -hy, 0}));
    world.Encapsulate(m.MultiplyPoint3x4({-hx, hy, 0}));
    world.Encapsulate(m.MultiplyPoint3x4({hx, hy, 0}));
    return world;
}

const Material& SpriteRenderer::SpriteMaterial() const {
    const Material& base = DrawnMaterial();
    drawn_.color = color;
    drawn_.tint = base.tint;
    drawn_.lit = false;
    // Null when the texture is not a Texture2D, which leaves the plain color.
    drawn_.mainTexture =
        sprite ? std::const_pointer_cast<Texture2D>(std::dynamic_pointer_cast<const Texture2D>(sprite->texture))
               : nullptr;
    return drawn_;
}

}  // namespace engine
