#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/math/Color.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

#include <cstdint>

namespace engine {

enum class LightType : std::uint8_t {
    Directional,  // parallel rays along the object's forward (z) axis, like the sun
    Ambient,      // the same light from every side, added to every lit surface
};
BOOST_DESCRIBE_ENUM(LightType, Directional, Ambient)

// A light of the scene. Lit materials take the first enabled directional light (in hierarchy order, loaded scene
// before the objects kept across loads) and the sum of the enabled ambient lights; with no ambient light at all
// they get kDefaultAmbient, so that faces turned away from the sun are not black.
class Light final : public Behaviour {
public:
    static constexpr Color kDefaultAmbient{0.2f, 0.2f, 0.2f, 1.0f};

    LightType type = LightType::Directional;
    Color color = Color::white;
    float intensity = 1.0f;  // multiplies color; 0 switches the light off

    // color * intensity, alpha 1.
    Color Radiance() const { return Color(color.r * intensity, color.g * intensity, color.b * intensity, 1.0f); }

    BOOST_DESCRIBE_CLASS(Light, (Behaviour), (type, color, intensity), (), ())
};

ENGINE_TYPE_NAME(Light, "Engine.Light")

}  // namespace engine
