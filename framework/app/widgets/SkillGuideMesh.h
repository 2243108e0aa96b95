#pragma once

#include "framework/app/widgets/GuideMesh.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/math/Vector3.h"
#include "engine/reflect/TypeName.h"
#include "engine/render/MeshFilter.h"

#include <boost/describe/class.hpp>

#include <memory>

// A ring sector (cone and circle skills): outer and inner radius, opening angle in degrees, quads along the arc.
struct CircleSkillGuideConfig {
    float radius = 0;
    float innerradius = 0;  // 0: a full fan from the centre
    float angledegree = 0;  // 360: a full ring
    int segments = 0;       // quads along the arc; 0 gives an empty mesh, below 0 is refused
    engine::Vector3 offset{};
};
BOOST_DESCRIBE_STRUCT(CircleSkillGuideConfig, (), (radius, innerradius, angledegree, segments, offset))

// A rectangle stretching forward (+z) from its near edge, centred on the origin (line skills).
struct RectangleSkillGuideConfig {
    float width = 0;
    float height = 0;
    engine::Vector3 offset{};
};
BOOST_DESCRIBE_STRUCT(RectangleSkillGuideConfig, (), (width, height, offset))

// Draws the area a skill will reach as a flat mesh on the ground (x-z plane): a new engine mesh on the mesh filter
// of its first child (looked up when it wakes; the child's renderer and material come with the template), and shows
// that child. Each draw replaces the previous mesh.
class SkillGuideMesh : public engine::Behaviour {
public:
    // InvalidArgument for negative segments; MissingObject without a first child or a mesh filter on it (nothing
    // changes then).
    void DrawCircle(const CircleSkillGuideConfig& config);
    void DrawRectangle(const RectangleSkillGuideConfig& config);
    void SetEffActive(bool isActive);

    // The mesh of the last draw as built; null before the first. Valid until the next draw.
    const GuideMesh* Mesh() const { return mesh_.get(); }

    // The engine mesh of a built guide: its lists in the order the guide sets them; bounds recalculated when asked.
    static std::shared_ptr<engine::Mesh> ToMesh(const GuideMesh& mesh, bool recalculateBounds);

    static GuideMesh BuildCircle(const CircleSkillGuideConfig& config);
    static GuideMesh BuildRectangle(const RectangleSkillGuideConfig& config);

    BOOST_DESCRIBE_CLASS(SkillGuideMesh, (engine::Behaviour), (), (), ())

protected:
    void Awake() override;

private:
    engine::SceneObject& MeshObject() const;
    void Show(GuideMesh mesh, bool recalculateBounds, engine::Vector3 offset);

    engine::Ref<engine::SceneObject> meshGO;
    engine::Ref<engine::MeshFilter> meshFilter;
    std::unique_ptr<GuideMesh> mesh_;
};

ENGINE_TYPE_NAME(SkillGuideMesh, "SkillGuideMesh")
