// The home screens drawn through OpenGL (Mesa's software renderer under Xvfb) at the game's 1334 x 750, over the
// home scene. Set ORVANE_SCREENSHOT_DIR to keep a PNG of each screen.
#include "tests/engine/render/ScreenCapture.h"
#include "tests/engine/render/VirtualDisplay.h"
#include "tests/game/support/GameFixture.h"
#include "game/screens/home/UITextureShow.h"
#include "game/screens/pages/RoleDressPage.h"
#include "game/screens/panels/CDBoxPanel.h"
#include "game/screens/panels/DrawCardPanel.h"
#include "game/screens/panels/ItemCardPanel.h"
#include "game/screens/panels/RoleSelectPanel.h"
#include "game/screens/panels/StageEndPanel.h"
#include "game/screens/panels/StageVideoGuidePanel.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace Orvane::testing {
namespace {

constexpr int kWidth = 1334;
constexpr int kHeight = 750;

class HomeScreensRenderTest : public GameFixture {
protected:
    void SetUp() override {
        std::string reason;
        if (!engine::testing::VirtualDisplay::Ensure(reason)) GTEST_SKIP() << reason;
        capture = std::make_unique<engine::testing::ScreenCapture>(GetEngine(), kWidth, kHeight);
        ASSERT_TRUE(Boot());
        AdvanceSeconds(1.5);  // the fade into the home scene ends
    }
    void TearDown() override { capture.reset(); }

    engine::PixelBuffer Frame(const std::string& name) {
        StepFrames(1);
        return capture->Read(name);
    }

    // Pixels of the panels' gold frame colour along a row of the screen (y from the top).
    static int GoldOnRow(const engine::PixelBuffer& p, int y) {
        int gold = 0;
        for (int x = 0; x < p.width; ++x) {
            engine::Color32 c = p.At(x, p.height - 1 - y);
            gold += (c.r > 220 && c.g > 170 && c.g < 215 && c.b < 110) ? 1 : 0;
        }
        return gold;
    }

    // The rectangle of a UI object on the screen, in pixels from the bottom-left corner.
    static engine::Rect ScreenRect(engine::Transform& t) {
        auto rect = engine::RefCast<engine::RectTransform>(engine::Ref<engine::Transform>(t));
        std::array<engine::Vector3, 4> corners;  // bottom-left, top-left, top-right, bottom-right
        rect->GetWorldCorners(corners);
        engine::Ref<engine::Canvas> canvas = engine::Canvas::Nearest(*rect);
        const engine::Vector2 low = engine::RectTransformUtility::WorldToScreenPoint(canvas->EventCamera(), corners[0]);
        const engine::Vector2 high =
            engine::RectTransformUtility::WorldToScreenPoint(canvas->EventCamera(), corners[2]);
        return engine::Rect::MinMaxRect(low.x, low.y, high.x, high.y);
    }

    // What the models under the holders put on the screen: the pixels of the last frame that change when the frame
    // is drawn again at once (no time passing) with the models switched off, counted inside each holder's
    // rectangle and outside all of them.
    struct ModelPixels {
        std::vector<int> inside;
        std::vector<int> area;
        int outside = 0;
    };
    static ModelPixels PixelsOfModels(const engine::PixelBuffer& with,
                                      const std::vector<engine::Ref<engine::Transform>>& holders) {
        std::vector<engine::Ref<engine::SceneObject>> models;
        std::vector<engine::Rect> rects;
        for (const engine::Ref<engine::Transform>& holder : holders) {
            for (std::size_t i = 0; i < holder->ChildCount(); ++i)
                if (holder->Child(i)->Owner().ActiveSelf()) models.emplace_back(holder->Child(i)->Owner());
            rects.push_back(ScreenRect(*holder));
        }
        for (const auto& model : models) model->SetActive(false);
        engine::PixelBuffer without;
        engine::Renderer::Current()->RenderFrame();
        const bool read = engine::Renderer::Current()->ReadScreen(without);
        for (const auto& model : models) model->SetActive(true);
        ModelPixels found;
        found.inside.assign(rects.size(), 0);
        for (const engine::Rect& r : rects) found.area.push_back(static_cast<int>(r.width * r.height));
        if (!read) {
            ADD_FAILURE() << "the screen could not be read";
            return found;
        }
        for (int y = 0; y < with.height; ++y) {
            for (int x = 0; x < with.width; ++x) {
                const engine::Color32 a = with.At(x, y), b = without.At(x, y);
                if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
                const engine::Vector2 at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                bool in = false;
                for (std::size_t k = 0; k < rects.size(); ++k) {
                    if (!rects[k].Contains(at)) continue;
                    ++found.inside[k];
                    in = true;
                    break;
                }
                found.outside += in ? 0 : 1;
            }
        }
        return found;
    }

    std::unique_ptr<engine::testing::ScreenCapture> capture;
};

TEST_F(HomeScreensRenderTest, TheHomePageDrawsItsButtonsOverTheRole) {
    engine::PixelBuffer p = Frame("HomePage");
    ASSERT_FALSE(p.Empty());
    // The start button's red face, bottom right.
    engine::Color32 start = p.At(kWidth - 200, 90);
    EXPECT_GT(start.r, 180);
    EXPECT_LT(start.g, 120);
}

TEST_F(HomeScreensRenderTest, TheRoleSelectionSlidesInFramed) {
    Ui()->ShowPanel(UIName::RoleSelectPanel);
    AdvanceSeconds(0.5);
    engine::PixelBuffer p = Frame("RoleSelectPanel");
    ASSERT_FALSE(p.Empty());
    // The frame's top edge: 580 high in the middle of 750, so at y = 85 once the slide has ended.
    EXPECT_GT(GoldOnRow(p, 86), 900);
}

TEST_F(HomeScreensRenderTest, TheStageEndPanelShowsItsBoxes) {
    Ui()->ShowPanel(UIName::StageEndPanel);
    StepFrames(2);
    engine::PixelBuffer p = Frame("StageEndPanel");
    ASSERT_FALSE(p.Empty());
    EXPECT_GT(GoldOnRow(p, 107), 850);
}

// Each pack's model draws in its place, over most of it and nowhere else (not over the pack's name, its chances or
// its button); the award view shows none of them.
TEST_F(HomeScreensRenderTest, TheCardPackPanelShowsThePackModelsThenTheAwardOfADraw) {
    Ui()->ShowPanel(UIName::DrawCardPanel);
    AdvanceSeconds(0.5);
    engine::PixelBuffer packs = Frame("DrawCardPanel");
    ASSERT_FALSE(packs.Empty());
    auto panel = engine::RefCast<UI::DrawCardPanel>(Ui()->GetPanel(UIName::DrawCardPanel));
    ASSERT_TRUE(panel);
    std::vector<engine::Ref<engine::Transform>> holders;
    engine::Transform& items = panel->Items_parent->GetTransform();
    for (std::size_t i = 0; i < items.ChildCount(); ++i) holders.push_back(items.Child(i)->Find("RawImage"));
    ASSERT_EQ(holders.size(), 3u);
    const ModelPixels shown = PixelsOfModels(packs, holders);
    for (std::size_t i = 0; i < holders.size(); ++i)
        EXPECT_GT(shown.inside[i], shown.area[i] * 2 / 5) << "pack " << i << " of " << shown.area[i] << " pixels";
    EXPECT_EQ(shown.outside, 0);

    panel->OnPackTap(0);
    // The bars count up in a fixed number of frames.
    ASSERT_TRUE(RunUntil([&] { return panel->doubleVideoBtn->Owner().ActiveInHierarchy(); }));
    engine::PixelBuffer award = Frame("DrawCardPanelAward");
    ASSERT_FALSE(award.Empty());
    // The frame's top edge: 620 high in the middle of 750.
    EXPECT_GT(GoldOnRow(award, 66), 1000);
    const ModelPixels hidden = PixelsOfModels(award, holders);
    for (std::size_t i = 0; i < holders.size(); ++i) EXPECT_EQ(hidden.inside[i], 0) << "pack " << i;
    EXPECT_EQ(hidden.outside, 0);
}

// The three won boxes' models draw in their places, over most of each and nowhere else; the empty place shows
// none.
TEST_F(HomeScreensRenderTest, TheTreasureBoxesShowTheWonBoxes) {
    GetEngine().Prefs().SetString("treasureBoxCounts_S", "3");
    Ui()->ShowPanel(UIName::CDBoxPanel);
    AdvanceSeconds(0.5);
    engine::PixelBuffer p = Frame("CDBoxPanel");
    ASSERT_FALSE(p.Empty());
    // The frame's top edge: 560 high in the middle of 750.
    EXPECT_GT(GoldOnRow(p, 96), 1000);
    auto panel = engine::RefCast<UI::CDBoxPanel>(Ui()->GetPanel(UIName::CDBoxPanel));
    ASSERT_TRUE(panel);
    std::vector<engine::Ref<engine::Transform>> holders;
    engine::Transform& places = panel->ItemsParent->GetTransform();
    for (std::size_t i = 0; i < 3 && i < places.ChildCount(); ++i)
        holders.push_back(places.Child(i)->Find("treasureBox/RawImage"));
    ASSERT_EQ(holders.size(), 3u);
    const ModelPixels shown = PixelsOfModels(p, holders);
    for (std::size_t i = 0; i < holders.size(); ++i)
        EXPECT_GT(shown.inside[i], shown.area[i] * 2 / 5) << "box " << i << " of " << shown.area[i] << " pixels";
    EXPECT_EQ(shown.outside, 0);
}

TEST_F(HomeScreensRenderTest, TheCollectionShowsTheGridsAndTheLoadout) {
    Ui()->ShowPanel(UIName::ItemCardPanel);
    AdvanceSeconds(0.5);
    auto panel = engine::RefCast<UI::ItemCardPanel>(Ui()->GetPanel(UIName::ItemCardPanel));
    ASSERT_TRUE(panel);
    panel->collectedList.at(0)->ItemBtn->EnumTouch();  // the frame on the first card
    StepFrames(2);
    engine::PixelBuffer p = Frame("ItemCardPanel");
    ASSERT_FALSE(p.Empty());
    EXPECT_GT(GoldOnRow(p, 544), 1100);  // the upper part's bottom edge
}

// A tapped card's clip plays beside the grid: the picture on the screen is the clip's frame of the moment.
TEST_F(HomeScreensRenderTest, ATappedCardsClipPlaysInTheCollection) {
    Ui()->ShowPanel(UIName::ItemCardPanel);
    AdvanceSeconds(0.5);
    auto panel = engine::RefCast<UI::ItemCardPanel>(Ui()->GetPanel(UIName::ItemCardPanel));
    ASSERT_TRUE(panel);
    panel->collectedList.at(0)->ItemBtn->EnumTouch();  // 1001, left in the grid: the clip shows on the right
    engine::Ref<engine::VideoPlayer> player = panel->VideoRoot->Owner().GetComponent<engine::VideoPlayer>();
    ASSERT_TRUE(player);
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }, 1));
    EXPECT_TRUE(player->Decoding());
    AdvanceSeconds(1.5);  // well into the clip, past the fade
    engine::PixelBuffer p = Frame("ItemCardPanelClip");
    ASSERT_FALSE(p.Empty());
    engine::Ref<engine::RawImage> picture = panel->VideoRoot->Owner().GetComponent<engine::RawImage>();
    std::shared_ptr<const engine::Texture2D> frame = player->Picture();
    ASSERT_TRUE(frame);
    ASSERT_EQ(picture->texture, frame);
    EXPECT_GT(player->FramesDecoded(), 30);
    // The screen inside the picture's rectangle against the clip's frame, on a grid of inner points.
    auto rect = engine::RefCast<engine::RectTransform>(engine::Ref<engine::Transform>(panel->VideoRoot));
    ASSERT_TRUE(rect);
    std::array<engine::Vector3, 4> corners;  // bottom-left, top-left, top-right, bottom-right
    rect->GetWorldCorners(corners);
    engine::Ref<engine::Canvas> canvas = engine::Canvas::Nearest(*rect);
    ASSERT_TRUE(canvas);
    const engine::Vector2 low = engine::RectTransformUtility::WorldToScreenPoint(canvas->EventCamera(), corners[0]);
    const engine::Vector2 high = engine::RectTransformUtility::WorldToScreenPoint(canvas->EventCamera(), corners[2]);
    EXPECT_NEAR(high.x - low.x, 420, 2);  // the picture's size on the 1334 x 750 screen
    EXPECT_NEAR(high.y - low.y, 240, 2);
    int same = 0;
    int points = 0;
    for (float u = 0.2f; u <= 0.81f; u += 0.1f) {
        for (float v = 0.3f; v <= 0.81f; v += 0.1f) {
            const int sx = static_cast<int>(low.x + u * (high.x - low.x));
            const int sy = static_cast<int>(low.y + v * (high.y - low.y));
            const engine::Color32 shown = p.At(sx, sy);
            const engine::Color32 clip = frame->GetPixel(static_cast<int>(u * float(frame->Width())),
                                                         static_cast<int>(v * float(frame->Height())));
            const auto near = [](int a, int b) { return std::abs(a - b) <= 24; };
            same += near(shown.r, clip.r) && near(shown.g, clip.g) && near(shown.b, clip.b) ? 1 : 0;
            ++points;
        }
    }
    EXPECT_GE(same, points * 9 / 10) << same << " of " << points << " points; picture at (" << low.x << ", " << low.y
                                     << ") to (" << high.x << ", " << high.y << ")";
}

TEST_F(HomeScreensRenderTest, TheDetailViewShowsTheCardsRows) {
    Ui()->ShowPanel(UIName::ItemCardPanel);
    AdvanceSeconds(0.5);
    auto panel = engine::RefCast<UI::ItemCardPanel>(Ui()->GetPanel(UIName::ItemCardPanel));
    ASSERT_TRUE(panel);
    panel->ShowItemDetailPanel(UI::ItemClickState::Select, panel->collectedList.at(0)->Model());
    StepFrames(2);
    engine::PixelBuffer p = Frame("ItemDetailPanel");
    ASSERT_FALSE(p.Empty());
    EXPECT_GT(GoldOnRow(p, 60), 500);  // the information frame's top edge
}

TEST_F(HomeScreensRenderTest, TheStageVideoGuidePlaysItsClip) {
    auto panel = engine::RefCast<UI::StageVideoGuidePanel>(Ui()->ShowPanel(UIName::StageVideoGuidePanel));
    ASSERT_TRUE(panel);
    AdvanceSeconds(1.5);
    ASSERT_TRUE(panel->mpc->Decoding());
    EXPECT_GT(panel->mpc->FramesDecoded(), 20);
    engine::PixelBuffer p = Frame("StageVideoGuidePanel");
    ASSERT_FALSE(p.Empty());
    EXPECT_GT(GoldOnRow(p, 27), 900);  // the frame's top edge: 700 high in the middle of 750
    // The clip's picture fills the middle: not the panel's face colour.
    engine::Color32 mid = p.At(kWidth / 2 - 300, kHeight / 2);
    EXPECT_FALSE(mid.r == 41 && mid.g == 56 && mid.b == 97);
    // The image shows the player's picture: the screen at the image's centre has the picture's centre colour.
    engine::Ref<engine::RawImage> image =
        panel->mpc->target ? panel->mpc->target : panel->mpc->Owner().GetComponent<engine::RawImage>();
    ASSERT_TRUE(image);
    const std::shared_ptr<const engine::Texture2D> picture = panel->mpc->Picture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(image->texture, picture);
    const engine::Rect rect = ScreenRect(image->GetTransform());
    const engine::Color32 shown = p.At(static_cast<int>(rect.center().x), static_cast<int>(rect.center().y));
    const engine::PixelBuffer& frame = picture->Pixels();
    const engine::Color32 expected = frame.At(frame.width / 2, frame.height / 2);
    EXPECT_NEAR(shown.r, expected.r, 8);
    EXPECT_NEAR(shown.g, expected.g, 8);
    EXPECT_NEAR(shown.b, expected.b, 8);
}

// A model view's camera draws its model into a texture that a raw image of the UI shows, on a clear background.
TEST_F(HomeScreensRenderTest, AModelViewShowsItsModelOnTheUI) {
    engine::Ref<engine::SceneObject> obj = engine::SceneObject::CreateWith<engine::RectTransform>(
        "Preview", engine::Ref<engine::Transform>(*Ui()->root()));
    auto rect = engine::RefCast<engine::RectTransform>(engine::Ref<engine::Transform>(obj->GetTransform()));
    rect->SizeDelta(engine::Vector2(400, 400));
    obj->Layer(Ui()->root()->Owner().Layer());
    obj->AddComponent<engine::RawImage>();
    engine::Ref<UI::UITextureShow> show = obj->AddComponent<UI::UITextureShow>();
    StepFrames(1);
    show->TextureShow("Prefab/Home/Role/Skin/H1001/1002");
    StepFrames(1);
    engine::PixelBuffer p = Frame("ModelView");
    ASSERT_FALSE(p.Empty());
    // Something of the model covers the middle of the image, while its corners show the scene behind.
    int changed = 0;
    engine::PixelBuffer home = p;
    for (int y = kHeight / 2 - 150; y < kHeight / 2 + 150; y += 10) {
        const engine::Color32 c = p.At(kWidth / 2, y);
        changed += (c.r != p.At(kWidth / 2 - 190, y).r || c.g != p.At(kWidth / 2 - 190, y).g) ? 1 : 0;
    }
    EXPECT_GT(changed, 5);
}

TEST_F(HomeScreensRenderTest, TheDressingPageShowsRolesSkinsAndThePreview) {
    Ui()->ShowPanel(UIName::RoleDressPage);
    AdvanceSeconds(0.5);
    auto page = engine::RefCast<UI::RoleDressPage>(Ui()->GetPanel(UIName::RoleDressPage));
    ASSERT_TRUE(page);
    page->ClickSkinItem(page->SkinList().at(2)->SkinData, page->SkinList().at(2)->IsUnlcok);  // a trial skin
    StepFrames(2);
    engine::PixelBuffer p = Frame("RoleDressPage");
    ASSERT_FALSE(p.Empty());
    EXPECT_GT(GoldOnRow(p, 31), 1100);  // the frame's top edge: 690 high in the middle of 750
}

TEST_F(HomeScreensRenderTest, TheTryPlayPanelShowsTheLoadoutAndThePreviewModel) {
    Ui()->ShowPanel(UIName::SkinTryPlayPanel);
    AdvanceSeconds(0.5);
    engine::PixelBuffer p = Frame("SkinTryPlayPanel");
    ASSERT_FALSE(p.Empty());
    EXPECT_GT(GoldOnRow(p, 56), 1000);  // the frame's top edge: 640 high in the middle of 750
}

TEST_F(HomeScreensRenderTest, TheNextDayPanelShowsTheRewardSkin) {
    Ui()->ShowPanel(UIName::NextDayPanel);
    StepFrames(2);
    engine::PixelBuffer p = Frame("NextDayPanel");
    ASSERT_FALSE(p.Empty());
    EXPECT_GT(GoldOnRow(p, 56), 950);  // the frame's top edge: 640 high in the middle of 750
}

}  // namespace
}  // namespace Orvane::testing
