/*
 * Converts a mesh to and from JSON, either as the name of a built-in shape or as explicit lists.
 * Reading a name yields the shared shape itself, so users of that name hold one mesh; reading
 * lists builds a new one. The result reaches value only once it is complete, so a rejected name or
 * list leaves the previous mesh in place.
 */
#include "engine/render/MeshFilter.h"

#include "engine/reflect/Enum.h"
#include "engine/render/Primitives.h"

namespace engine {

namespace {

// The lists of a mesh as the JSON walker reads and writes them.
struct MeshLists {
    // The member names are the JSON keys. Colours and bounds are not among them; Read computes the
    // bounds anew.
    std::vector<Vector3> vertices;
    std::vector<std::int32_t> triangles;
    std::vector<Vector2> uv;
    std::vector<Vector3> normals;
};
BOOST_DESCRIBE_STRUCT(MeshLists, (), (vertices, triangles, uv, normals))

}  // namespace

bool JsonTraits<std::shared_ptr<Mesh>>::Read(const boost::json::value& json, std::shared_ptr<Mesh>& value,
                                             JsonContext& ctx) {
    if (json.is_null()) {
        value = nullptr;
        return true;
    }
    if (json.is_string()) {
        const boost::json::string& name = json.get_string();
        auto type = EnumParse<PrimitiveType>(std::string_view(name.data(), name.size()));
        if (!type || !EnumIsDefined(*type)) {
            ctx.KeepDefault(fmt::format("[{}] is no shape", std::string_view(name.data(), name.size())));
            return false;
        }
        value = Primitives::SharedMesh(*type);
        return true;
    }
    if (!json.is_object()) {
        ctx.KeepDefault("expected a shape name or mesh lists");
        return false;
    }
    MeshLists lists;
    JsonRead(json, lists, ctx);
    auto mesh = std::make_shared<Mesh>();
    try {
        // Vertices must go first, since the other setters check against their count, and triangles
        // must precede RecalculateNormals, which sums over them. For example, 4 vertices with 3 uv
        // entries throw and end in the catch below.
        mesh->Vertices(std::move(lists.vertices));
        mesh->Triangles(std::move(lists.triangles));
        mesh->Uv(std::move(lists.uv));
        if (lists.normals.empty())
            mesh->RecalculateNormals();
        else
            mesh->Normals(std::move(lists.normals));
    } catch (const InvalidArgument& e) {
        ctx.KeepDefault(e.what());
        return false;
    }
    mesh->RecalculateBounds();
    value = std::move(mesh);
    return true;
}

boost::json::value JsonTraits<std::shared_ptr<Mesh>>::Write(const std::shared_ptr<Mesh>& value, JsonContext& ctx) {
    if (!value) return nullptr;
    // Compares pointers, not contents: a separate mesh with the same data as a built-in shape is
    // written as lists.
    for (const auto& member : EnumMembers<PrimitiveType>())
        if (Primitives::SharedMesh(member.value) == value) return boost::json::string(EnumName(member.value));
    MeshLists lists{{value->Vertices().begin(), value->Vertices().end()},
                    {value->Triangles().begin(), value->Triangles().end()},
                    {value->Uv().begin(), value->Uv().end()},
                    {value->Normals().begin(), value->Normals().end()}};
    return JsonWrite(lists, ctx);
}

}  // namespace engine
