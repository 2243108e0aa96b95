/*
 * Keeps the GL side of meshes, pictures and render textures, made on first request and reused from
 * then on. Each cache is keyed by the object's address and holds a weak reference to its owner,
 * which tells a live object from a new one at the same address. MeshOf and TextureOf also compare
 * versions and upload again after a change, while TargetOf makes a framebuffer whose colour
 * texture TextureOf hands out for drawing. Sweep frees what belonged to objects that are gone.
 * Apart from FindTarget, the calls need the GL context to be current.
 */
#include "engine/render/GlResources.h"

#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureLoader.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine {

namespace {

// Interleaved vertex: position, normal, uv, colour; the attribute locations of the mesh shader.
constexpr int kFloatsPerVertex = 12;

// The GL names are freed before the entry is erased, as they are stored nowhere else. erase
// returns the next entry, so the iterator moves on by itself in that branch.
template <class Map>
void SweepExpired(Map& map, void (*free)(typename Map::mapped_type&)) {
    for (auto it = map.begin(); it != map.end();) {
        if (it->second.owner.expired()) {
            free(it->second);
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

// The single white texel stands in wherever there is no picture: multiplying by it leaves the
// colour as it is.
GlResources::GlResources() {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // GL's default minifying filter expects mipmaps; without this the texture would be incomplete
    // and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlResources::~GlResources() {
    for (auto& [key, entry] : meshes_) Free(entry.buffers);
    for (auto& [key, entry] : textures_) glDeleteTextures(1, &entry.id);
    for (auto& [key, entry] : targets_) Free(entry.target);
    glDeleteTextures(1, &white_);
}

// Resetting the struct matters as much as the deletes: a vao of 0 tells Upload to make new names.
void GlResources::Free(MeshBuffers& buffers) {
    glDeleteVertexArrays(1, &buffers.vao);
    glDeleteBuffers(1, &buffers.vbo);
    glDeleteBuffers(1, &buffers.ibo);
    buffers = {};
}

// An fbo of 0 tells TargetOf to build the target anew. A target without a depth buffer has the
// name 0 there, which GL ignores.
void GlResources::Free(Target& target) {
    glDeleteFramebuffers(1, &target.fbo);
    glDeleteTextures(1, &target.color);
    glDeleteRenderbuffers(1, &target.depth);
    target = {};
}

// Weaves the mesh's arrays into one buffer of 12 floats, 48 bytes, per vertex. Missing arrays get
// defaults: a zero normal, which the shader lights with ambient alone, a zero uv and white.
void GlResources::Upload(const Mesh& mesh, MeshBuffers& buffers) {
    const std::size_t count = mesh.VertexCount();
    const auto normals = mesh.Normals();
    const auto uv = mesh.Uv();
    const auto colors = mesh.Colors();
    std::vector<float> data;
    data.reserve(count * kFloatsPerVertex);
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3 p = mesh.Vertices()[i];
        const Vector3 n = normals.empty() ? Vector3::zero : normals[i];
        const Vector2 t = uv.empty() ? Vector2::zero : uv[i];
        const Color c = colors.empty() ? Color::white : colors[i];
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a});
    }
    // A changed mesh keeps its names and gets new contents.
    if (buffers.vao == 0) {
        glGenVertexArrays(1, &buffers.vao);
        glGenBuffers(1, &buffers.vbo);
        glGenBuffers(1, &buffers.ibo);
    }
    glBindVertexArray(buffers.vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(kFloatsPerVertex * sizeof(float));
    // The sizes must add up to kFloatsPerVertex. The offsets run 0, 3, 6, 8 in floats, so 0, 12,
    // 24, 32 in bytes.
    const int sizes[4] = {3, 3, 2, 4};
    std::size_t offset = 0;
    for (GLuint attribute = 0; attribute < 4; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(sizes[attribute]);
    }
    const auto triangles = mesh.Triangles();
    // Bound while the vertex array is, which records it; after the unbinding below the draw would
    // find no indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size_bytes()), triangles.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    buffers.indexCount = static_cast<int>(triangles.size());
}

// Null for a mesh that has nothing to draw. A new map entry has an empty owner, so it takes the
// same path as a reused address.
const GlResources::MeshBuffers* GlResources::MeshOf(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->Triangles().empty()) return nullptr;
    MeshEntry& entry = meshes_[mesh.get()];
    if (entry.owner.lock() != mesh) {
        // New, or a new mesh at the address of a freed one.
        entry.owner = mesh;
        // Any version other than the current one forces the upload below. The names of a reused
        // entry are kept and refilled.
        entry.version = mesh->Version() + 1;
    }
    if (entry.version != mesh->Version()) {
        Upload(*mesh, entry.buffers);
        entry.version = mesh->Version();
    }
    return &entry.buffers;
}

// The entry must already have its GL name. Filter and wrap are set on every upload, so a change to
// them shows once the version moves on.
void GlResources::Upload(const Texture2D& texture, TextureEntry& entry) {
    glBindTexture(GL_TEXTURE_2D, entry.id);
    const PixelBuffer& pixels = texture.Pixels();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Same size: the pixels go into the storage the texture has (a video's frames), else it is made anew.
    if (pixels.width == entry.width && pixels.height == entry.height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, pixels.width, pixels.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.pixels.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.pixels.data());
        entry.width = pixels.width;
        entry.height = pixels.height;
    }
    const GLint filter = texture.Filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    const GLint wrap = texture.Wrap() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Gives the white texel for null, for a picture that is not a Texture2D, for one not held by a
// shared_ptr, and for one without pixels.
unsigned GlResources::TextureOf(const Texture* picture) {
    const auto* pixels = dynamic_cast<const Texture2D*>(picture);
    if (!pixels) return white_;
    std::shared_ptr<const Texture2D> texture = pixels->weak_from_this().lock();
    if (!texture) return white_;
    // Checked before the test for empty pixels, because a render texture's picture lives in its GL
    // target.
    if (auto target = std::dynamic_pointer_cast<const RenderTexture>(texture))
        return TargetOf(std::const_pointer_cast<RenderTexture>(target)).color;
    if (texture->Pixels().Empty()) return white_;
    TextureEntry& entry = textures_[texture.get()];
    if (entry.owner.lock() != texture) {
        entry.owner = texture;
        if (entry.id == 0) glGenTextures(1, &entry.id);
        entry.version = texture->Version() + 1;
        entry.width = entry.height = 0;  // a new texture at the address of a freed one: its storage is made anew
    }
    if (entry.version != texture->Version()) {
        Upload(*texture, entry);
        entry.version = texture->Version();
    }
    return entry.id;
}

// Makes the target on first use, whether a camera draws into it or a material shows it first. Size
// and depth are read at that moment and not again.
const GlResources::Target& GlResources::TargetOf(const std::shared_ptr<RenderTexture>& texture) {
    TargetEntry& entry = targets_[texture.get()];
    if (entry.owner.lock() != texture) {
        // Unlike a picture's storage, an old target is dropped whole, since the new texture may
        // differ in size and depth.
        Free(entry.target);
        entry.owner = texture;
    }
    Target& t = entry.target;
    if (t.fbo != 0) return t;
    t.width = texture->Width();
    t.height = texture->Height();
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    // 16 bits are taken as asked and any other positive number becomes 24. Without a depth buffer
    // GL's depth test passes everything, so drawing order alone decides.
    if (texture->DepthBits() > 0) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, texture->DepthBits() == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                              t.width, t.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    // A fresh target starts transparent black, like a newly created render texture.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return t;
}

// Looks up without creating. The owner is checked as well as the address, so a new texture at a
// freed one's address does not get the old picture.
const GlResources::Target* GlResources::FindTarget(const RenderTexture* texture) const {
    auto found = targets_.find(texture);
    if (found == targets_.end() || found->second.owner.expired() || found->second.owner.lock().get() != texture)
        return nullptr;
    return &found->second.target;
}

// Objects are not told to free their GL side; it stays until this finds their weak reference
// expired, so it has to be called regularly.
void GlResources::Sweep() {
    SweepExpired(meshes_, +[](MeshEntry& e) { Free(e.buffers); });
    SweepExpired(textures_, +[](TextureEntry& e) { glDeleteTextures(1, &e.id); });
    SweepExpired(targets_, +[](TargetEntry& e) { Free(e.target); });
}

}  // namespace engine
