/*
 * Checks how the loader turns a path without extension into text, bytes or a template tree, and
 * how it fails. A path that names nothing gives none in silence, while a refused path or bad
 * content gives none and an error, which the tests compare with the log. The tests on links and
 * pipes build a root of their own in the temp directory and point the loader at it; the fixture's
 * destructor puts the default root back. Destroyed template objects go at the end of a frame, so
 * tests step before they check that.
 */
#include "engine/res/Resources.h"

#include "tests/engine/res/ResTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/res/Instantiate.h"
#include "engine/res/ResourcePath.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ResFixture {};

// ==== paths ====

struct RefusedPath {
    // A std::string and not a C string, because one case has a NUL inside that would cut a C
    // string short.
    std::string path;
    std::string shown;  // how the error names it
};

TEST_F(ResourcesTest, PathsThatCouldLeaveTheRootAreRefusedWithOneError) {
    // Each would reach a real file if it were let through.
    const std::string absolute = (TestAssets() / "Texts/note").string();
    // The NUL case passes its length, 14 characters plus the NUL, since the constructor would
    // otherwise stop before the NUL and the path would be an ordinary one. The error writes that
    // byte out as \x00.
    const std::vector<RefusedPath> cases = {
        {"../assets/Texts/note", "[../assets/Texts/note] has a \"..\" segment"},
        {"Texts/../Texts/note", "[Texts/../Texts/note] has a \"..\" segment"},
        {absolute, "[" + absolute + "] is absolute"},
        {std::string("Texts/note.txt\0", 15), "[Texts/note.txt\\x00] holds a NUL byte"},
        {"Texts\\note", "[Texts\\note] holds a backslash"},
        {"Texts//note", "[Texts//note] has an empty segment"},
        {"Texts/", "[Texts/] has an empty segment"},
        {"", "[] is empty"},
    };
    // Shows that the plain path loads, so the refusals below can't come from a missing asset.
    ASSERT_TRUE(Resources::LoadText("Texts/note"));
    for (const RefusedPath& c : cases) {
        // Cleared for every case, so that the count of two and the index below concern this path
        // alone.
        log.Clear();
        EXPECT_FALSE(Resources::LoadText(c.path)) << c.shown;
        EXPECT_FALSE(Resources::Load(c.path)) << c.shown;
        const std::vector<std::string> errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 2u) << c.shown;  // one for each load
        // Finding the text at position 0 means that the line starts with it. Only the start is
        // compared, as the wording may go on after it.
        EXPECT_EQ(errors[0].rfind("res: " + c.shown, 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find("loading nothing"), std::string::npos) << errors[0];
    }
    // An empty answer means that the path is acceptable; otherwise the text says what is wrong
    // with it.
    EXPECT_TRUE(ResourcePathProblem("Prefab/UI/Common/ToasePanel").empty());
    EXPECT_TRUE(ResourcePathProblem("Texts/a.b..c").empty()) << "dots inside a name are fine";
}

TEST_F(ResourcesTest, LinksAreFollowedOnlyWhileTheyStayInsideTheRoot) {
    const fs::path base = fs::path(::testing::TempDir()) / "res-links";
    // Clears what an earlier, interrupted run may have left, since creating a link fails when its
    // name is taken.
    fs::remove_all(base);
    fs::create_directories(base / "root/Texts");
    fs::create_directories(base / "outside");
    // The stream is a temporary, so the file is written out and closed by the end of the
    // statement, before anything reads it.
    std::ofstream(base / "outside/secret.txt") << "secret";
    std::ofstream(base / "root/Texts/real.txt") << "real";
    fs::create_symlink(base / "outside/secret.txt", base / "root/Texts/secret.txt");
    // A link to a folder, so that the way out lies in the middle of a path and not at its last
    // name.
    fs::create_symlink(base / "outside", base / "root/Out");
    // A relative target is resolved from the link's own folder, so this one leads to
    // root/Texts/real.txt and stays inside.
    fs::create_symlink("real.txt", base / "root/Texts/alias.txt");
    Resources::Root(base / "root");

    ASSERT_TRUE(Resources::LoadText("Texts/alias"));
    EXPECT_EQ(Resources::LoadText("Texts/alias")->Text(), "real");
    // Following a link that stays inside logs nothing, which also means that the errors counted
    // below start from zero.
    EXPECT_TRUE(log.Entries().empty());

    EXPECT_FALSE(Resources::LoadText("Texts/secret"));
    EXPECT_FALSE(Resources::LoadText("Out/secret"));
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("res: [Texts/secret] leads outside the assets root", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("res: [Out/secret] leads outside the assets root", 0), 0u) << errors[1];
    fs::remove_all(base);
}

TEST_F(ResourcesTest, TheFileCheckedIsTheFileRead) {
    // A link swapped between inside and outside the root while the loader works: whatever it catches, it never
    // hands out what lies outside.
    const fs::path base = fs::path(::testing::TempDir()) / "res-swap";
    fs::remove_all(base);
    fs::create_directories(base / "root/Texts");
    fs::create_directories(base / "outside");
    std::ofstream(base / "outside/secret.txt") << "secret";
    std::ofstream(base / "root/Texts/real.txt") << "real";
    fs::create_symlink("real.txt", base / "root/Texts/swap.txt");
    Resources::Root(base / "root");

    // Atomic because this thread sets it while the swapper reads it.
    std::atomic<bool> stop = false;
    std::thread swapper([&] {
        for (int i = 0; !stop; ++i) {
            const fs::path next = base / "root/Texts/next.txt";
            // The overloads with an error code don't throw. An exception leaving the thread's
            // function would end the whole test program.
            std::error_code ignored;
            // A failed rename could leave the spare name behind, and then create_symlink would
            // fail.
            fs::remove(next, ignored);
            // Even rounds point outside the root and odd ones inside, so the target changes with
            // each swap.
            fs::create_symlink(i % 2 == 0 ? base / "outside/secret.txt" : fs::path("real.txt"), next, ignored);
            fs::rename(next, base / "root/Texts/swap.txt", ignored);  // atomic: the name always exists
        }
    });
    int real = 0;
    for (int i = 0; i < 3000; ++i) {
        // Reads the bytes directly, because LoadText would hand out its cached asset after the
        // first success and the later rounds would test nothing.
        std::optional<std::string> bytes = Resources::ReadFileBytes("Texts/swap", {".txt"});
        ASSERT_NE(bytes, std::optional<std::string>("secret"));
        // Counts the rounds that caught the inside file. In the others the link was refused and
        // the result is none.
        real += bytes == std::optional<std::string>("real") ? 1 : 0;
    }
    stop = true;
    // The thread uses `stop` and `base` by reference, so it has to end before they go and before
    // the folder is removed.
    swapper.join();
    // Without this, a loader that refused every read would pass too.
    EXPECT_GT(real, 0);
    for (const std::string& error : log.Texts(LogLevel::Error))
        EXPECT_EQ(error.rfind("res: [Texts/swap] leads outside the assets root", 0), 0u) << error;
    fs::remove_all(base);
}

TEST_F(ResourcesTest, APipeIsNoFileAndIsNotWaitedOn) {
    const fs::path base = fs::path(::testing::TempDir()) / "res-pipe";
    fs::remove_all(base);
    fs::create_directories(base / "root/Texts");
    // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
    // here, so a loader that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo((base / "root/Texts/pipe.txt").c_str(), 0600), 0);
    Resources::Root(base / "root");
    EXPECT_FALSE(Resources::LoadText("Texts/pipe"));
    // A pipe counts as a missing file, not as an error.
    EXPECT_TRUE(log.Entries().empty());
    fs::remove_all(base);
}

// ==== missing and cached ====

TEST_F(ResourcesTest, MissingResourcesGiveNoneWithoutLogging) {
    EXPECT_FALSE(Resources::LoadText("Texts/missing"));
    EXPECT_FALSE(Resources::Load("Prefab/Missing"));
    EXPECT_FALSE(Resources::Load<Mover>("Prefab/Missing"));
    EXPECT_FALSE(Resources::Load("Texts")) << "a folder is not a template";
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ResourcesTest, TextIsLookedUpAsJsonThenTxtThenBytes) {
    // The asset's text says which file it came from, so this shows that the JSON file wins over
    // the text file of the same name.
    EXPECT_EQ(Resources::LoadText("Texts/both")->Text(), "{\"from\": \"json\"}\n");
    EXPECT_EQ(Resources::LoadText("Texts/note")->Text(), "plain note\n");
    Ref<TextAsset> blob = Resources::LoadText("Texts/blob");
    ASSERT_TRUE(blob);
    // The literal is split because a hex escape takes every hex digit that follows: in one piece,
    // the b of "bytes" would become part of the escape.
    EXPECT_EQ(blob->Text(), std::string("raw\x01"
                                        "bytes"));
    // The asset keeps the path as it was asked for, without the extension that was found.
    EXPECT_EQ(blob->Path(), "Texts/blob");
    EXPECT_TRUE(Resources::Load<TextAsset>("Texts/note"));
}

TEST_F(ResourcesTest, LoadsAreCachedUntilUnloaded) {
    Ref<TextAsset> first = Resources::LoadText("Texts/note");
    // Equal handles mean the same asset, not just the same text.
    EXPECT_EQ(Resources::LoadText("Texts/note"), first);
    Ref<SceneObject> panel = Resources::Load("Prefab/Panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(Resources::Load("Prefab/Panel"), panel);

    Resources::UnloadAll();
    EXPECT_FALSE(first) << "text goes at once";
    EXPECT_TRUE(panel) << "template objects go at the end of the frame, like every destroyed object";
    StepFrames(1);
    EXPECT_FALSE(panel);
    Ref<SceneObject> again = Resources::Load("Prefab/Panel");
    ASSERT_TRUE(again);
    EXPECT_NE(again, panel);
}

TEST_F(ResourcesTest, JsonIsParsedOnDemandAndMalformedJsonGivesNoneWithItsPosition) {
    const boost::json::value* json = Resources::LoadText("Texts/both")->Json();
    ASSERT_NE(json, nullptr);
    EXPECT_EQ(json->at("from").as_string(), "json");

    Ref<TextAsset> broken = Resources::LoadText("Texts/broken");
    EXPECT_TRUE(log.Entries().empty()) << "nothing is parsed before it is asked for";
    EXPECT_EQ(broken->Json(), nullptr);
    // The second call gives none again, but the log below holds one error, so the failed parse is
    // remembered and not repeated.
    EXPECT_EQ(broken->Json(), nullptr);
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << "reported once";
    EXPECT_NE(errors[0].find("[Texts/broken]"), std::string::npos);
    EXPECT_NE(errors[0].find("line 3, column 8"), std::string::npos) << errors[0];
}

// ==== templates ====

TEST_F(ResourcesTest, TemplateIsBuiltFromJsonWithFieldsAndReferences) {
    Ref<SceneObject> root = Resources::Load("Prefab/Panel");
    ASSERT_TRUE(root);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(root->Name(), "Panel") << "the root is named after its file";
    EXPECT_EQ(root->Layer(), SceneObject::NameToLayer("UI"));
    EXPECT_EQ(root->GetTransform().LocalPosition(), Vector3(1, 2, 3));

    Ref<Transform> card = root->GetTransform().Find("Card");
    Ref<Transform> title = root->GetTransform().Find("Card/Title");
    ASSERT_TRUE(card && title);
    EXPECT_EQ(card->Owner().Layer(), 3);
    EXPECT_EQ(root->GetTransform().Child(1)->Owner().Name(), "Footer");
    EXPECT_FALSE(title->Owner().ActiveSelf());
    EXPECT_EQ(title->GetComponent<Label>()->text, "hello");

    // The typed load gives the component on the root of the same cached template, as the
    // comparison with root below shows.
    Ref<Mover> mover = Resources::Load<Mover>("Prefab/Panel");
    ASSERT_TRUE(mover);
    EXPECT_EQ(&mover->Owner(), root.Get());
    EXPECT_FLOAT_EQ(mover->speed, 2.5f);
    EXPECT_EQ(mover->label, "root mover");
    EXPECT_EQ(mover->target, Ref<SceneObject>(title->Owner()));
    EXPECT_EQ(mover->anchor, card);
    Ref<Mover> titleMover = title->GetComponent<Mover>();
    // The title's mover sits deeper in the tree than the root's, which refers to it, so references
    // can be settled only once the objects and components they name exist.
    EXPECT_EQ(mover->buddy, titleMover) << "a reference may point forwards";
    EXPECT_EQ(mover->note, title->GetComponent<Label>());
    EXPECT_EQ(mover->route,
              (std::vector<Ref<SceneObject>>{root, Ref<SceneObject>(card->Owner()), Ref<SceneObject>(title->Owner())}));
    EXPECT_EQ(titleMover->target, root) << "\"\" is the root";
    EXPECT_FLOAT_EQ(titleMover->speed, 4.0f);
    // Disabled in the asset itself, which is why a copy's title mover wakes without being enabled.
    EXPECT_FALSE(titleMover->Enabled());
}

TEST_F(ResourcesTest, TemplateObjectsNeverWakeAndAreNotFoundByName) {
    Ref<SceneObject> root = Resources::Load("Prefab/Panel");
    ASSERT_TRUE(root);
    EXPECT_EQ(&root->GetScene(), &Scenes().Templates());
    // Switching an ordinary object off and on would call OnEnable again. In the templates scene it
    // must call nothing.
    root->SetActive(false);
    root->SetActive(true);
    StepFrames(2);
    EXPECT_TRUE(Journal().empty()) << "no callbacks for template objects";
    // The object's own flag was just set to true, so it is the templates scene that keeps it
    // inactive.
    EXPECT_FALSE(root->ActiveInHierarchy());
    EXPECT_FALSE(SceneObject::Find("Panel"));
    EXPECT_FALSE(SceneObject::Find("Footer"));
}

struct BadTemplate {
    std::string path;
    std::string error;  // the whole line, or its start when it ends in "..."
};

TEST_F(ResourcesTest, BadTemplateFailsAsAWholeNamingTheFileAndThePlace) {
    // Each case breaks one thing, and the error leads from the file to the object, component and
    // field. A list field adds its index from zero, so [route[1]] is the second element. An empty
    // object path, as in the missing component case, stands for the root.
    const std::vector<BadTemplate> cases = {
        {"Bad/UnknownType",
         "res: [Bad/UnknownType] object [UnknownType/Card]: unknown component type [ResTest.Nope], loading nothing"},
        {"Bad/MissingObject",
         "res: [Bad/MissingObject] object [MissingObject] component [ResTest.Mover] field [target]: no object "
         "[Card/Titel] in the template, loading nothing"},
        {"Bad/MissingComponent",
         "res: [Bad/MissingComponent] object [MissingComponent/Card] component [ResTest.Mover] field [buddy]: object "
         "[] has no component [ResTest.Mover], loading nothing"},
        {"Bad/ObjectForComponent",
         "res: [Bad/ObjectForComponent] object [ObjectForComponent] component [ResTest.Mover] field [anchor]: [Card] "
         "names an object, but the field holds a component handle..."},
        {"Bad/ListElement",
         "res: [Bad/ListElement] object [ListElement] component [ResTest.Mover] field [route[1]]: no object "
         "[Nowhere] in the template, loading nothing"},
        {"Bad/Malformed",
         "res: [Bad/Malformed] is malformed JSON at line 3, column 23 (syntax error), loading nothing"},
    };
    for (const BadTemplate& c : cases) {
        log.Clear();
        EXPECT_FALSE(Resources::Load(c.path)) << c.path;
        const std::vector<std::string> errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << c.path;
        if (c.error.ends_with("...")) {
            // Drops the three dots and compares the rest as a prefix. The line's ending is checked
            // apart, so only the middle of the message is left open.
            EXPECT_EQ(errors[0].rfind(c.error.substr(0, c.error.size() - 3), 0), 0u) << errors[0];
            EXPECT_TRUE(errors[0].ends_with("loading nothing")) << errors[0];
        } else {
            EXPECT_EQ(errors[0], c.error);
        }
    }
    // What a failed load had built is destroyed like any other object, so it leaves the templates
    // scene only at the end of this frame.
    StepFrames(1);
    EXPECT_EQ(Scenes().Templates().RootCount(), 0u) << "what a failed template built is gone";
    EXPECT_TRUE(Journal().empty());
}

TEST_F(ResourcesTest, AssetReferencesNameOtherTemplatesAndAMissingOneLeavesOnlyItsFieldNone) {
    // Loading the shooter also loads the templates that its fields name, so the panel is already
    // cached when it is asked for below.
    Ref<Mover> shooter = Resources::Load<Mover>("Prefab/Asset/Shooter");
    ASSERT_TRUE(shooter) << "a missing template named by one field does not fail the tree";
    Ref<SceneObject> panel = Resources::Load("Prefab/Panel");
    EXPECT_EQ(shooter->target, panel) << "the same template every user of the path gets";
    EXPECT_EQ(shooter->buddy, panel->GetComponent<Mover>()) << "a component on the other template's root";
    EXPECT_FALSE(shooter->note);
    EXPECT_EQ(shooter->anchor, shooter->GetTransform().Find("Muzzle")) << "paths in the tree as ever";
    // The whole log is compared, so the missing template must be the only complaint and the other
    // fields must have resolved without one.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"res: [Prefab/Asset/Shooter] object [Shooter] component [ResTest.Mover] field "
                                       "[note]: no template [Prefab/Asset/Missing], the field stays none"});

    Ref<SceneObject> copy = Instantiate(Ref<SceneObject>(shooter->Owner()));
    Ref<Mover> copied = copy->GetComponent<Mover>();
    EXPECT_EQ(copied->target, panel) << "a clone keeps handles that point out of its tree";
    // The muzzle lies inside the shooter's tree, so this handle moves to the clone's own muzzle,
    // unlike the panel above.
    EXPECT_EQ(copied->anchor, copy->GetTransform().Find("Muzzle"));
}

TEST_F(ResourcesTest, TemplatesReferringToEachOtherAreReadOnceWithAnError) {
    // Reading Loop needs LoopBack for its target, and LoopBack refers back to Loop, which is not
    // finished yet. That inner request is refused, so both templates still get built.
    Ref<Mover> loop = Resources::Load<Mover>("Prefab/Asset/Loop");
    ASSERT_TRUE(loop);
    // Comes from the cache, built while Loop was being read. A fresh read would now find Loop
    // finished and fill in the target.
    Ref<Mover> back = Resources::Load<Mover>("Prefab/Asset/LoopBack");
    ASSERT_TRUE(back);
    EXPECT_EQ(loop->target, Ref<SceneObject>(back->Owner()));
    EXPECT_FALSE(back->target) << "the way back to a template being read is cut";
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    // The refused request is logged first and names Loop, the template that was asked for again,
    // not LoopBack, which asked for it.
    EXPECT_EQ(errors[0], "res: [Prefab/Asset/Loop] refers to itself through its template references, loading nothing");
}

TEST_F(ResourcesTest, DestroyedTemplateIsLoadedAfresh) {
    Ref<SceneObject> first = Resources::Load("Prefab/Panel");
    ASSERT_TRUE(first);
    // The template is destroyed directly and not through UnloadAll, so the cache still has an
    // entry for the path and must notice that its object is gone.
    Destroy(first);
    StepFrames(1);
    ASSERT_FALSE(first);
    Ref<SceneObject> again = Resources::Load("Prefab/Panel");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Name(), "Panel");
}

}  // namespace
}  // namespace engine::testing
