/*
 * Checks that UI components can be made from their registered names and filled from JSON, the way
 * templates describe them. The registry supplies a class entry with its factory and field list;
 * the field lists then read JSON into live objects and write it back. Sprites appear in JSON as
 * path strings and are resolved by a loader shared by the whole process, so a test that installs
 * one has to take it out again. Bad values are reported through the fixture's log, which the tests
 * inspect.
 */
#include "engine/ui/RegisterUiTypes.h"

#include "tests/engine/ui/UiFixture.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/FieldList.h"
#include "engine/reflect/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine::testing {
namespace {

using RegisterUiTypesTest = UiFixture;

TEST_F(RegisterUiTypesTest, EveryComponentTypeIsMadeByItsName) {
    ClassRegistry registry;
    RegisterUiTypes(registry);
    RegisterUiTypes(registry);  // twice changes nothing
    const char* names[] = {"Engine.RectTransform",
                           "Engine.Canvas",
                           "Engine.CanvasScaler",
                           "Engine.GraphicRaycaster",
                           "Engine.CanvasGroup",
                           "Engine.Image",
                           "Engine.RawImage",
                           "Engine.Text",
                           "Engine.Mask",
                           "Engine.RectMask2D",
                           "Engine.Button",
                           "Engine.Slider",
                           "Engine.ScrollRect",
                           "Engine.HorizontalLayoutGroup",
                           "Engine.VerticalLayoutGroup",
                           "Engine.GridLayoutGroup",
                           "Engine.ContentSizeFitter",
                           "Engine.EventSystem"};
    // An exact count, so registering another type means adding its name here. It also shows that
    // the second call added no duplicates.
    EXPECT_EQ(registry.Count(), std::size(names) + 1);  // and Engine.Transform
    EXPECT_TRUE(registry.At("Engine.RectTransform").IsA("Engine.Transform"));
    for (const char* name : names) {
        const ClassEntry* entry = registry.Find(name);
        // Stops the test here, since the next line dereferences the entry.
        ASSERT_NE(entry, nullptr) << name;
        // Made on its own, with no owning object, and destroyed at the end of each round, so every
        // type has to survive both without an owner.
        std::unique_ptr<Object> made = entry->Create();
        EXPECT_NE(made, nullptr) << name;
    }
    EXPECT_TRUE(registry.At("Engine.Button").IsA("Engine.Button"));
    // Fields are looked up by the names that templates use as keys, so renaming one would break
    // the templates that set it.
    const FieldList& button = registry.At("Engine.Button").Fields();
    for (const char* field : {"transition", "colors", "targetGraphic", "interactable"})
        EXPECT_NE(button.Find(field), nullptr) << field;
}

TEST_F(RegisterUiTypesTest, TemplateFieldsFillAnImageAndARectangle) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& rect = MakeRect("Icon", canvas.GetTransform());
    Image& image = *rect.Owner().AddComponent<Image>();
    JsonContext ctx;
    FieldList::Of<Image>().ReadJson(image,
                                    JsonParse(R"({
        "color": {"r": 1, "g": 0.5, "b": 0, "a": 0.25},
        "sprite": "Home/ItemCard/1001",
        "type": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.5, "raycastTarget": false
    })")
                                        .as_object(),
                                    ctx);
    EXPECT_EQ(image.color, Color(1, 0.5f, 0, 0.25f));
    // This test installs no loader, and the path alone still yields a sprite: its texture keeps
    // the whole path and its name is the last part.
    ASSERT_TRUE(image.sprite);
    EXPECT_EQ(image.sprite->name, "1001");
    EXPECT_EQ(image.sprite->texture->Path(), "Home/ItemCard/1001");
    EXPECT_EQ(image.type, ImageType::Filled);
    EXPECT_FALSE(image.raycastTarget);
    boost::json::object written = FieldList::Of<Image>().WriteJson(image, ctx);
    // Writing gives back the same plain string that was read, so a template survives a round trip.
    EXPECT_EQ(written.at("sprite"), boost::json::value("Home/ItemCard/1001"));

    // The rectangle's fields as a template writes them, applied at the next read.
    FieldList::Of<RectTransform>().ReadJson(rect,
                                            JsonParse(R"({
        "anchorMin": {"x": 1, "y": 1}, "anchorMax": {"x": 1, "y": 1}, "pivot": {"x": 1, "y": 1},
        "anchoredPosition": {"x": -20, "y": -20}, "sizeDelta": {"x": 100, "y": 50},
        "localPosition": {"x": 0, "y": 0, "z": -5}
    })")
                                                .as_object(),
                                            ctx);
    // Reading JSON stores the fields directly, so the rectangle has to be marked before its values
    // are worked out again.
    rect.MarkDirty();
    EXPECT_EQ(rect.Rect(), Rect(-100, -50, 100, 50));
    // The canvas reaches 667 by 375 from its centre, and 20 less each way gives 647 and 355. The
    // template's x and y of 0 give way to the anchored position; only its z of -5 is kept.
    EXPECT_THAT(rect.LocalPosition(), NearVec3({647, 355, -5}));
    // No key or value in either template was complained about.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(RegisterUiTypesTest, SpritesComeFromTheInstalledLoader) {
    auto atlas = std::make_shared<Texture>("Image/Atlas", 256, 256);
    // The return type is spelled out because the two returns, nullptr and a pointer to a non-const
    // Sprite, would not deduce to one type. The lambda holds atlas by reference, so it must not be
    // called after this test ends.
    Sprite::SetLoader([&](std::string_view path) -> std::shared_ptr<const Sprite> {
        if (path != "Image/Icon") return nullptr;
        auto sprite = std::make_shared<Sprite>();
        sprite->name = "Icon";
        sprite->path = std::string(path);
        sprite->texture = atlas;
        sprite->rect = Rect(0, 0, 64, 64);
        return sprite;
    });
    Image image;
    JsonContext ctx;
    FieldList::Of<Image>().ReadJson(image, JsonParse(R"({"sprite": "Image/Icon"})").as_object(), ctx);
    ASSERT_TRUE(image.sprite);
    // The very same texture object, shared with the loader and not a second one made from the
    // path.
    EXPECT_EQ(image.sprite->texture, atlas);
    // The image still holds the icon from the read before. A path the loader doesn't know must
    // clear it, not leave the old picture showing.
    FieldList::Of<Image>().ReadJson(image, JsonParse(R"({"sprite": "Image/Missing"})").as_object(), ctx);
    EXPECT_FALSE(image.sprite);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no sprite [Image/Missing]"));
    // A number is not a path. The sprite is already empty here, so only the warning shows that the
    // value was refused.
    FieldList::Of<Image>().ReadJson(image, JsonParse(R"({"sprite": 5})").as_object(), ctx);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "expected a sprite path"));
    // An empty loader takes out the one above, so later tests don't reach its dead reference to
    // atlas.
    Sprite::SetLoader({});
}

}  // namespace
}  // namespace engine::testing
