/*
 * Checks that render components can be made by registered name, filled from JSON and copied field
 * by field, and that their meshes, materials and bounds behave as the fields promise. FromJson
 * takes the path from name to object: it looks up the class entry, creates the object and lets the
 * entry's field list read the JSON into it. The later tests use the same field lists to write JSON
 * back and to copy one renderer onto another.
 */
#include "engine/render/RenderTypes.h"

#include "tests/support/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

class RenderTypesTest : public EngineFixture {
protected:
    // Names must be registered before a test looks one up; the registry belongs to the fixture, so
    // each test starts with a new one.
    RenderTypesTest() { RegisterRenderTypes(registry); }

    // A component made by name and filled from JSON, as a template loader does.
    template <class T>
    std::unique_ptr<T> FromJson(std::string_view type, std::string_view json) {
        const ClassEntry& entry = registry.At(type);
        std::unique_ptr<Object> made = entry.Create();
        JsonContext ctx;
        entry.Fields().ReadJson(*made, JsonParse(json).as_object(), ctx);
        return std::unique_ptr<T>(dynamic_cast<T*>(made.release()));
    }

    ClassRegistry registry;
};

TEST_F(RenderTypesTest, ComponentsAreMadeByNameAndFilledFromTheirFields) {
    auto camera = FromJson<Camera>("Engine.Camera",
                                   R"({"clearFlags": "Depth", "orthographic": true, "cullingMask": 32,
                                       "rect": {"x": 0.5, "y": 0, "width": 0.5, "height": 1}, "depth": 3})");
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::Depth);
    EXPECT_TRUE(camera->orthographic);
    // 32 is 1 << 5, layer 5 alone.
    EXPECT_EQ(camera->cullingMask, 32);
    EXPECT_EQ(camera->rect, Rect(0.5f, 0, 0.5f, 1));
    auto light = FromJson<Light>("Engine.Light", R"({"type": "Ambient", "intensity": 0.5})");
    EXPECT_EQ(light->type, LightType::Ambient);
    // The JSON gives no colour, so the default white is scaled by 0.5; alpha is not scaled.
    EXPECT_EQ(light->Radiance(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_TRUE(registry.At("Engine.MeshRenderer").IsA("Engine.RenderComponent"));
    // The base class is registered so that IsA can find it, but it cannot be created itself.
    EXPECT_THROW(registry.At("Engine.RenderComponent").Create(), Usage);
}

TEST_F(RenderTypesTest, MeshFieldTakesAShapeNameOrListsAndWritesTheNameBack) {
    auto shape = FromJson<MeshFilter>("Engine.MeshFilter", R"({"mesh": "Box"})");
    // The name leads to the shared mesh itself, not a copy, and writing that mesh gives its name
    // again.
    EXPECT_EQ(shape->mesh, Primitives::SharedMesh(PrimitiveType::Box));
    JsonContext ctx;
    EXPECT_EQ(registry.At("Engine.MeshFilter").Fields().WriteJson(*shape, ctx).at("mesh"), "Box");

    auto built = FromJson<MeshFilter>("Engine.MeshFilter", R"({"mesh": {
        "vertices": [{"x": 0, "y": 0, "z": 0}, {"x": 0, "y": 1, "z": 0}, {"x": 1, "y": 1, "z": 0}],
        "triangles": [0, 1, 2]}})");
    ASSERT_TRUE(built->mesh);
    EXPECT_EQ(built->mesh->VertexCount(), 3u);
    // The corners run clockwise seen from -z, so the computed normal points there.
    EXPECT_EQ(built->mesh->Normals()[0], Vector3::back) << "normals recalculated when not given";

    LogCapture quiet;
    // With no vertices, index 0 is already out of range. The bad value costs only this field: the
    // component is still made, with a warning and no exception.
    auto bad = FromJson<MeshFilter>("Engine.MeshFilter", R"({"mesh": {"vertices": [], "triangles": [0, 1, 2]}})");
    EXPECT_FALSE(bad->mesh) << "a mesh with bad triangles keeps the default";
    EXPECT_TRUE(quiet.Contains(LogLevel::Warning, "mesh"));
    auto unknown = FromJson<MeshFilter>("Engine.MeshFilter", R"({"mesh": "Teapot"})");
    EXPECT_FALSE(unknown->mesh);
}

TEST_F(RenderTypesTest, OwnMaterialIsACopyAndCopiedRenderersShareUntilTheyAskForTheirOwn) {
    Ref<SceneObject> a = Primitives::Create(PrimitiveType::Sphere);
    Ref<MeshRenderer> first = a->GetComponent<MeshRenderer>();
    auto shared = std::make_shared<Material>();
    shared->color = Color::red;
    first->SetMaterial(shared);
    Ref<SceneObject> b = Primitives::Create(PrimitiveType::Sphere);
    Ref<MeshRenderer> second = b->GetComponent<MeshRenderer>();
    // Copying the fields copies the pointer, so both renderers now share one material.
    registry.At("Engine.MeshRenderer").Fields().CopyFields(*first, *second);
    EXPECT_EQ(second->sharedMaterial, shared);

    // Asking for the own material makes the copy, and the tint lands in that copy alone. It starts
    // from the shared values, so the red stays, and alpha 0.5 makes it transparent.
    second->GetMaterial()->tint = Color(1, 1, 1, 0.5f);
    EXPECT_EQ(shared->tint, Color::white) << "the shared material is untouched";
    EXPECT_EQ(second->DrawnMaterial().color, Color::red);
    EXPECT_TRUE(second->DrawnMaterial().Transparent());
    EXPECT_EQ(second->GetMaterial(), second->GetMaterial()) << "one own copy";
    // The addresses are compared, not the values: the first renderer never asked for its own
    // material and still draws with the shared one.
    EXPECT_EQ(&first->DrawnMaterial(), shared.get());
}

TEST_F(RenderTypesTest, WorldBoundsFollowTheTransform) {
    Ref<SceneObject> box = Primitives::Create(PrimitiveType::Box);
    box->GetTransform().Position({1, 2, 3});
    box->GetTransform().LocalScale({2, 4, 6});
    const Bounds b = box->GetComponent<MeshRenderer>()->WorldBounds();
    EXPECT_EQ(b.center, Vector3(1, 2, 3));
    // The box is 1 x 1 x 1 and not rotated, so its world size equals the scale.
    EXPECT_EQ(b.size(), Vector3(2, 4, 6));
}

}  // namespace
}  // namespace engine::testing
