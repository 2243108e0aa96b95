/*
 * Checks video playback from the file to the texture on a raw image, both headless, where only the
 * clock runs, and with frames decoded. The fixture writes small clips of flat grey frames into a
 * temporary assets root; a test loads one, steps game time, and compares the grey shown with the
 * level of the frame due. End events are counted through the player's onEnd. A test that needs
 * pixels attaches the stub renderer before it loads a clip. The last test leaves the player out
 * and runs the decoder directly over the shipped clips.
 */
#include "engine/video/VideoPlayer.h"

#include "tests/engine/res/LinkSwapper.h"
#include "tests/engine/video/ClipWriter.h"
#include "tests/support/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/Json.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/res/Resources.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoTypes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace engine::testing {
namespace {

// A renderer that draws nothing but counts as one that shows pixels, so that videos are decoded without a window.
class PixelsRenderer final : public Renderer {
public:
    void RenderFrame() override { CountFrame(); }
    // Nothing is drawn, so there is nothing to read back; the tests look at the pixels of the raw
    // image's texture instead.
    bool ReadScreen(PixelBuffer&) override { return false; }
    bool ReadTexture(const RenderTexture&, PixelBuffer&) override { return false; }
};

// An engine stepping 1/60 s frames with the assets root in a fresh temporary directory holding test clips, and a
// raw image with a video player on it.
class VideoPlayerTest : public EngineFixture {
protected:
    // The assets root is global, so the old one is kept here to be put back in the destructor. The
    // process id and the test's name in the path keep tests that run side by side out of each
    // other's files.
    VideoPlayerTest() : previousRoot_(Resources::Root()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() /
               ("orvane-video-" + std::to_string(::getpid()) + "-" + info->name());
        // Clears what an earlier run with the same process id may have left; WriteClip creates the
        // directories again.
        std::filesystem::remove_all(root);
        Resources::Root(root);
        WriteClip(root / "Video/ten.mp4", {});  // 10 frames at 10 a second: 1 s
        Ref<SceneObject> object = SceneObject::CreateWith<RectTransform>("Video");
        image = object->AddComponent<RawImage>();
        player = object->AddComponent<VideoPlayer>();
        // Every test starts with this counting handler in place; handlers added later run in
        // addition to it.
        player->onEnd.Add(Delegate<void()>([this] { ++ends; }));
    }
    ~VideoPlayerTest() override {
        Resources::Root(previousRoot_);
        std::filesystem::remove_all(root);
    }

    // Switches the engine from headless to decoding. Call it before Load: the tests that check
    // pixels all attach the renderer first.
    void Decode() {
        renderer = std::make_unique<PixelsRenderer>();
        renderer->Attach(GetEngine());
    }

    // The grey level the picture shows; -1 without one.
    int Shown() const {
        // The cast gives null both for an empty texture and for one of another type, and both
        // count as no picture.
        auto picture = std::dynamic_pointer_cast<const Texture2D>(image->texture);
        if (!picture || picture->Pixels().Empty()) return -1;
        const Color32 c = picture->Pixels().At(picture->Width() / 2, picture->Height() / 2);
        // The frames are grey, so one channel of the middle pixel is enough.
        return c.r;
    }
    // Neighbouring frames are 20 levels apart, so 6 leaves room for coding loss without taking one
    // frame for the next. Levels repeat after ten frames: frame 10 looks like frame 0.
    static bool Near(int actual, int expected) { return std::abs(actual - expected) <= 6; }

    std::filesystem::path root;
    std::unique_ptr<PixelsRenderer> renderer;
    Ref<RawImage> image;
    Ref<VideoPlayer> player;
    int ends = 0;

private:
    std::filesystem::path previousRoot_;
};

TEST_F(VideoPlayerTest, HeadlessThePlayerEndsAtTheLengthItsContainerGives) {
    // 12 frames at 4 a second give the 3 s; the two steps below stop at 2.98 s and 3.03 s, on
    // either side of the end.
    WriteClip(root / "Video/long.mp4", {.frames = 12, .rate = 4});  // 3 s
    ASSERT_TRUE(player->Load("Video/long.mp4"));
    EXPECT_FALSE(player->Decoding());
    EXPECT_NEAR(player->Length(), 3.0, 1e-3);
    EXPECT_NEAR(player->FrameRate(), 4.0, 1e-6);
    EXPECT_TRUE(player->IsPlaying());  // playOnLoad
    AdvanceSeconds(2.98);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(player->IsPlaying());
    AdvanceSeconds(0.05);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->FramesDecoded(), 0) << "nothing is decoded headless";
    EXPECT_FALSE(image->texture);
    AdvanceSeconds(5);
    EXPECT_EQ(ends, 1) << "a video that does not loop ends once";

    // Game time: a time scale of 0 holds the video.
    player->Play();
    Time::TimeScale(0);
    AdvanceSeconds(5);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(ends, 1);
    Time::TimeScale(1);
    // The 5 s at scale 0 must not have counted: the end comes only after the whole 3 s have passed
    // at scale 1.
    AdvanceSeconds(3.02);
    EXPECT_EQ(ends, 2);
}

TEST_F(VideoPlayerTest, FramesReachTheRawImageAtTheClipsRate) {
    Decode();
    const std::shared_ptr<const Texture> before = Texture::Load("Image/none");
    // Set before the load, so that Unload has a texture to give back at the end of the test.
    image->texture = before;
    ASSERT_TRUE(player->Load("Video/ten.mp4"));
    ASSERT_TRUE(player->Decoding());
    ASSERT_TRUE(player->Picture());
    EXPECT_EQ(image->texture, player->Picture()) << "the first frame shows at once";
    EXPECT_TRUE(Near(Shown(), GreyOf(0))) << Shown();
    // Taken after the first frame is up, so the difference below counts only the frames that
    // follow it.
    std::uint64_t changes = player->Picture()->Version();
    int changed = 0;
    for (int step = 1; step <= 59; ++step) {  // 1/60 s each, to just before the end
        const std::uint64_t version = player->Picture()->Version();
        StepFrames(1);
        // The small addend keeps a time that rounding left just under a frame's start from falling
        // to the frame before. Six steps make 0.1 s, so frame 1; 59 steps make 0.983 s, so frame
        // 9.
        const int frame = static_cast<int>(std::floor(player->Time() * 10 + 1e-9));
        ASSERT_TRUE(Near(Shown(), GreyOf(frame))) << "at " << player->Time() << " s: " << Shown();
        changed += player->Picture()->Version() != version ? 1 : 0;
    }
    // Frames 1 to 9; frame 0 was already shown by Load.
    EXPECT_EQ(changed, 9) << "one new picture per frame of the clip, none in between";
    EXPECT_EQ(player->Picture()->Version() - changes, 9u);
    EXPECT_EQ(ends, 0);
    // The 60th step reaches 1 s, the length of the clip.
    StepFrames(1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(Near(Shown(), GreyOf(9))) << "the last frame stays";

    // Replay: stop, then play, from the first frame.
    player->Stop();
    player->Play();
    EXPECT_TRUE(Near(Shown(), GreyOf(0)));
    AdvanceSeconds(0.5);
    EXPECT_TRUE(Near(Shown(), GreyOf(5)));

    // A long frame passes frames over and shows the one due.
    StepFrames(1, 0.3);
    // From 0.5 s the long step leads to 0.8 s, so frames 6 and 7 are never shown.
    EXPECT_TRUE(Near(Shown(), GreyOf(8)));

    player->Unload();
    EXPECT_EQ(image->texture, before) << "the raw image gets its texture back";
    EXPECT_FALSE(player->IsLoaded());
}

TEST_F(VideoPlayerTest, ALoopingVideoEndsEachPassAndPlaysOnFromTheStart) {
    // Headless goes first, because the renderer that Decode attaches stays for the rest of the
    // test.
    for (bool decode : {false, true}) {
        if (decode) Decode();
        ends = 0;
        player->loop = true;
        ASSERT_TRUE(player->Load("Video/ten.mp4"));
        // Two and a half passes of the 1 s clip: ends at 1 s and 2 s, then half a second into the
        // third pass, which is frame 5.
        AdvanceSeconds(2.5);
        EXPECT_EQ(ends, 2) << "decoding " << decode;
        EXPECT_TRUE(player->IsPlaying());
        // The tolerance is a little more than one step of 1/60 s.
        EXPECT_NEAR(player->Time(), 0.5, 0.02);
        if (decode) EXPECT_TRUE(Near(Shown(), GreyOf(5))) << Shown();
        player->Unload();
    }
}

TEST_F(VideoPlayerTest, BadFilesLoadNothingWithAnErrorAndThePlayerStaysUsable) {
    Decode();
    std::filesystem::create_directories(root / "Video");
    std::ofstream(root / "Video/garbage.mp4", std::ios::binary) << std::string(4000, 'x');
    std::ofstream(root / "Video/empty.mp4", std::ios::binary);
    {
        // Cut before its index, at the end of the file.
        WriteClip(root / "Video/tail.mp4", {.indexFirst = false});
        const auto size = std::filesystem::file_size(root / "Video/tail.mp4");
        std::filesystem::resize_file(root / "Video/tail.mp4", size / 2);
    }
    WriteClip(root / "Video/wide.mp4", {.frames = 2, .width = 4112, .height = 16});  // wider than a picture may be
    struct Case {
        const char* path;
        const char* logged;
    };
    // Paths that lead out of the assets root are turned down with a "res:" message; the others get
    // as far as the player, which reports them with "video:".
    const Case cases[] = {
        {"Video/garbage.mp4", "video: [Video/garbage.mp4] can not be played"},
        {"Video/empty.mp4", "video: [Video/empty.mp4] can not be played"},
        {"Video/tail.mp4", "video: [Video/tail.mp4] can not be played"},
        {"Video/wide.mp4", "video: [Video/wide.mp4] can not be played, its picture size [4112 x 16] is not 1 to 4096"},
        {"Video/missing.mp4", "video: [Video/missing.mp4] is no file under the assets root"},
        {"../escape.mp4", "res: [../escape.mp4]"},
        {"/etc/passwd", "res: [/etc/passwd]"},
    };
    for (const Case& c : cases) {
        // Cleared for each path, so that the count of exactly one error below belongs to this load
        // alone.
        log.Clear();
        EXPECT_FALSE(player->Load(c.path)) << c.path;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.path;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.path;
        // From the second path on, the good clip of the round before was still loaded, so this
        // also shows that a failed load drops the earlier video.
        EXPECT_FALSE(player->IsLoaded());
        EXPECT_FALSE(player->IsPlaying());
        player->Play();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "video: [Video] has no video loaded to play"));
        // Frames must also pass without trouble while no video is loaded.
        StepFrames(2);
        // Still usable: a good clip plays after the bad one.
        ASSERT_TRUE(player->Load("Video/ten.mp4")) << c.path;
        EXPECT_TRUE(player->IsPlaying());
    }
}

TEST_F(VideoPlayerTest, TheFileCheckedIsTheFileRead) {
    namespace fs = std::filesystem;
    // Beside the root and not in it, so the fixture's clean-up does not reach it and the test
    // removes it itself.
    const fs::path outside = root.parent_path() / (root.filename().string() + "-outside");
    WriteClip(outside / "secret.mp4", {.frames = 12, .rate = 4});  // 3 s, where the clip inside lasts 1 s
    int real = 0;
    {
        // The swapper lives only in this block, so it is gone before the log is read and the
        // outside directory is deleted.
        LinkSwapper swapper(root / "Video/swap.mp4", outside / "secret.mp4", "ten.mp4");
        // Until both names have been met many times, however late the swapper's thread first runs.
        for (int i = 0; i < 400 || swapper.Swaps() < 200; ++i) {
            if (player->Load("Video/swap.mp4")) {
                // The length tells the two clips apart: 1 s for ten.mp4 inside the root, 3 s for
                // the one outside. A load may fail while the link changes, but one that succeeds
                // must have read the inner clip.
                ASSERT_NEAR(player->Length(), 1.0, 0.01) << "the video outside the root was read";
                ++real;
            }
        }
    }
    // Without a single successful load the length check above would never have run.
    EXPECT_GT(real, 0);
    // A failed load may give only these two reasons; any other message means the change was met
    // halfway through reading.
    for (const std::string& error : log.Texts(LogLevel::Error))
        EXPECT_TRUE(error.starts_with("res: [Video/swap.mp4] leads outside the assets root") ||
                    error.starts_with("video: [Video/swap.mp4] is no file under the assets root"))
            << error;
    fs::remove_all(outside);
}

TEST_F(VideoPlayerTest, AClipWhoseDataEndsEarlyEndsWhereItsDataEnds) {
    Decode();
    // 20 frames at the default rate of 10. The index has to come first here, or the cut below
    // would take it away and the clip would not load at all.
    WriteClip(root / "Video/cut.mp4", {.frames = 20});  // 2 s, index first, then about 20 bytes a frame
    const auto size = std::filesystem::file_size(root / "Video/cut.mp4");
    std::filesystem::resize_file(root / "Video/cut.mp4", size - 200);  // about the last half of the frames
    ASSERT_TRUE(player->Load("Video/cut.mp4"));
    EXPECT_NEAR(player->Length(), 2.0, 1e-3) << "the index still tells the whole length";
    // Stops short of the 2 s in the index, so an end seen by now can only come from the data
    // running out.
    AdvanceSeconds(1.95);
    EXPECT_EQ(ends, 1) << "ended with the data, before the length";
    EXPECT_FALSE(player->IsPlaying());
    // Some frames were read before the cut, but not all 20.
    EXPECT_GT(player->FramesDecoded(), 0);
    EXPECT_LT(player->FramesDecoded(), 20);
}

TEST_F(VideoPlayerTest, UnloadOrDestroyDuringPlayLeavesNothingBehind) {
    Decode();
    ASSERT_TRUE(player->Load("Video/ten.mp4"));
    AdvanceSeconds(0.3);
    player->Unload();
    EXPECT_FALSE(player->IsPlaying());
    // No texture was set before this load, so unloading leaves the image with none.
    EXPECT_FALSE(image->texture);
    // Longer than the whole clip, so an end still pending would have been raised by now.
    AdvanceSeconds(2);
    EXPECT_EQ(ends, 0) << "an unloaded video raises no end";
    player->Play();  // warns, nothing else
    EXPECT_FALSE(player->IsPlaying());

    // The end handler may unload; the raw image may go while the video plays; the player may go too.
    player->onEnd.Add(Delegate<void()>([this] { player->Unload(); }));
    // At the end of this clip the new handler unloads the video from inside the player's own end
    // event.
    ASSERT_TRUE(player->Load("Video/ten.mp4"));
    AdvanceSeconds(1.05);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->IsLoaded());
    Ref<SceneObject> other = SceneObject::CreateWith<RectTransform>("Other");
    // An explicit target on another object, so that the image can be destroyed while the player
    // lives on.
    player->target = other->AddComponent<RawImage>();
    ASSERT_TRUE(player->Load("Video/ten.mp4"));
    EXPECT_EQ(player->target->texture, player->Picture());
    Destroy(other);
    AdvanceSeconds(0.5);
    // 0.5 s is within the clip; losing the image alone must not stop the playback.
    EXPECT_TRUE(player->IsPlaying());
    Destroy(Ref<SceneObject>(player->Owner()));
    AdvanceSeconds(1.5);
    // The reference reads as empty once the object it points to is destroyed.
    EXPECT_FALSE(player);
    // Warnings are left out of the count, because the Play without a video above logs one.
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Exception), 0u);
}

TEST_F(VideoPlayerTest, SwitchedOffThePlayerStopsAndPlaysAgainWhenSwitchedOn) {
    ASSERT_TRUE(player->Load("Video/ten.mp4"));
    AdvanceSeconds(0.5);
    player->Owner().SetActive(false);
    EXPECT_FALSE(player->IsPlaying());
    player->Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "video: [Video] is switched off and can not play"));
    player->Owner().SetActive(true);
    EXPECT_TRUE(player->IsPlaying());
    // Playback starts over from the beginning; it does not go on from the 0.5 s reached before the
    // switch.
    EXPECT_DOUBLE_EQ(player->Time(), 0);
    // The same switch off and on, now on the component and without playOnLoad, must leave the
    // player stopped.
    player->playOnLoad = false;
    player->Enabled(false);
    player->Enabled(true);
    EXPECT_FALSE(player->IsPlaying());
    ASSERT_TRUE(player->Load("Video/ten.mp4"));
    EXPECT_FALSE(player->IsPlaying()) << "without playOnLoad a load only loads";
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(VideoPlayerTest, ATemplateNamesItsVideoAndItsRawImage) {
    // A registry of its own, so the types registered here do not touch the global one.
    ClassRegistry registry;
    RegisterVideoTypes(registry);
    const ClassEntry& entry = registry.At("Engine.VideoPlayer");
    std::unique_ptr<Object> made = entry.Create();
    JsonContext ctx;
    entry.Fields().ReadJson(
        *made, JsonParse(R"({"videoPath": "Video/ten.mp4", "loop": true, "playOnLoad": true})").as_object(), ctx);
    Ref<SceneObject> object = SceneObject::CreateWith<RectTransform>("Guide");
    // Switched off before the player is added, so that nothing loads until the object is switched
    // on below.
    object->SetActive(false);
    object->AddComponent<RawImage>();
    // The entry creates a plain Object, while AddComponent takes a Component. Ownership is
    // released and wrapped again in one expression; the cast holds because this entry makes a
    // video player.
    Ref<VideoPlayer> guide =
        RefCast<VideoPlayer>(object->AddComponent(std::unique_ptr<Component>(static_cast<Component*>(made.release()))));
    EXPECT_FALSE(guide->IsLoaded());
    object->SetActive(true);  // loads and plays when first switched on
    EXPECT_TRUE(guide->IsLoaded());
    EXPECT_TRUE(guide->IsPlaying());
    EXPECT_TRUE(guide->loop);
}

// The clips the game ships: each reads as a few seconds at its own rate, headless and decoded alike.
TEST(GuideVideoTest, EveryShippedClipPlaysThroughInBothModes) {
    const std::filesystem::path dir = Resources::DefaultRoot() / "GuideVideo";
    ASSERT_TRUE(std::filesystem::is_directory(dir));
    int clips = 0;
    for (const auto& file : std::filesystem::directory_iterator(dir)) {
        if (file.path().extension() != ".mp4") continue;
        ++clips;
        for (bool decode : {false, true}) {
            VideoDecoder decoder;
            std::string error;
            ASSERT_TRUE(decoder.Open(file.path(), decode, error)) << file.path() << ": " << error;
            EXPECT_GE(decoder.Info().length, 2.0) << file.path();
            EXPECT_LE(decoder.Info().length, 8.0) << file.path();
            EXPECT_EQ(decoder.Info().width, 320);
            EXPECT_EQ(decoder.Info().height, 180);
            // The headless pass checks only what the container tells; the rest needs decoded
            // frames.
            if (!decode) continue;
            PixelBuffer picture(decoder.Info().width, decoder.Info().height);
            // One step straight to the end has to go through every frame on the way, which the
            // count below confirms.
            ASSERT_TRUE(decoder.AdvanceTo(decoder.Info().length, picture));
            // Rounded, because length times rate can land slightly off a whole number.
            const auto frames = std::lround(decoder.Info().length * decoder.Info().frameRate);
            EXPECT_EQ(decoder.FramesDecoded(), frames) << file.path();
            EXPECT_EQ(picture.At(0, 0).a, 255);
        }
    }
    // Also keeps the test from passing on a directory without clips, where the loop would check
    // nothing.
    EXPECT_EQ(clips, 8) << "seven cards and the stage guide";
}

}  // namespace
}  // namespace engine::testing
