#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class Mesh;
class RenderTexture;
class Texture;
class Texture2D;

// The GPU copies of meshes, textures and render targets, made on first use, refreshed when their Version
// changes, and freed by Sweep once the last owner of the original lets go.
// NOTE: keyed by address for lookup only; each entry keeps a weak_ptr, so an address reused by a new object is
// recognised and never given the old copy. Needs the renderer's OpenGL context current.
class GlResources {
public:
    struct MeshBuffers {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    struct Target {
        unsigned fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };

    GlResources();
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    // Buffers of mesh; null for an empty one (nothing to draw).
    const MeshBuffers* MeshOf(const std::shared_ptr<Mesh>& mesh);
    // The GL texture of texture (a render texture's colour buffer for one); the white texture for none and for a
    // texture that has no pixels (a headless stand-in, or a Texture2D not held by a shared_ptr).
    unsigned TextureOf(const Texture* texture);
    // The framebuffer of a render texture, made on first use.
    const Target& TargetOf(const std::shared_ptr<RenderTexture>& texture);
    // The framebuffer of a render texture that was drawn into; null otherwise.
    const Target* FindTarget(const RenderTexture* texture) const;
    // A 1 x 1 white texture: what a material without a texture samples.
    unsigned White() const { return white_; }

    // Frees what no one owns any more; once a frame.
    void Sweep();

private:
    struct MeshEntry {
        std::weak_ptr<const Mesh> owner;
        MeshBuffers buffers;
        std::uint64_t version = 0;
    };
    struct TextureEntry {
        std::weak_ptr<const Texture2D> owner;
        unsigned id = 0;
        std::uint64_t version = 0;
        int width = 0, height = 0;  // of the storage last made for id
    };
    struct TargetEntry {
        std::weak_ptr<const RenderTexture> owner;
        Target target;
    };

    static void Free(MeshBuffers& buffers);
    static void Free(Target& target);
    void Upload(const Mesh& mesh, MeshBuffers& buffers);
    void Upload(const Texture2D& texture, TextureEntry& entry);

    std::unordered_map<const void*, MeshEntry> meshes_;
    std::unordered_map<const void*, TextureEntry> textures_;
    std::unordered_map<const void*, TargetEntry> targets_;
    unsigned white_ = 0;
};

}  // namespace engine
