/*
 * Loads scenes by name from their files and checks what is built, in which order it wakes, and
 * what stays when a load fails. The fixture sets the file source first; each test then loads a
 * scene and reads the active scene, the journal of component calls and the log. ExpectLevel serves
 * both the blocking and the asynchronous load, so the two must build the same scene. In the other
 * tests an object made before the load shows by its reference whether the old scene was unloaded.
 */
#include "engine/res/SceneFiles.h"

#include "tests/engine/res/ResTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoadOperation.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

using LineList = std::vector<std::string>;

class SceneFilesTest : public ResFixture {
protected:
    // Runs before each test body, so the names passed to LoadScene and LoadSceneAsync are looked
    // up in scene files from the first call on.
    SceneFilesTest() { Scenes().Source(SceneFileSource()); }

    // Level's roots, as the file lists them, and that Guard's references are resolved across them.
    void ExpectLevel() {
        Scene& scene = Scenes().ActiveScene();
        ASSERT_EQ(scene.Name(), "Level");
        // A failing ASSERT here returns from this helper only, and the calling test goes on after
        // it.
        ASSERT_EQ(scene.RootCount(), 3u);
        EXPECT_EQ(scene.RootAt(0)->Name(), "Door");
        EXPECT_EQ(scene.RootAt(1)->Name(), "Guard");
        EXPECT_EQ(scene.RootAt(2)->Name(), "Sentry");
        Ref<Mover> guard = scene.RootAt(1)->GetComponent<Mover>();
        Ref<Mover> sentry = scene.RootAt(2)->GetComponent<Mover>();
        ASSERT_TRUE(guard && sentry);
        EXPECT_EQ(guard->label, "guard");
        // Handle is a child of Door and not a root, so the reference has to reach inside another
        // root's tree.
        EXPECT_EQ(guard->target, Ref<SceneObject>(scene.RootAt(0)->GetTransform().Find("Handle")->Owner()));
        EXPECT_EQ(guard->buddy, sentry) << "a reference to a later root";
        // Guard refers to Sentry and Sentry to Guard, so neither could be resolved if references
        // were set while only the earlier roots exist.
        EXPECT_EQ(sentry->target, scene.RootAt(1));
    }
};

TEST_F(SceneFilesTest, SceneLoadsFromItsFileAndWakesOnceWhole) {
    Ref<SceneObject> old = SceneObject::Create("Old");
    ASSERT_TRUE(Scenes().LoadScene("Level"));
    ExpectLevel();
    EXPECT_FALSE(old);
    // Guard wakes seeing its target although Sentry, a later root, was still to be built when Guard was.
    EXPECT_EQ(Journal(), (LineList{"Guard.Awake target=Handle", "Guard.OnEnable", "Sentry.Awake target=Guard",
                                   "Sentry.OnEnable"}));
    EXPECT_TRUE(SceneObject::Find("Door/Handle"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SceneFilesTest, AsynchronousLoadRisesToOneOverSeveralFrames) {
    Ref<SceneObject> old = SceneObject::Create("Old");
    std::shared_ptr<SceneLoadOperation> op = Scenes().LoadSceneAsync("Level");
    // The first entry is the progress before any frame, so the list is one longer than the number
    // of frames run.
    std::vector<float> progress{op->Progress()};
    // The limit of 10 frames keeps a load that never ends from hanging the test; the ASSERT after
    // the loop reports it.
    for (int frame = 0; frame < 10 && !op->IsDone(); ++frame) {
        EXPECT_TRUE(old) << "the old scene stays until the new one is ready";
        StepFrames(1);
        progress.push_back(op->Progress());
    }
    ASSERT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_GE(progress.size(), 3u) << "over several frames";
    // Strictly greater: a frame that brings the load no further fails too.
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]) << "frame " << i;
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_FALSE(old);
    ExpectLevel();
}

TEST_F(SceneFilesTest, UnknownOrBadSceneLogsAnErrorAndUnloadsNothing) {
    Ref<SceneObject> kept = SceneObject::Create("Kept");
    EXPECT_FALSE(Scenes().LoadScene("Nowhere"));
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (LineList{"scene: [Nowhere] is unknown or could not be built; the loaded scene stays"}));

    log.Clear();
    EXPECT_FALSE(Scenes().LoadScene("Broken"));
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0],
              "res: [Scenes/Broken] object [Guard] component [ResTest.Mover] field [target]: no object [Nobody] in "
              "the scene, loading nothing");

    log.Clear();
    std::shared_ptr<SceneLoadOperation> op = Scenes().LoadSceneAsync("Nowhere");
    // An unknown name fails in the call itself, before any frame has run.
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);

    // Two frames give a late unload or a late Awake the chance to show before the checks.
    StepFrames(2);
    EXPECT_TRUE(kept);
    EXPECT_EQ(Scenes().ActiveScene().RootCount(), 1u);
    EXPECT_TRUE(Journal().empty()) << "nothing of the bad scene woke";
}

TEST_F(SceneFilesTest, ASceneBuiltOnABaseHasTheBasesRootsFirstThenItsOwnAndWakesOnceWhole) {
    ASSERT_TRUE(Scenes().LoadScene("LevelPlus"));
    Scene& scene = Scenes().ActiveScene();
    EXPECT_EQ(scene.Name(), "LevelPlus");
    ASSERT_EQ(scene.RootCount(), 4u);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) names.push_back(scene.RootAt(i)->Name());
    EXPECT_EQ(names, (LineList{"Door", "Guard", "Sentry", "Extra"}));
    Ref<Mover> guard = scene.RootAt(1)->GetComponent<Mover>();
    Ref<Mover> extra = scene.RootAt(3)->GetComponent<Mover>();
    ASSERT_TRUE(guard && extra);
    EXPECT_EQ(guard->buddy, scene.RootAt(2)->GetComponent<Mover>()) << "the base's references among its roots";
    EXPECT_EQ(extra->target, Ref<SceneObject>(scene.RootAt(3)->GetTransform().Find("Seat")->Owner()));
    EXPECT_EQ(Journal(), (LineList{"Guard.Awake target=Handle", "Guard.OnEnable", "Sentry.Awake target=Guard",
                                   "Sentry.OnEnable", "Extra.Awake target=Seat", "Extra.OnEnable"}));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SceneFilesTest, ABaseThatIsMissingBadOrLeadsBackFailsTheLoadAndUnloadsNothing) {
    struct Case {
        const char* scene;
        // The first line logged, naming the cause; the last line names the scene that was asked
        // for. For LoopA the first names LoopB, because the circle closes where LoopB asks for
        // LoopA again.
        const char* firstError;
    };
    const Case cases[] = {
        {"OnNowhere", "res: [Scenes/OnNowhere] is built on the scene [Nowhere], which has no file"},
        {"LoopA", "res: [Scenes/LoopB] is built on the scene [LoopA], which leads back to it, loading nothing"},
        {"OnBroken",
         "res: [Scenes/Broken] object [Guard] component [ResTest.Mover] field [target]: no object [Nobody] in the "
         "scene, loading nothing"},
        {"ReachesIntoBase",
         "res: [Scenes/ReachesIntoBase] object [Extra] component [ResTest.Mover] field [target]: no object "
         "[Door/Handle] in the scene, loading nothing"},
    };
    Ref<SceneObject> kept = SceneObject::Create("Kept");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Without this, front() would still be the first case's error.
        log.Clear();
        EXPECT_FALSE(Scenes().LoadScene(c.scene));
        const LineList errors = log.Texts(LogLevel::Error);
        // front() and back() need at least one entry. A failure here ends the whole test, not just
        // this case.
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.front(), c.firstError);
        EXPECT_EQ(errors.back(),
                  "scene: [" + std::string(c.scene) + "] is unknown or could not be built; the loaded scene stays");
        StepFrames(1);
        EXPECT_TRUE(kept);
        // The one root is Kept, so no root of a half-built scene was left behind either.
        EXPECT_EQ(Scenes().ActiveScene().RootCount(), 1u);
        EXPECT_TRUE(Journal().empty()) << "nothing of the failed scene woke";
    }
}

}  // namespace
}  // namespace engine::testing
