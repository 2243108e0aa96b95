// The OpenGL renderer's frame.
//
// Sections:
//   shaders and records    the mesh and UI programs, the UI's vertex and draw records
//   Impl                   the frame's scene (collection), the screen buffer, cameras and their meshes
//   debug lines            the frame's DebugLines, drawn per screen camera after its opaque meshes
//   UI                     the draw list turned into GL geometry (texts laid out here), drawn per camera and overlay
//   GlRenderer             the public side: a frame, reading pixels back
#include "engine/render/GlRenderer.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Font.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlResources.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/SceneWalk.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiScreen.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace engine {

namespace {

// ==== shaders and records ====

constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uMvp;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
}
)";

// vNormal is interpolated between vertices, so its length is put back to 1 here. A zero normal,
// which GlResources uploads for a mesh without normals, skips the division and leaves the ambient
// light alone. The light direction is the way the light travels, hence the minus: a normal of (0,
// 1, 0) under a light going (0, -1, 0) gives a diffuse of 1. Alpha is not touched by lighting.
constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragment;
void main() {
    vec4 c = uColor * vColor * texture(uTexture, vUv);
    if (uLit != 0) {
        float len = length(vNormal);
        float diffuse = len > 0.0 ? max(dot(vNormal / len, -uLightDirection), 0.0) : 0.0;
        c.rgb *= uAmbient + uLightColor * diffuse;
    }
    fragment = c;
}
)";

// There is no model matrix: the positions in the UI buffer are already in the canvas's world,
// which lets items of different objects share one draw.
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// The vertex colour tints the picture. Items without a picture get the white texel of GlResources,
// so they come out in their plain vertex colour.
constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragment;
void main() {
    fragment = vColor * texture(uTexture, vUv);
}
)";

// The attribute locations must match those that the Impl constructor sets up for lineVao.
constexpr const char* kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vColor = aColor;
}
)";

constexpr const char* kLineFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragment;
void main() {
    fragment = vColor;
}
)";

// One end of a debug line as the line shader takes it.
struct GlLineVertex {
    // The field order is free, since the attribute offsets come from offsetof, but the constructor
    // reads three floats from x and four from r.
    float x, y, z;
    float r, g, b, a;
};

// One UI vertex as the UI shader takes it.
struct GlUiVertex {
    // Nine floats, 36 bytes: position at byte 0, uv at 12, colour at 20.
    float x, y, z;
    float u, v;
    float r, g, b, a;
};

// A run of UI triangles drawn with one texture and one clip rectangle.
struct UiDraw {
    // Index into both ui.Batches() and batchLayers.
    std::uint32_t batch = 0;
    // GL name, looked up while the UI is built. It must stay alive until the draws are done, which
    // is why Sweep runs at the end of the frame.
    unsigned texture = 0;
    bool clipped = false;
    // In target pixels, and read when clipped is set.
    Rect clip;
    // Counted in indices, not bytes; DrawUi turns it into a byte offset.
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// One mesh renderer (or flat sprite) of the frame, with what its draw needs.
struct MeshItem {
    const Material* material = nullptr;  // valid for the frame
    // A share of the mesh, so it outlives the frame's draws and stays until the next Collect
    // clears the list.
    std::shared_ptr<Mesh> mesh;
    // Bit number tested against a camera's cullingMask.
    int layer = 0;
    // Local to world; for a sprite this includes its size.
    Matrix4x4 model;
};

// The transpose flag is GL_FALSE, so the elements are read column by column. glUniform acts on the
// program in use, so Use() must come first.
void UploadMatrix(int location, const Matrix4x4& m) {
    const auto e = m.Elements();
    glUniformMatrix4fv(location, 1, GL_FALSE, e.data());
}

}  // namespace

// ==== Impl ====

struct GlRenderer::Impl {
    // The context has to be current before the first GL object is made. AddDrawer comes last: if a
    // step before it throws, the destructor does not run, and no drawer is left without its
    // RemoveDrawer.
    explicit Impl(Window& w) : window(w) {
        window.MakeCurrent();
        meshProgram = std::make_unique<GlProgram>("mesh", kMeshVertex, kMeshFragment);
        uiProgram = std::make_unique<GlProgram>("ui", kUiVertex, kUiFragment);
        lineProgram = std::make_unique<GlProgram>("line", kLineVertex, kLineFragment);
        resources = std::make_unique<GlResources>();
        glGenVertexArrays(1, &uiVao);
        glGenBuffers(1, &uiVbo);
        glGenBuffers(1, &uiIbo);
        // The vertex array must be bound before the buffers and attributes are set. It records the
        // element buffer binding and, for each attribute, the array buffer bound at that moment,
        // so that drawing later needs nothing but uiVao.
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
        const auto stride = static_cast<GLsizei>(sizeof(GlUiVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GlUiVertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GlUiVertex, u)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GlUiVertex, r)));
        glGenVertexArrays(1, &lineVao);
        glGenBuffers(1, &lineVbo);
        glBindVertexArray(lineVao);
        glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
        // Seven floats, 28 bytes, with the colour starting at byte 12.
        const auto lineStride = static_cast<GLsizei>(sizeof(GlLineVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, lineStride,
                              reinterpret_cast<const void*>(offsetof(GlLineVertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, lineStride,
                              reinterpret_cast<const void*>(offsetof(GlLineVertex, r)));
        // Unbound so that a later element buffer binding does not end up in lineVao.
        glBindVertexArray(0);
        gui = std::make_unique<ImGuiLayer>(window);
        DebugLines::AddDrawer();
    }
    // Members such as resources are destroyed after this body and delete their own GL objects
    // then, relying on the context made current here.
    ~Impl() {
        DebugLines::RemoveDrawer();
        gui.reset();
        window.MakeCurrent();
        glDeleteVertexArrays(1, &uiVao);
        glDeleteBuffers(1, &uiVbo);
        glDeleteBuffers(1, &uiIbo);
        glDeleteVertexArrays(1, &lineVao);
        glDeleteBuffers(1, &lineVbo);
        FreeScreen();
    }

    // --- the frame ---
    void Collect();
    void EnsureScreen();
    void FreeScreen();
    void DrawCamera(const Camera& camera);
    void DrawMeshes(const Camera& camera, const Matrix4x4& viewProjection, bool transparent);
    // --- debug lines ---
    void UploadLines();
    void DrawLines(const Matrix4x4& viewProjection);
    // --- UI ---
    void BuildUi();
    void AppendText(const UiDrawItem& item, const UiDrawBatch& batch, std::uint32_t batchIndex);
    void AddUiDraw(std::uint32_t batch, unsigned texture, const UiDrawItem& item, std::uint32_t first,
                   std::uint32_t count);
    // Draws the UI batches that pass; viewport is the target area the clip rectangles are cut to.
    template <class Pass>
    void DrawUi(const Matrix4x4& viewProjection, const Rect& viewport, Pass pass);
    void DrawOverlay();
    void Present();

    // Not owned; it must outlive the renderer, whose destructor still makes its context current.
    Window& window;
    std::unique_ptr<GlProgram> meshProgram;
    std::unique_ptr<GlProgram> uiProgram;
    std::unique_ptr<GlProgram> lineProgram;
    // Made in the constructor body rather than here, because its own constructor already calls GL.
    std::unique_ptr<GlResources> resources;
    std::unique_ptr<ImGuiLayer> gui;
    unsigned uiVao = 0, uiVbo = 0, uiIbo = 0;
    unsigned lineVao = 0, lineVbo = 0;
    // Zero means not made yet. For screenFbo that matters twice, as framebuffer 0 is the window's
    // own.
    unsigned screenFbo = 0, screenColor = 0, screenDepth = 0;
    // Size of the buffer as last made, not of the window now, so ReadScreen fits the picture even
    // after a resize.
    int screenWidth = 0, screenHeight = 0;
    // Set once a frame has gone through; until then ReadScreen has nothing to give.
    bool drewFrame = false;
    bool glErrorLogged = false;
    // Reset when a frame starts, then added to by the mesh, line and UI draws of every camera and
    // of the overlay.
    Stats stats;

    // The frame's scene, refilled each frame (capacity kept).
    std::vector<Camera*> cameras;
    // sorted points into this list, so it must not grow between Collect and the last DrawMeshes.
    std::vector<MeshItem> meshes;
    // Scratch list of DrawMeshes, refilled on each call.
    std::vector<const MeshItem*> sorted;
    // The first enabled directional light that the walk meets, or null.
    const Light* sun = nullptr;
    Color ambient;

    // The frame's UI, refilled each frame (capacity kept).
    UiDrawList ui;
    TextLayout textLayout{FontLibrary::Global()};
    std::vector<GlyphRun> glyphRuns;
    std::vector<GlyphQuad> glyphs;
    std::vector<GlUiVertex> uiVertices;
    // Indices count from the start of uiVertices, across the list's own vertices and those of the
    // texts.
    std::vector<std::uint32_t> uiIndices;
    std::vector<UiDraw> uiDraws;
    std::vector<int> batchLayers;  // layer of each batch's canvas

    // The frame's debug lines as uploaded (capacity kept).
    std::vector<GlLineVertex> lineVertices;
};

// Walks the active objects once and sorts their components by type into the lists that the cameras
// draw from. Cameras, materials and the sun are kept as raw pointers, so no component may be
// destroyed between this call and the end of the frame's drawing.
void GlRenderer::Impl::Collect() {
    cameras.clear();
    meshes.clear();
    sun = nullptr;
    Color ambientSum(0, 0, 0, 1);
    bool anyAmbient = false;
    ForEachActiveObject([&](SceneObject& object) {
        const std::size_t count = object.ComponentCount();
        for (std::size_t i = 1; i < count; ++i) {
            Component* c = object.ComponentAt(i).Get();
            if (auto* renderer = dynamic_cast<MeshRenderer*>(c)) {
                if (!renderer->Enabled()) continue;
                Ref<MeshFilter> filter = object.GetComponent<MeshFilter>();
                // An item therefore has a mesh with at least one triangle. A renderer without a
                // filter or mesh is passed over quietly.
                if (!filter || !filter->mesh || filter->mesh->Triangles().empty()) continue;
                meshes.push_back(
                    {&renderer->DrawnMaterial(), filter->mesh, object.Layer(), object.GetTransform().LocalToWorld()});
            } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(c)) {
                // The size is multiplied in on the right, so it acts before the object's
                // transform: with a size of 2 x 3, the quad point (0.5, 0.5, 0) becomes (1, 1.5,
                // 0) and is then placed in the world.
                if (!sprite->Enabled()) continue;
                // A unit quad on x-y, scaled to the sprite's size.
                meshes.push_back(
                    {&sprite->SpriteMaterial(), Primitives::SharedMesh(PrimitiveType::Quad), object.Layer(),
                     object.GetTransform().LocalToWorld() * Matrix4x4::Scale({sprite->size.x, sprite->size.y, 1})});
            } else if (auto* camera = dynamic_cast<Camera*>(c)) {
                if (camera->Enabled()) cameras.push_back(camera);
            } else if (auto* light = dynamic_cast<Light*>(c)) {
                if (!light->Enabled()) continue;
                if (light->type == LightType::Directional) {
                    // The mesh shader takes a single direction, so further directional lights add
                    // nothing.
                    if (!sun) sun = light;
                } else {
                    // Any other type of light counts as ambient, without position or falloff. The
                    // sum is not limited here: red parts of 0.7 and 0.6 give 1.3.
                    const Color r = light->Radiance();
                    ambientSum = Color(ambientSum.r + r.r, ambientSum.g + r.g, ambientSum.b + r.b, 1);
                    anyAmbient = true;
                }
            }
        }
    });
    // The default stands in when no such light is enabled. A black one still counts, and makes the
    // ambient black.
    ambient = anyAmbient ? ambientSum : Light::kDefaultAmbient;
    // Cameras that draw into textures go first, so that screen cameras can show this frame's
    // pictures. Within each group lower depths go first and ties keep the walk's order: screen 0,
    // texture 5, screen -1 becomes texture 5, screen -1, screen 0.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool ta = a->TargetTexture() != nullptr, tb = b->TargetTexture() != nullptr;
        if (ta != tb) return ta;
        return a->depth < b->depth;
    });
}

// GL ignores the name 0 in deletes, so this may run before any buffer exists. Resetting the names
// tells EnsureScreen to make new ones.
void GlRenderer::Impl::FreeScreen() {
    glDeleteFramebuffers(1, &screenFbo);
    glDeleteRenderbuffers(1, &screenColor);
    glDeleteRenderbuffers(1, &screenDepth);
    screenFbo = screenColor = screenDepth = 0;
}

// Runs before the UI is built, since the layout works with the size set in UiScreen. The buffers
// are made anew when the drawable size has changed, otherwise kept.
void GlRenderer::Impl::EnsureScreen() {
    const int w = window.DrawableWidth(), h = window.DrawableHeight();
    // Compared separately from the buffer's size, so that a UiScreen size set elsewhere is brought
    // back to the window's.
    if (UiScreen::Width() != w || UiScreen::Height() != h) UiScreen::SetSize(w, h);
    if (screenFbo != 0 && w == screenWidth && h == screenHeight) return;
    FreeScreen();
    screenWidth = w;
    screenHeight = h;
    glGenRenderbuffers(1, &screenColor);
    glBindRenderbuffer(GL_RENDERBUFFER, screenColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glGenRenderbuffers(1, &screenDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, screenDepth);
    // Depth and stencil share one buffer, which is why it goes to the combined attachment point
    // below.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glGenFramebuffers(1, &screenFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, screenColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, screenDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw Failure(fmt::format("gl: the screen buffer of [{} x {}] is incomplete", w, h));
}

// Called twice per camera, first for the opaque and then for the transparent items. Blending,
// culling and depth writes are set by DrawCamera beforehand; this function picks the items, orders
// them and draws.
void GlRenderer::Impl::DrawMeshes(const Camera& camera, const Matrix4x4& viewProjection, bool transparent) {
    const Matrix4x4 view = camera.WorldToCameraMatrix();
    sorted.clear();
    for (const MeshItem& item : meshes) {
        // Layer 5 is bit 32 of the mask. The shift needs a layer from 0 to 31.
        if ((camera.cullingMask & (1u << static_cast<unsigned>(item.layer))) == 0) continue;
        if (item.material->Transparent() != transparent) continue;
        sorted.push_back(&item);
    }
    if (sorted.empty()) return;
    // The origins of the items are compared, not their triangles, so large or crossing surfaces
    // are ordered by origin alone. Equal depths keep the order of collection. Opaque items need no
    // sorting, as the depth test settles them.
    if (transparent) {
        // Far to near, so that nearer surfaces blend over farther ones.
        std::stable_sort(sorted.begin(), sorted.end(), [&](const MeshItem* a, const MeshItem* b) {
            return view.MultiplyPoint3x4(a->model.GetPosition()).z > view.MultiplyPoint3x4(b->model.GetPosition()).z;
        });
    }
    meshProgram->Use();
    const int mvp = meshProgram->Uniform("uMvp");
    const int normalMatrix = meshProgram->Uniform("uNormalMatrix");
    const int color = meshProgram->Uniform("uColor");
    const int lit = meshProgram->Uniform("uLit");
    // Texture unit 0, the one made active below.
    glUniform1i(meshProgram->Uniform("uTexture"), 0);
    // Without a sun the colour is black, so the direction has no effect and the ambient light
    // remains.
    const Vector3 lightDirection = sun ? sun->GetTransform().Forward().normalized() : Vector3::forward;
    const Color lightColor = sun ? sun->Radiance() : Color::black;
    glUniform3f(meshProgram->Uniform("uLightDirection"), lightDirection.x, lightDirection.y, lightDirection.z);
    glUniform3f(meshProgram->Uniform("uLightColor"), lightColor.r, lightColor.g, lightColor.b);
    glUniform3f(meshProgram->Uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
    glActiveTexture(GL_TEXTURE0);
    for (const MeshItem* item : sorted) {
        // Uploads the mesh on first use or after a change, which can leave vertex array 0 bound.
        // That is why the item's own array is bound later, just before the draw.
        const GlResources::MeshBuffers* buffers = resources->MeshOf(item->mesh);
        if (!buffers) continue;
        const Material& material = *item->material;
        UploadMatrix(mvp, viewProjection * item->model);
        // Normals go through the inverse transpose, so that uneven scales keep them perpendicular.
        const Matrix4x4 n = item->model.inverse().transpose();
        // Listed column by column, as GL expects. With a scale of (2, 1, 1) the normal (1, 1, 0)
        // becomes (0.5, 1, 0), still perpendicular to the surface direction (1, -1, 0), which
        // becomes (2, -1, 0). The shader restores the length.
        const float n3[9] = {n.m00, n.m10, n.m20, n.m01, n.m11, n.m21, n.m02, n.m12, n.m22};
        glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, n3);
        const Color c = material.FinalColor();
        glUniform4f(color, c.r, c.g, c.b, c.a);
        glUniform1i(lit, material.lit ? 1 : 0);
        // TextureOf may bind textures itself while uploading, so its result is bound after it
        // returns. A material without a texture gets the white texel and keeps its colour.
        glBindTexture(GL_TEXTURE_2D, resources->TextureOf(material.mainTexture.get()));
        glBindVertexArray(buffers->vao);
        glDrawElements(GL_TRIANGLES, buffers->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += buffers->indexCount / 3;
    }
    glBindVertexArray(0);
}

// Draws one camera into its part of the target: clear, opaque meshes, debug lines, transparent
// meshes, UI. The order matters, as the later steps blend over the picture and are tested against
// the depth that the opaque meshes wrote.
void GlRenderer::Impl::DrawCamera(const Camera& camera) {
    int targetW = screenWidth, targetH = screenHeight;
    if (const auto& texture = camera.TargetTexture()) {
        // When TargetOf has to make the target it leaves framebuffer 0 bound, so the target is
        // bound after the call.
        const GlResources::Target& target = resources->TargetOf(texture);
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
        targetW = target.width;
        targetH = target.height;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, screenFbo);
    }
    const Rect pixels = camera.PixelRect();
    // Position and size are rounded separately, then the size is cut at the target's right and
    // upper edges: x 100.4 and width 200.3 in a target 256 wide give x 100 and width 156.
    const int x = static_cast<int>(std::lround(pixels.x)), y = static_cast<int>(std::lround(pixels.y));
    const int w = std::min(static_cast<int>(std::lround(pixels.width)), targetW - x);
    const int h = std::min(static_cast<int>(std::lround(pixels.height)), targetH - y);
    // Leaves before the scissor test is turned on, so there is nothing to undo.
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor. Without it, a camera covering half the
    // screen would wipe the other half too.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // Clears also obey the write masks: with depth writes off, the old depth would stay.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (camera.clearFlags) {
        // No sky is drawn here; the background colour fills the area in both cases.
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: {
            const Color bg = camera.backgroundColor;
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        }
        // Keeps the colours of the cameras drawn before, while this camera's meshes can cover them
        // whatever their depth.
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }
    // The area is already cleared at this point, so a camera without a usable projection still
    // leaves its background. Exceptions of other types are passed on to the caller.
    Matrix4x4 projection;
    try {
        projection = camera.ProjectionMatrix();
    } catch (const InvalidArgument& e) {
        // A degenerate camera (near == far, no field of view) draws nothing rather than stopping the frame.
        Log::Exception(e);
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Counts the cameras that got this far, not those skipped above.
    ++stats.cameras;
    // Reads from right to left: world to camera, then camera to clip space.
    const Matrix4x4 viewProjection = projection * camera.WorldToCameraMatrix();

    // Set again for each camera, since the overlay, the GUI and the camera before leave other
    // states behind.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // Triangles that run clockwise on the screen face the viewer, the reverse of GL's default.
    // With the wrong winding the visible sides would be culled.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    DrawMeshes(camera, viewProjection, false);
    glDisable(GL_CULL_FACE);
    // Debug lines are world-space aids: only screen cameras that see the default layer show them.
    if (!camera.TargetTexture() && (camera.cullingMask & 1u) != 0) DrawLines(viewProjection);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5 gives 0.5 +
    // 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // A transparent surface that wrote depth would hide others drawn after it. The depth test
    // itself stays on.
    glDepthMask(GL_FALSE);
    DrawMeshes(camera, viewProjection, true);
    glDisable(GL_CULL_FACE);
    // Its UI: camera canvases that name it, world canvases on its layers; depth-tested against the meshes, so
    // that 3D objects in front of a screen hide it, but never writing depth, like every transparent surface.
    DrawUi(viewProjection,
           Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)),
           [&](const UiDrawBatch& batch, std::uint32_t index) {
               if ((camera.cullingMask & (1u << static_cast<unsigned>(batchLayers[index]))) == 0) return false;
               if (batch.mode == RenderMode::WorldSpace) return true;
               return batch.mode == RenderMode::ScreenSpaceCamera && batch.camera == &camera;
           });
    // DrawUi leaves depth writes off and the scissor test on, so both are put back here.
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
}

// ==== debug lines ====

void GlRenderer::Impl::UploadLines() {
    // Filled once per frame and shared by all the screen cameras that show lines. A line becomes
    // two vertices of the same colour.
    lineVertices.clear();
    for (const DebugLines::Line& line : DebugLines::Global().Lines()) {
        const Color c = line.color;
        lineVertices.push_back({line.from.x, line.from.y, line.from.z, c.r, c.g, c.b, c.a});
        lineVertices.push_back({line.to.x, line.to.y, line.to.z, c.r, c.g, c.b, c.a});
    }
    // The buffer keeps its old content here, but DrawLines makes the same check and does not draw
    // it.
    if (lineVertices.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineVertices.size() * sizeof(GlLineVertex)),
                 lineVertices.data(), GL_STREAM_DRAW);
}

void GlRenderer::Impl::DrawLines(const Matrix4x4& viewProjection) {
    if (lineVertices.empty()) return;
    lineProgram->Use();
    UploadMatrix(lineProgram->Uniform("uViewProjection"), viewProjection);
    // Depth-tested against the opaque meshes, never hiding what is drawn after them.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(lineVao);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lineVertices.size()));
    glBindVertexArray(0);
    // Back to the state of the opaque pass; DrawCamera sets up blending again for the transparent
    // meshes.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
}

// ==== UI ====

void GlRenderer::Impl::AddUiDraw(std::uint32_t batch, unsigned texture, const UiDrawItem& item, std::uint32_t first,
                                 std::uint32_t count) {
    // Only the last run is looked at, so merging does not change the drawing order. A run of 6
    // indices from 0 followed by 6 from 6 becomes one of 12; a new glyph page, picture, clip or
    // batch starts another.
    if (count == 0) return;
    if (!uiDraws.empty()) {
        UiDraw& last = uiDraws.back();
        // Runs that follow on in the index list with the same state are one draw.
        if (last.batch == batch && last.texture == texture && last.clipped == item.clipped &&
            (!item.clipped || last.clip == item.clipScreen) && last.firstIndex + last.indexCount == first) {
            last.indexCount += count;
            return;
        }
    }
    uiDraws.push_back({batch, texture, item.clipped, item.clipScreen, first, count});
}

// Turns a text into quads: its styled runs go to the layout, and each glyph that comes back adds
// four vertices and six indices. BuildUi has already checked that item.text is set.
void GlRenderer::Impl::AppendText(const UiDrawItem& item, const UiDrawBatch& batch, std::uint32_t batchIndex) {
    const Text& text = *item.text;
    glyphRuns.clear();
    for (const TextRun& run : ui.Runs().subspan(item.firstRun, item.runCount))
        glyphRuns.push_back({run.text, run.color, run.fontSize, run.bold, run.italic});
    // A scale factor of zero or less falls back to one pixel per unit.
    const TextBox box{.rect = item.rect,
                      .font = text.font,
                      .alignment = static_cast<int>(text.alignment),
                      .wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap,
                      .truncate = text.verticalOverflow == VerticalWrapMode::Truncate,
                      .lineSpacing = text.lineSpacing,
                      .pixelsPerUnit = batch.scaleFactor > 0 ? batch.scaleFactor : 1.0f};
    textLayout.LayOut(glyphRuns, box, glyphs);
    const auto pages = FontLibrary::Global().Pages();
    for (const GlyphQuad& q : glyphs) {
        const auto base = static_cast<std::uint32_t>(uiVertices.size());
        // The corners and the uvs below go round the quad in the same order; changing one alone
        // would turn or mirror the glyphs.
        const Vector2 corners[4] = {{q.rect.xMin(), q.rect.yMin()},
                                    {q.rect.xMin(), q.rect.yMax()},
                                    {q.rect.xMax(), q.rect.yMax()},
                                    {q.rect.xMax(), q.rect.yMin()}};
        const Vector2 uvs[4] = {{q.uv.xMin(), q.uv.yMin()},
                                {q.uv.xMin(), q.uv.yMax()},
                                {q.uv.xMax(), q.uv.yMax()},
                                {q.uv.xMax(), q.uv.yMin()}};
        for (int k = 0; k < 4; ++k) {
            // The layout works in the item's own plane, so z is 0 until the glyph is moved into
            // the canvas's world here.
            const Vector3 p = item.localToWorld.MultiplyPoint3x4({corners[k].x, corners[k].y, 0});
            uiVertices.push_back({p.x, p.y, p.z, uvs[k].x, uvs[k].y, q.color.r, q.color.g, q.color.b, q.color.a});
        }
        const auto first = static_cast<std::uint32_t>(uiIndices.size());
        // Two triangles that share the diagonal from corner 0 to corner 2. With 100 vertices
        // already in the list: 100, 101, 102 and 100, 102, 103.
        uiIndices.insert(uiIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        // Glyphs that follow each other on the same page merge, so a text on one page is usually a
        // single draw.
        AddUiDraw(batchIndex, resources->TextureOf(pages[static_cast<std::size_t>(q.page)].get()), item, first, 6);
    }
}

// Builds the draw list and gathers the whole frame's UI into one vertex and one index buffer. This
// happens once; the cameras and the overlay then pick their batches from it in DrawUi.
void GlRenderer::Impl::BuildUi() {
    ui.Build();
    uiVertices.clear();
    uiIndices.clear();
    uiDraws.clear();
    batchLayers.clear();
    // The list's own vertices first, so that its indices stay as they are; texts add theirs after.
    for (const UiVertex& v : ui.Vertices())
        uiVertices.push_back(
            {v.position.x, v.position.y, v.position.z, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a});
    const auto batches = ui.Batches();
    for (std::uint32_t b = 0; b < batches.size(); ++b) {
        const UiDrawBatch& batch = batches[b];
        // Added for every batch, even an empty one, so that batchLayers[b] belongs to batches[b].
        // A batch without a root counts as layer 0.
        batchLayers.push_back(batch.root ? batch.root->Owner().Layer() : 0);
        for (const UiDrawItem& item : ui.Items().subspan(batch.firstItem, batch.itemCount)) {
            if (item.kind == UiDrawKind::Text) {
                if (item.text) AppendText(item, batch, b);
                continue;
            }
            // The place in uiIndices differs from item.firstIndex once a text has come in between:
            // after 6 list indices and two glyphs, the item at 6 starts at 18.
            const auto first = static_cast<std::uint32_t>(uiIndices.size());
            const auto indices = ui.Indices().subspan(item.firstIndex, item.indexCount);
            uiIndices.insert(uiIndices.end(), indices.begin(), indices.end());
            AddUiDraw(b, resources->TextureOf(item.texture), item, first, item.indexCount);
        }
    }
    // With no indices there are no draws either, so DrawUi returns early and the old buffers are
    // not used.
    if (uiIndices.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices.size() * sizeof(GlUiVertex)), uiVertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiIndices.size() * sizeof(std::uint32_t)),
                 uiIndices.data(), GL_STREAM_DRAW);
}

// Goes through the draws in list order, which decides what covers what. Blending and the scissor
// test are left on and depth writes off, so the callers reset what they need. The depth test and
// culling are the caller's choice: cameras test depth, the overlay does not.
template <class Pass>
void GlRenderer::Impl::DrawUi(const Matrix4x4& viewProjection, const Rect& viewport, Pass pass) {
    if (uiDraws.empty()) return;
    const auto batches = ui.Batches();
    uiProgram->Use();
    UploadMatrix(uiProgram->Uniform("uViewProjection"), viewProjection);
    glUniform1i(uiProgram->Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_SCISSOR_TEST);
    glBindVertexArray(uiVao);
    for (const UiDraw& draw : uiDraws) {
        if (!pass(batches[draw.batch], draw.batch)) continue;
        Rect area = viewport;
        if (draw.clipped) {
            const float x0 = std::max(area.xMin(), draw.clip.xMin()), y0 = std::max(area.yMin(), draw.clip.yMin());
            const float x1 = std::min(area.xMax(), draw.clip.xMax()), y1 = std::min(area.yMax(), draw.clip.yMax());
            // Nothing left to draw. A negative width or height would also be a GL error in
            // glScissor.
            if (x1 <= x0 || y1 <= y0) continue;
            area = Rect::MinMaxRect(x0, y0, x1, y1);
        }
        // Rounded outwards, so partly covered pixels at the edges are kept: 10.4 to 20.2 gives a
        // start of 10 and a width of 11.
        const int sx = static_cast<int>(std::floor(area.xMin())), sy = static_cast<int>(std::floor(area.yMin()));
        glScissor(sx, sy, static_cast<int>(std::ceil(area.xMax())) - sx, static_cast<int>(std::ceil(area.yMax())) - sy);
        glBindTexture(GL_TEXTURE_2D, draw.texture);
        // With an index buffer bound, the last argument is a byte offset: index 18 lies at byte
        // 72.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(draw.firstIndex) * sizeof(std::uint32_t)));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(draw.indexCount / 3);
    }
    glBindVertexArray(0);
}

void GlRenderer::Impl::DrawOverlay() {
    // An overlay canvas's world is the screen in pixels; its z only orders nothing, so the volume is deep.
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo);
    // The last camera may have left a smaller viewport.
    glViewport(0, 0, screenWidth, screenHeight);
    // Overlays cover the scene at any depth; among themselves the order of the list decides.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // One unit is one pixel, with the origin at the lower left: on a screen 1920 wide, x = 960
    // lands in the middle.
    const Matrix4x4 projection = Matrix4x4::Ortho(0, static_cast<float>(screenWidth), 0,
                                                  static_cast<float>(screenHeight), -100000.0f, 100000.0f);
    DrawUi(projection, Rect(0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)),
           [](const UiDrawBatch& batch, std::uint32_t) { return batch.mode == RenderMode::ScreenSpaceOverlay; });
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
}

// Copies the picture to the window and swaps. The screen buffer keeps its content, which
// ReadScreen reads later.
void GlRenderer::Impl::Present() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screenFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Both areas have the same size, so pixels are copied one to one and no filtering takes place.
    glBlitFramebuffer(0, 0, screenWidth, screenHeight, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    window.Swap();
}

// ==== GlRenderer ====

GlRenderer::GlRenderer(Window& window) : impl_(std::make_unique<Impl>(window)) {}

GlRenderer::~GlRenderer() = default;

// Refers to the live figures, which the next RenderFrame resets; copy them to keep them.
const GlRenderer::Stats& GlRenderer::LastFrame() const { return impl_->stats; }

// Draws and shows one frame. Buffers and lists are filled first, then the cameras, the overlay and
// the GUI draw into the screen buffer in that order, and after the swap the per-frame data is
// cleaned up for the next frame.
void GlRenderer::RenderFrame() {
    Impl& r = *impl_;
    r.window.MakeCurrent();
    r.stats = {};
    r.EnsureScreen();
    // The UI first: its layout places canvases, and 3D objects placed under UI objects move with them.
    r.BuildUi();
    r.Collect();
    r.UploadLines();
    glBindFramebuffer(GL_FRAMEBUFFER, r.screenFbo);
    // The scissor test and the depth mask would limit the clear, and the GUI of the last frame may
    // have left them in any state.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, r.screenWidth, r.screenHeight);
    glDepthMask(GL_TRUE);
    // Opaque black, for the parts of the screen that no camera clears.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (const Camera* camera : r.cameras) r.DrawCamera(*camera);
    r.DrawOverlay();
    // The immediate-mode GUI goes over everything; the screen buffer is still bound from the overlay.
    r.gui->Draw();
    r.Present();
    // After all the cameras, since they share the lines. Lines added from now on belong to the
    // next frame.
    DebugLines::Global().Clear();
    // Opens the next GUI frame right away, so that widgets submitted before the next RenderFrame
    // have a frame to go into.
    r.gui->NewFrame();
    // No draw of this frame is left that could use a texture or buffer freed here.
    r.resources->Sweep();
    r.drewFrame = true;
    // The error is fetched every frame, even after one was logged, which also clears it in GL.
    if (GLenum error = glGetError(); error != GL_NO_ERROR && !r.glErrorLogged) {
        r.glErrorLogged = true;  // once: a broken state would otherwise flood the log every frame
        Log::Error("gl: error [0x{:x}] during a frame", error);
    }
    CountFrame();
}

// False until a frame has been drawn. The rows come bottom first, as GL reads them, and have the
// size of the last frame. Pixels of four bytes make every row a multiple of 4, so the pack
// alignment adds no padding.
bool GlRenderer::ReadScreen(PixelBuffer& out) {
    Impl& r = *impl_;
    if (!r.drewFrame) return false;
    r.window.MakeCurrent();
    out = PixelBuffer(r.screenWidth, r.screenHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.screenFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, r.screenWidth, r.screenHeight, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return true;
}

// Looks the target up without making one, so it is false for a texture that no camera has drawn
// into and no draw has shown. Rows come bottom first here too.
bool GlRenderer::ReadTexture(const RenderTexture& texture, PixelBuffer& out) {
    Impl& r = *impl_;
    const GlResources::Target* target = r.resources->FindTarget(&texture);
    if (!target) return false;
    r.window.MakeCurrent();
    out = PixelBuffer(target->width, target->height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, target->width, target->height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return true;
}

}  // namespace engine
