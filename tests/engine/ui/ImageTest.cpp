/*
 * Checks how an Image and a RawImage turn their settings into triangles, texture coordinates and a
 * size of their own. Each test sets public fields, has the graphic build its mesh directly over a
 * chosen rectangle, and measures the result by area, bounds, index count or uv. No canvas update
 * runs between a change and its check, so the graphic has to read its fields afresh on every
 * build. Sizing goes the other way: SetNativeSize writes to the RectTransform, which is then read
 * back.
 */
#include "engine/ui/Image.h"

#include "tests/engine/ui/UiFixture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiMesh.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace engine::testing {
namespace {

// The triangles of one graphic over a rectangle, in its local space.
struct Mesh {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;

    // Area covered, counting counter-clockwise triangles positive.
    float Area() const {
        // Half the cross product of two edges gives each triangle's signed area. A triangle wound
        // clockwise subtracts and an overlap counts twice, so a total that matches the expected
        // area also speaks for the winding.
        float area = 0;
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            Vector3 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                    c = vertices[indices[i + 2]].position;
            area += 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
        }
        return area;
    }
    Rect Bounds() const {
        // The limits start inside out so that the first vertex replaces both. With no vertices
        // they stay that way and the rectangle is meaningless, so check for an empty mesh by its
        // indices instead.
        Vector2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
        for (const UiVertex& v : vertices) {
            min = Vector2::Min(min, v.position);
            max = Vector2::Max(max, v.position);
        }
        return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
    }
};

// Runs the graphic's own PopulateMesh with an identity matrix and white, so positions come back in
// the same space as rect, whatever the size of the graphic's own rectangle.
Mesh MeshOf(const Graphic& graphic, Rect rect, float referencePixelsPerUnit = 100) {
    Mesh mesh;
    Matrix4x4 identity = Matrix4x4::identity;
    UiMeshBuilder builder(mesh.vertices, mesh.indices, identity, Color::white, referencePixelsPerUnit);
    graphic.PopulateMesh(builder, rect);
    return mesh;
}

// The sprite covers its whole texture, so its uvs run from 0 to 1 and a border of 16 on a width of
// 64 falls at u = 0.25.
std::shared_ptr<const Sprite> MakeSprite(int width, int height, Vector4 border = {}, float pixelsPerUnit = 100) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>("Image/Test", width, height);
    sprite->rect = Rect(0, 0, float(width), float(height));
    sprite->border = border;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

class ImageTest : public UiFixture {
protected:
    ImageTest() : image(MakeImage("Image", MakeCanvas("Canvas").GetTransform())) {}
    Image& image;
    // Centred on the origin with an area of 10000, so a fill amount of 0.25 should cover 2500.
    const Rect square{-50, -50, 100, 100};
};

TEST_F(ImageTest, AFillCoversItsAmountOfThePictureFromItsOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Rect bounds;  // of the filled part
    };
    // Bounds alone can't tell some of these apart. From the bottom, clockwise, 0.125 gives the
    // triangle between the centre, the middle of the bottom edge and the bottom-left corner. It
    // has the same bounds as the full quarter at 0.25, but an area of 1250 and not 2500.
    const Case cases[] = {
        {FillMethod::Horizontal, int(OriginHorizontal::Left), true, 0.5f, {-50, -50, 50, 100}},
        {FillMethod::Horizontal, int(OriginHorizontal::Right), true, 0.25f, {25, -50, 25, 100}},
        {FillMethod::Vertical, int(OriginVertical::Top), true, 0.3f, {-50, 20, 100, 30}},
        {FillMethod::Radial360, int(Origin360::Bottom), true, 0.25f, {-50, -50, 50, 50}},  // clockwise: to the left
        {FillMethod::Radial360, int(Origin360::Bottom), false, 0.25f, {0, -50, 50, 50}},
        {FillMethod::Radial360, int(Origin360::Top), true, 0.5f, {0, -50, 50, 100}},  // the right half
        {FillMethod::Radial360, int(Origin360::Bottom), true, 0.125f, {-50, -50, 50, 50}},
        {FillMethod::Radial180, int(Origin180::Bottom), true, 0.5f, {-50, -50, 50, 100}},
        {FillMethod::Radial90, int(Origin90::BottomLeft), true, 0.5f, {-50, -50, 100, 100}},
        {FillMethod::Radial90, int(Origin90::TopRight), false, 1.0f, {-50, -50, 100, 100}},
    };
    image.type = ImageType::Filled;
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillAmount = c.amount;
        Mesh mesh = MeshOf(image, square);
        EXPECT_NEAR(mesh.Area(), c.amount * 10000, 0.5) << int(c.method) << " " << c.origin << " " << c.amount;
        Rect b = mesh.Bounds();
        EXPECT_NEAR(b.x, c.bounds.x, 1e-3) << int(c.method) << " " << c.origin << " " << c.amount;
        EXPECT_NEAR(b.y, c.bounds.y, 1e-3) << int(c.method) << " " << c.origin << " " << c.amount;
        EXPECT_NEAR(b.width, c.bounds.width, 1e-3) << int(c.method) << " " << c.origin << " " << c.amount;
        EXPECT_NEAR(b.height, c.bounds.height, 1e-3) << int(c.method) << " " << c.origin << " " << c.amount;
    }
    // Nothing filled must mean no triangles at all, not triangles of zero area.
    image.fillAmount = 0;
    EXPECT_TRUE(MeshOf(image, square).indices.empty());
    // NaN fails every ordered comparison, so a plain range check can let it through to the
    // vertices. It has to draw nothing, as 0 does.
    image.fillAmount = std::nanf("");
    EXPECT_TRUE(MeshOf(image, square).indices.empty());
}

TEST_F(ImageTest, ASlicedImageKeepsItsBordersAtTheirSize) {
    image.sprite = MakeSprite(64, 64, {16, 8, 16, 8});
    image.type = ImageType::Sliced;
    Mesh mesh = MeshOf(image, {-100, -50, 200, 100});
    // Three columns by three rows of patches, two triangles each.
    EXPECT_EQ(mesh.indices.size(), 9u * 6);
    std::vector<float> xs, us;
    for (const UiVertex& v : mesh.vertices) {
        xs.push_back(v.position.x);
        us.push_back(v.uv.x);
    }
    // Neighbouring patches repeat their shared edges, and unique drops only adjacent equals, hence
    // the sort. What remains is the cut lines: -100 + 16 = -84 and 100 - 16 = 84 in x, 16/64 and
    // 48/64 in u.
    for (auto* list : {&xs, &us}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    EXPECT_THAT(xs, ::testing::ElementsAre(-100, -84, 84, 100));
    EXPECT_THAT(us, ::testing::ElementsAre(0, 0.25f, 0.75f, 1));
    // A sprite of twice the pixel density has borders of half the size; no middle when fillCenter is off.
    image.sprite = MakeSprite(64, 64, {16, 8, 16, 8}, 200);
    image.fillCenter = false;
    mesh = MeshOf(image, {-100, -50, 200, 100});
    EXPECT_EQ(mesh.indices.size(), 8u * 6);
    // The borders shrink by 100/200, to 8 at the left and right and 4 at the top and bottom. The
    // hole is therefore 184 x 92, which leaves 20000 - 16928 = 3072 covered.
    EXPECT_NEAR(mesh.Area(), 200 * 100 - (200 - 16) * (100 - 8), 1e-2);
}

TEST_F(ImageTest, PreserveAspectAndNativeSizeFollowTheSprite) {
    image.sprite = MakeSprite(200, 100);
    image.preserveAspect = true;
    // A 2:1 picture in a 100 x 100 square keeps the full width and takes half the height, centred.
    EXPECT_EQ(image.DrawingRect(square), Rect(-50, -25, 100, 50));
    EXPECT_EQ(MeshOf(image, square).Bounds(), Rect(-50, -25, 100, 50));

    RectTransform& rect = RectOf(image);
    // Stretched anchors would add the parent's size to the rectangle's own. SetNativeSize has to
    // bring the anchors together for 200 x 100 to be the real size, which the AnchorMax check
    // confirms.
    rect.Place({0, 0}, {1, 1}, {0, 0}, {0, 0});
    image.SetNativeSize();
    EXPECT_EQ(rect.Rect().size(), Vector2(200, 100));
    EXPECT_EQ(rect.AnchorMax(), Vector2(0, 0));
    // 64 x 32 pixels at 200 to the unit, against a reference of 100, come out at half size.
    image.sprite = MakeSprite(64, 32, {}, 200);
    image.SetNativeSize();
    EXPECT_EQ(rect.Rect().size(), Vector2(32, 16));
    image.sprite = nullptr;  // nothing to size by
    image.SetNativeSize();
    EXPECT_EQ(rect.Rect().size(), Vector2(32, 16));
}

TEST_F(ImageTest, SpriteRectsMapToTheirPartOfTheTexture) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>("Image/Atlas", 64, 128);
    sprite->rect = Rect(16, 32, 32, 64);
    // Offsets and sizes are divided by the texture's: 16/64, 32/128, 32/64 and 64/128.
    EXPECT_EQ(sprite->UvRect(), Rect(0.25f, 0.25f, 0.5f, 0.5f));
    image.sprite = sprite;
    Mesh mesh = MeshOf(image, square);
    EXPECT_THAT(mesh.vertices.front().uv, NearVec2({0.25f, 0.25f}));
    EXPECT_EQ(image.MainTexture(), sprite->texture.get());

    // A texture of unknown size (headless) is shown whole.
    auto unknown = Sprite::Create(std::make_shared<Texture>("Image/Unknown", 0, 0));
    // A size of 0 must not be divided by. The name comes from the last part of the texture's path.
    EXPECT_EQ(unknown->UvRect(), Rect(0, 0, 1, 1));
    EXPECT_EQ(unknown->name, "Unknown");
    EXPECT_THROW(Texture("Image/Bad", -1, 4), InvalidArgument);
}

TEST_F(ImageTest, ARawImageShowsItsUvRectAndSizesToIt) {
    RawImage& raw = *MakeRect("Raw", image.GetTransform()).Owner().AddComponent<RawImage>();
    raw.texture = std::make_shared<Texture>("RenderTarget", 512, 256);
    // The right half of the texture at full height, so the native size below is 512 * 0.5 by 256 *
    // 1.
    raw.uvRect = {0.5f, 0, 0.5f, 1};
    Mesh mesh = MeshOf(raw, square);
    EXPECT_EQ(mesh.indices.size(), 6u);
    EXPECT_THAT(mesh.vertices[0].uv, NearVec2({0.5f, 0}));
    raw.SetNativeSize();
    EXPECT_EQ(RectOf(raw).Rect().size(), Vector2(256, 256));
}

}  // namespace
}  // namespace engine::testing
