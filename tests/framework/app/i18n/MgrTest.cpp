/*
 * Checks the static language manager I18n::Mgr and the text and image components that follow it. A
 * test first writes its JSON resources: I18n/Languages lists the languages, and I18n/Text has a
 * table of keys for a language. The manager loads them at its first use, so they must be written
 * before that. ChangeLanguage then loads another table and raises onLanguageChange, on which the
 * components refresh themselves. Manager, resource root and sprite loader are global, so the
 * fixture puts them back after each test.
 */
#include "framework/app/i18n/Mgr.h"

#include "tests/support/EngineFixture.h"
#include "framework/app/i18n/CompositeFormat.h"
#include "framework/app/i18n/Config.h"
#include "framework/app/i18n/I18nImage.h"
#include "framework/app/i18n/I18nText.h"
#include "engine/core/SceneObject.h"
#include "engine/res/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::Box;
using engine::LogLevel;
using engine::Ref;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace fs = std::filesystem;

// An engine whose resources come from a fresh folder the test fills; the manager starts uninitialised.
class I18nTest : public engine::testing::EngineFixture {
protected:
    // The old root is saved in the initialiser list, before the body points the resources at the
    // new folder, so the destructor can restore it.
    I18nTest() : oldRoot_(engine::Resources::Root()) {
        // The process id and the test's name together keep parallel runs and neighbouring tests
        // apart.
        root_ = fs::temp_directory_path() / ("orvane-i18n-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by a run that broke off could otherwise mix its
        // files into this test.
        fs::remove_all(root_);
        fs::create_directories(root_);
        engine::Resources::Root(root_);
        // Forgets what an earlier test loaded, so that the next use of the manager reads from the
        // folder just set.
        I18n::Mgr::Reset();
    }
    ~I18nTest() override {
        I18n::Mgr::Reset();
        // The image test installs a loader that refers to one of its local variables, so it must
        // not stay in place for later tests.
        engine::Sprite::SetLoader({});
        engine::Resources::Root(oldRoot_);
        fs::remove_all(root_);
    }
    // The path is given without its extension, as resource names are: "I18n/Text/zh" becomes
    // I18n/Text/zh.json, with its folders created on the way.
    void Write(const std::string& path, const std::string& text) {
        fs::path file = root_ / (path + ".json");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Three languages; "zh" and "en" have tables, "fr" none.
    void ThreeLanguages() {
        Write("I18n/Languages", R"(["zh", "en", "fr"])");
        Write("I18n/Text/zh", R"({"hello": "你好 {0}", "bye": "再见"})");
        Write("I18n/Text/en", R"({"hello": "hello {0}", "bye": "bye"})");
    }
    Ref<engine::Text> MakeText() {
        return engine::SceneObject::CreateWith<engine::RectTransform>("label")->AddComponent<engine::Text>();
    }

    fs::path root_;
    fs::path oldRoot_;
};

TEST_F(I18nTest, WithoutResourcesTheManagerComesUpWithStandIns) {
    // This first use initialises the manager. The getters after it add no errors, so the four
    // counted below all come from the initialisation.
    EXPECT_EQ(I18n::Mgr::GetText("anything"), "");
    EXPECT_EQ(I18n::Mgr::Language(), "No Any Language");
    EXPECT_EQ(I18n::Mgr::LanguageIndex(), 0);
    EXPECT_THAT(I18n::Mgr::SupportedLanguages(), ElementsAre("No Any Language"));
    std::vector<std::string> errors = log.Texts(LogLevel::Error);
    // The list and the text table each give two errors, one for the failed load and one for the
    // null result that a fallback then replaces. Each failed load also logs an exception, hence 4
    // and 2.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "[I18n][Mgr][LoadLanguages][Error]");
    EXPECT_EQ(errors[1], "[I18n][Mgr][SupportedLanguages][Set] 'Configed Languages' is null.");
    EXPECT_EQ(errors[2], "[I18n][Mgr][LoadTextDict][Error]");
    EXPECT_EQ(errors[3], "[I18n][Mgr][SetTextDict][No Any Language] textDict is null.");
    EXPECT_EQ(log.Count(LogLevel::Exception), 2u);
}

TEST_F(I18nTest, AnEmptyLanguageListSaysLengthZero) {
    // An empty list ends in the same fallback language as no list at all; only the message tells
    // the two cases apart in the log.
    Write("I18n/Languages", "[]");
    EXPECT_EQ(I18n::Mgr::Language(), "No Any Language");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Configed Languages' is Length 0."));
}

TEST_F(I18nTest, SwitchingReloadsAndAnnouncesOnlyOnARealChange) {
    ThreeLanguages();
    EXPECT_EQ(I18n::Mgr::GetText("bye"), "再见");
    int told = 0;
    engine::Delegate<void()> counter = [&told] { ++told; };
    I18n::Mgr::onLanguageChange() += counter;

    // The first language of the list is current from the start, so asking for it by index or by
    // name returns false and raises nothing.
    EXPECT_FALSE(I18n::Mgr::ChangeLanguage(0));
    EXPECT_FALSE(I18n::Mgr::ChangeLanguage(std::string("zh")));
    EXPECT_EQ(told, 0);

    EXPECT_TRUE(I18n::Mgr::ChangeLanguage(std::string("en")));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(I18n::Mgr::LanguageIndex(), 1);
    EXPECT_EQ(I18n::Mgr::GetText("bye"), "bye");
    // An unknown key gives an empty string, neither the key itself nor an exception.
    EXPECT_EQ(I18n::Mgr::GetText("missing"), "");

    // Out of range: corrected to 0 with a warning, and still a change from 1.
    EXPECT_TRUE(I18n::Mgr::ChangeLanguage(5));
    EXPECT_EQ(I18n::Mgr::Language(), "zh");
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                ElementsAre("[I18n][Mgr][LanguageIndex][Set] value(5) is over range with 'Configed Languages'(3), it "
                            "will be fix to 0."));
    EXPECT_EQ(told, 2);

    // From 0, an out-of-range index is not the current one either: reloaded and announced again.
    EXPECT_TRUE(I18n::Mgr::ChangeLanguage(-1));
    EXPECT_EQ(told, 3);

    // An unknown name changes nothing and returns false, unlike an index out of range, which falls
    // back to 0 and counts as a change.
    EXPECT_FALSE(I18n::Mgr::ChangeLanguage(std::string("de")));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[I18n][Mgr][ChangeLanguage] 'de' is not in 'Configed Languages', change fail."));
    EXPECT_EQ(told, 3);

    // A language without a table falls back to the stand-in table.
    EXPECT_TRUE(I18n::Mgr::ChangeLanguage(std::string("fr")));
    EXPECT_EQ(I18n::Mgr::GetText("bye"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[I18n][Mgr][SetTextDict][fr] textDict is null."));
}

TEST_F(I18nTest, LanguageNamesThatLeaveTheirFolderAreRefused) {
    Write("I18n/Languages", R"(["zh", "../Secret", "Text/zh"])");
    Write("I18n/Text/zh", R"({"bye": "再见"})");
    Write("Secret", R"({"bye": "leaked"})");
    // The list keeps such a name, so switching to it still succeeds; it is the lookup that then
    // finds no text.
    EXPECT_TRUE(I18n::Mgr::ChangeLanguage(1));
    EXPECT_EQ(I18n::Mgr::GetText("bye"), "");
    EXPECT_TRUE(I18n::Mgr::ChangeLanguage(2));
    EXPECT_EQ(I18n::Mgr::GetText("bye"), "");
    // A refused key gives an empty path; an accepted one is joined to the language under
    // I18n/Image.
    EXPECT_EQ(I18n::Config::ImagePath("zh", "../x"), "");
    EXPECT_EQ(I18n::Config::ImagePath("zh", "icon"), "I18n/Image/zh/icon");
}

TEST_F(I18nTest, TextComponentsFollowTheLanguageUntilDestroyed) {
    ThreeLanguages();
    Ref<engine::Text> label = MakeText();
    // The object is inactive so that the component does not wake inside AddComponent, before it
    // has its target.
    label->Owner().SetActive(false);
    Ref<I18n::I18nText> t = label->Owner().AddComponent<I18n::I18nText>();
    t->target = label;
    // Set writes the text at once, even though the component has not woken: the zh entry "你好 {0}"
    // takes 7 for its placeholder.
    t->Set("hello", {Box(7)});
    EXPECT_EQ(label->text, "你好 7");
    label->Owner().SetActive(true);  // wakes: subscribes

    I18n::Mgr::ChangeLanguage(1);
    EXPECT_EQ(label->text, "hello 7");
    t->SetArgs({});
    EXPECT_EQ(label->text, "hello {0}");  // no arguments: the placeholder stays
    t->SetKey("");
    EXPECT_EQ(label->text, "");

    t->SetKey("bye");
    engine::Destroy(Ref<engine::SceneObject>(label->Owner()));
    // The component is destroyed only at the end of the frame, and until then it would still be
    // subscribed.
    StepFrames(1);
    I18n::Mgr::ChangeLanguage(0);  // no longer told: no failure from a dead receiver
    // A count of 0 shows that the component took its own handler out, so the delegate does not
    // gather dead receivers.
    EXPECT_EQ(I18n::Mgr::onLanguageChange().Count(), 0u);
}

struct FormatCase {
    const char* format;
    const char* expected;  // nullptr: malformed
};

TEST(CompositeFormat, ReplacesPlaceholdersAndRefusesMalformedFormats) {
    std::vector<Box> args{Box(1), Box(std::string("two"))};
    // Doubled braces stand for a single one, so "{{0}}" prints "{0}" and uses no argument. With
    // two arguments {2} is the first index out of range, and the twenty-digit index does not fit
    // even 64 bits, so it must be refused without overflow.
    for (FormatCase c :
         {FormatCase{"{0}+{1}={0}{1}", "1+two=1two"}, FormatCase{"{{0}} {1}", "{0} two"}, FormatCase{"none", "none"},
          FormatCase{"{2}", nullptr}, FormatCase{"{", nullptr}, FormatCase{"}", nullptr}, FormatCase{"{}", nullptr},
          FormatCase{"{a}", nullptr}, FormatCase{"{99999999999999999999}", nullptr}}) {
        // A malformed format gives an empty optional, not an exception, which leaves the caller
        // free to choose what to show.
        std::optional<std::string> got = I18n::CompositeFormat(c.format, args);
        if (c.expected == nullptr)
            EXPECT_FALSE(got) << c.format;
        else
            EXPECT_EQ(got, std::optional<std::string>(c.expected)) << c.format;
    }
}

TEST_F(I18nTest, ABadFormatLeavesTheTextAsItIs) {
    Write("I18n/Languages", R"(["zh"])");
    // Faulty in two ways: with a single argument {1} has no value, and the last brace is never
    // closed.
    Write("I18n/Text/zh", R"({"odd": "{1} and {"})");
    Ref<engine::Text> label = MakeText();
    Ref<I18n::I18nText> t = label->Owner().AddComponent<I18n::I18nText>();
    t->target = label;
    EXPECT_NO_THROW(t->Set("odd", {Box(1)}));
    EXPECT_EQ(label->text, "{1} and {");
    // The raw format is shown, and a single warning tells of the fault.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(I18nTest, ImageComponentsTakeTheSpriteOfTheirKeyOrKeepTheirOwn) {
    ThreeLanguages();
    std::vector<std::string> asked;
    // Each path is noted before it is judged, so failed lookups are recorded too. Only the en flag
    // yields a sprite.
    engine::Sprite::SetLoader([&asked](std::string_view path) -> std::shared_ptr<const engine::Sprite> {
        asked.emplace_back(path);
        if (path != "I18n/Image/en/flag") return nullptr;
        return engine::Sprite::Create(std::make_shared<engine::Texture>("", 40, 20), "flag");
    });
    Ref<engine::SceneObject> o = engine::SceneObject::CreateWith<engine::RectTransform>("flag");
    // Inactive for the same reason as the text label: the target and the key have to be set before
    // the component wakes.
    o->SetActive(false);
    Ref<engine::Image> image = o->AddComponent<engine::Image>();
    Ref<I18n::I18nImage> i = o->AddComponent<I18n::I18nImage>();
    i->target = image;
    i->SetKey("flag");
    o->SetActive(true);
    EXPECT_EQ(image->sprite, nullptr);  // none for zh: unchanged
    I18n::Mgr::ChangeLanguage(std::string("en"));
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->name, "flag");
    I18n::Mgr::ChangeLanguage(std::string("fr"));
    EXPECT_EQ(image->sprite->name, "flag");  // fr has none: the en sprite stays
    // zh is asked for twice, once by SetKey and once on waking, since the first try gave no
    // sprite; after that each switch asks once.
    EXPECT_THAT(asked,
                ElementsAre("I18n/Image/zh/flag", "I18n/Image/zh/flag", "I18n/Image/en/flag", "I18n/Image/fr/flag"));
}

}  // namespace
