/*
 * Pins down how loading and cloning of resources report failure. Plain loads return none in
 * silence, the combined load-and-clone calls catch the failure and log it, and the cloning calls
 * on a given template throw. The bulk loads run a list of records through selector functions into
 * an array, a list or a dictionary, and differ in what they keep of earlier content. Most checks
 * compare a returned reference and then take the new log entries, so each TakeLog call moves the
 * starting point for the next.
 */
#include "framework/core/res/ResMgr.h"

#include "tests/framework/core/pool/PoolTestSupport.h"
#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/res/TextAsset.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pool_test {
namespace {

using engine::LogLevel;
using engine::Ref;
using engine::SceneObject;
using MgrBase::ResMgr;

// A record for the bulk loads: the selectors pick the resource name, and for dictionaries
// optionally the key, from it.
struct Cfg {
    std::string key;
    std::string name;
};

class ResMgrTest : public PoolFixture {
protected:
    // The entries written since the last call, as "level: text".
    std::vector<std::string> TakeLog() {
        std::vector<std::string> lines;
        for (const engine::LogEntry& e : log.Entries())
            lines.push_back(std::string(engine::LogLevelName(e.level)) + ": " + e.text);
        // Drops what earlier calls already returned. With 4 entries seen and 6 in the log, the
        // last 2 remain. The min keeps the erase within range if the log has become shorter than
        // the remembered count.
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(seen_, lines.size())));
        seen_ = log.Entries().size();
        return lines;
    }

private:
    std::size_t seen_ = 0;
};

// Asking for a component type gives the component on the loaded template, and loading the same
// path again gives the same object. A missing path and a missing component both read as none, so a
// caller cannot tell them apart from the result.
TEST_F(ResMgrTest, LoadGivesTheResourceOrNoneWithoutAWord) {
    Ref<SceneObject> spark = ResMgr::Load("Prefab/Spark");
    ASSERT_TRUE(spark);
    EXPECT_EQ(spark->Name(), "Spark");
    EXPECT_EQ(ResMgr::Load<Card>("Prefab/Spark")->title, "spark");
    EXPECT_EQ(ResMgr::Load<engine::TextAsset>("Texts/Note")->Text(), "a note");
    EXPECT_EQ(ResMgr::Load<SceneObject>("Prefab/Spark"), spark);

    EXPECT_FALSE(ResMgr::Load("Prefab/Nothing"));
    EXPECT_FALSE(ResMgr::Load<Card>("Prefab/Nothing"));
    EXPECT_FALSE(ResMgr::Load<Card>("Prefab/Plain")) << "a template without the component";
    EXPECT_TRUE(TakeLog().empty());
}

// A failure comes back as none plus two entries, first an error naming the path and then the
// exception. The exception's wording after its type is left open by the prefix check.
TEST_F(ResMgrTest, LoadInstanClonesOrLogsThePair) {
    Ref<SceneObject> clone = ResMgr::LoadInstan("Prefab/Spark");
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->Name(), "Spark(Clone)");
    EXPECT_TRUE(clone->ActiveInHierarchy());
    EXPECT_TRUE(TakeLog().empty());

    EXPECT_FALSE(ResMgr::LoadInstan("Prefab/Nothing"));
    std::vector<std::string> lines = TakeLog();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "error: [Load][Error]Prefab/Nothing");
    EXPECT_TRUE(lines[1].starts_with("exception: MissingObject: ")) << lines[1];
}

// The failed clone logs its pair, and the component step that then has no object logs a second
// pair for the same path. Callers who count errors will see two for one missing resource.
TEST_F(ResMgrTest, LoadInsCpmOfAMissingPathLogsTwice) {
    EXPECT_FALSE(ResMgr::LoadInsCpm<Card>("Prefab/Nothing"));
    std::vector<std::string> lines = TakeLog();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "error: [Load][Error]Prefab/Nothing");
    EXPECT_TRUE(lines[1].starts_with("exception: MissingObject: ")) << lines[1];
    EXPECT_EQ(lines[2], "error: [Load][Error]Prefab/Nothing");
    EXPECT_TRUE(lines[3].starts_with("exception: MissingObject: ")) << lines[3];
}

TEST_F(ResMgrTest, LoadInsCpmTakesTheComponentOrDestroysTheClone) {
    Ref<Card> card = ResMgr::LoadInsCpm<Card>("Prefab/Spark");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Owner().Name(), "Spark(Clone)");
    EXPECT_TRUE(TakeLog().empty());

    // Here the clone succeeds and just the component is missing, so a single pair is logged.
    EXPECT_FALSE(ResMgr::LoadInsCpm<Card>("Prefab/Plain"));
    std::vector<std::string> lines = TakeLog();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "error: [Load][Error]Prefab/Plain");
    EXPECT_NE(lines[1].find("carries no"), std::string::npos) << lines[1];
    Ref<SceneObject> stray;
    // The clone is not returned, so it has to be found by name among the scene's roots. It is
    // still there because destruction waits for the end of the frame; it is switched off meanwhile
    // so that it does not act in between.
    for (const Ref<SceneObject>& root : GetEngine().Scenes().ActiveScene().RootObjects())
        if (root->Name() == "Plain(Clone)") stray = root;
    ASSERT_TRUE(stray);
    EXPECT_FALSE(stray->ActiveSelf()) << "switched off at once";
    StepFrames(1);
    EXPECT_FALSE(stray) << "destroyed at the end of the frame";
}

// Cloning from a component gives the component on a new clone, so the two cards differ. A template
// that lacks the component gives none, while a none template throws, and neither case writes to
// the log.
TEST_F(ResMgrTest, InstanFormsLetFailuresThrough) {
    Ref<SceneObject> pfb = ResMgr::Load("Prefab/Spark");
    EXPECT_EQ(ResMgr::Instan(pfb)->Name(), "Spark(Clone)");
    Ref<Card> fromObject = ResMgr::Instan<Card>(pfb);
    ASSERT_TRUE(fromObject);
    EXPECT_EQ(fromObject->title, "spark");
    Ref<Card> fromComponent = ResMgr::Instan(ResMgr::Load<Card>("Prefab/Spark"));
    ASSERT_TRUE(fromComponent);
    EXPECT_NE(fromComponent, fromObject);
    EXPECT_FALSE(ResMgr::Instan<Card>(ResMgr::Load("Prefab/Plain")));

    EXPECT_THROW(ResMgr::Instan(Ref<SceneObject>()), engine::MissingObject);
    EXPECT_THROW(ResMgr::Instan(Ref<Card>()), engine::MissingObject);
    EXPECT_TRUE(TakeLog().empty());
}

// The three containers treat old content differently: the array is replaced, the list is created
// when null and otherwise appended to, and the dictionary is created when null. A missing resource
// still takes its place as none, which keeps array positions in step with the records.
TEST_F(ResMgrTest, BulkLoadsKeepGoingPastMissingResources) {
    const std::vector<Cfg> cfgs{{"a", "Spark"}, {"b", "Nothing"}, {"c", "Plain"}};
    auto name = [](const Cfg& c) { return c.name; };

    std::vector<Ref<SceneObject>> array{ResMgr::Load("Prefab/Plain")};
    ResMgr::Load(array, cfgs, "Prefab/", name);
    ASSERT_EQ(array.size(), 3u);
    EXPECT_EQ(array[0], ResMgr::Load("Prefab/Spark"));
    EXPECT_FALSE(array[1]);
    EXPECT_EQ(array[2], ResMgr::Load("Prefab/Plain"));

    std::shared_ptr<std::vector<Ref<SceneObject>>> list;
    ResMgr::Load(list, cfgs, "Prefab/", name);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 3u);
    // Two entries are kept and three records are loaded again, giving 5; a replacing load would
    // give 3.
    list->resize(2);
    ResMgr::Load(list, cfgs, "Prefab/", name);
    EXPECT_EQ(list->size(), 5u) << "appended after the two there";

    // No key selector is passed here, so the resource name serves as the key.
    std::shared_ptr<std::map<std::string, Ref<Card>>> cards;
    ResMgr::Load(cards, cfgs, "Prefab/", name);
    ASSERT_TRUE(cards);
    EXPECT_EQ(cards->size(), 3u);
    EXPECT_TRUE(cards->at("Spark"));
    EXPECT_FALSE(cards->at("Plain")) << "a template without the component is a none value";
    EXPECT_TRUE(TakeLog().empty());
}

// The third record has the key of the first and overwrites its value, so three records leave two
// entries and "same" ends up as Plain. The selectors note their calls, which fixes their order
// within a record: key, then name.
TEST_F(ResMgrTest, ADictionaryKeyGivenTwiceKeepsItsLastRecord) {
    const std::vector<Cfg> cfgs{{"same", "Spark"}, {"other", "Plain"}, {"same", "Plain"}};
    std::shared_ptr<std::map<std::string, Ref<SceneObject>>> byKey;
    std::vector<std::string> asked;
    ResMgr::Load(
        byKey, cfgs, "Prefab/",
        [&](const Cfg& c) {
            asked.push_back("key " + c.key);
            return c.key;
        },
        [&](const Cfg& c) {
            asked.push_back("name " + c.name);
            return c.name;
        });
    ASSERT_EQ(byKey->size(), 2u);
    EXPECT_EQ(byKey->at("same"), ResMgr::Load("Prefab/Plain"));
    EXPECT_EQ(asked.front(), "key same") << "the key is asked first";
    EXPECT_EQ(asked[1], "name Spark");
}

// The first record loads before the second one throws. The array is assigned after the whole loop
// succeeds, so it keeps its old single entry, while the list grows as it goes and keeps the first
// record's result.
TEST_F(ResMgrTest, AFailingSelectorStopsTheLoop) {
    const std::vector<Cfg> cfgs{{"a", "Spark"}, {"b", "Plain"}};
    auto failOnSecond = [](const Cfg& c) {
        if (c.key == "b") throw engine::InvalidArgument("no name for b");
        return c.name;
    };
    std::vector<Ref<SceneObject>> array{Ref<SceneObject>()};
    EXPECT_THROW(ResMgr::Load(array, cfgs, "Prefab/", failOnSecond), engine::InvalidArgument);
    EXPECT_EQ(array.size(), 1u) << "the array is left as it was";

    auto list = std::make_shared<std::vector<Ref<SceneObject>>>();
    EXPECT_THROW(ResMgr::Load(list, cfgs, "Prefab/", failOnSecond), engine::InvalidArgument);
    EXPECT_EQ(list->size(), 1u) << "what was loaded before stays";
}

}  // namespace
}  // namespace pool_test
