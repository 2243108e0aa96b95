// What the game relies on of the framework core: reactive and persisted values with their stored keys, event
// centres, the timer service and its cooldown and loop timers, enum-keyed state machines, component pools, the
// resource manager's guarded loads and the static helpers. Each test pins the observable behaviour that game code
// builds on; the framework's own tests go into the details.

#include "tests/support/EngineFixture.h"
#include "framework/core/events/EventCenter.h"
#include "framework/core/fsm/EnumFSM.h"
#include "framework/core/fsm/EnumFSM_Context.h"
#include "framework/core/log/Console.h"
#include "framework/core/pool/ColletPool.h"
#include "framework/core/pool/ComponentPool.h"
#include "framework/core/pool/ComponentPoolR.h"
#include "framework/core/pool/IObjectPool.h"
#include "framework/core/pool/IRecycable.h"
#include "framework/core/reactive/IObservable.h"
#include "framework/core/reactive/Observable.h"
#include "framework/core/res/PoolMgr.h"
#include "framework/core/res/ResMgr.h"
#include "framework/core/storage/LocalStorage.h"
#include "framework/core/storage/LocalStorageDict.h"
#include "framework/core/storage/LocalStorageList.h"
#include "framework/core/storage/LocalStorageStore.h"
#include "framework/core/storage/ObservableLS.h"
#include "framework/core/timer/CDTimer.h"
#include "framework/core/timer/FixableLoopTimer.h"
#include "framework/core/timer/Timer.h"
#include "framework/core/timer/Timestamp.h"
#include "framework/core/util/Util.h"
#include "framework/core/util/UtilColor.h"
#include "framework/core/util/UtilDelegate.h"
#include "framework/core/util/UtilList.h"
#include "framework/core/util/UtilMath.h"
#include "framework/core/util/UtilRandom.h"
#include "framework/core/util/UtilReflection.h"
#include "framework/core/util/UtilString.h"
#include "framework/core/util/UtilV3.h"
#include "engine/core/Behaviour.h"
#include "engine/core/BehaviourTypes.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/prefs/PrefStore.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/res/Resources.h"

#include <boost/describe.hpp>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace contracts {

// The event centre test subscribes both through Signal::Start and through the text "Start" and
// expects one shared handler list. The member's spelling is therefore part of the contract:
// renaming it without the text would split the handlers over two events.
enum class Signal : int { Start = 0, Stop = 1 };
BOOST_DESCRIBE_ENUM(Signal, Start, Stop)

enum class Mode : int { Idle = 0, Run = 1, Jump = 2 };
// The member names end up in the journal lines of the state machine test, such as "type Idle" and
// "Run.OnStart". Jump is deliberately never registered there, so that a switch to an unknown key
// can be tried.
BOOST_DESCRIBE_ENUM(Mode, Idle, Run, Jump)

enum class Kind : int { Plain = 0, _Hidden = 1, Fancy = 2 };
// Each member covers one case of the reflection helpers. Plain has a class registered under its
// name, Fancy has none and must get the default, and the leading underscore of _Hidden makes it
// drop out when the helpers are called with true.
BOOST_DESCRIBE_ENUM(Kind, Plain, _Hidden, Fancy)

// A pooled and loaded component that counts its returns to the pool.
class Token : public engine::Behaviour, public IRecycable {
public:
    // Of the three fields only label is described to reflection, and it is the one the tests read
    // back from pool clones and loaded prefabs to see that field values were carried over.
    std::string label;
    int told = 0;
    bool activeWhenTold = false;
    // Stores whether the owner was still active at the moment of the call. A pool that switched
    // the object off before telling it would leave false here, so the flag makes the order of the
    // two steps visible.
    void OnRecycle() override {
        ++told;
        activeWhenTold = Owner().ActiveSelf();
    }
    BOOST_DESCRIBE_CLASS(Token, (engine::Behaviour), (label), (), ())
};

// Classes found by name for Enum2Types.
class KindBase : public engine::Object {
public:
    BOOST_DESCRIBE_CLASS(KindBase, (engine::Object), (), (), ())
};
// Registered as "Contract.Kind.Plain", which is the prefix given to Enum2Types followed by the
// member name Plain. The lookup works by that text, not by the C++ class name.
class KindPlain : public KindBase {
public:
    BOOST_DESCRIBE_CLASS(KindPlain, (KindBase), (), (), ())
};

// Built from the engine's default root by replacing its last path component: a default root of
// /p/assets gives /p/tests/game/contracts/assets. A default root that ended in a slash would lose
// only the slash, and the path would be wrong.
inline std::filesystem::path ContractAssets() {
    return engine::Resources::DefaultRoot().parent_path() / "tests/game/contracts/assets";
}

namespace {

using engine::LogLevel;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using ::testing::ElementsAre;

// The fixture's constructor calls this, so it runs again for each test against the same global
// registry. Whatever is added here must therefore tolerate being registered repeatedly within one
// process.
void RegisterCoreContractTypes() {
    engine::ClassRegistry& r = engine::ClassRegistry::Global();
    r.Add<Token>("Contract.Token");
    r.Add<KindBase>("Contract.Kind.Base");
    r.Add<KindPlain>("Contract.Kind.Plain");
    engine::RegisterBehaviour<Token>();
}

// Points the static resource root at the contract assets for the length of one test and puts the
// default back in the destructor. The base fixture is built before this and torn down after it, so
// the engine set-up surrounds both changes.
class CoreContract : public engine::testing::EngineFixture {
protected:
    CoreContract() {
        RegisterCoreContractTypes();
        engine::Resources::Root(ContractAssets());
    }
    ~CoreContract() override { engine::Resources::Root(engine::Resources::DefaultRoot()); }

    // The same store the persisted values write to. Reading it directly lets a test check the raw
    // entries, and writing to it directly plays the part of another writer behind a value's cache.
    static engine::PrefStore& Store() { return LocalStorageStore(); }
    // Signed on purpose: the timer tests start their frame variables at -1 to mean "has not run
    // yet" and compare them with this result.
    int Frame() const { return static_cast<int>(engine::Time::FrameCount()); }
};

// ==== reactive values ====

TEST_F(CoreContract, AnObservableTellsEachHandlerOnceInOrderWithNewThenOldAndSurvivesAFailingOne) {
    Observable<int> hp(10, "hp");
    IObservable<int>& value = hp;  // how the game declares its reactive fields
    std::vector<std::string> seen;
    using Handler = IListenable<int>::Handler;
    // The handlers are kept in named variables because subscribing twice, Off and Listen(false,
    // ...) all have to pass the very same handler again.
    Handler first([&](const int& nv, const int& ov) { seen.push_back(fmt::format("first {} {}", nv, ov)); });
    Handler failing([&](const int&, const int&) {
        seen.push_back("failing");
        throw std::runtime_error("handler broke");
    });
    Handler last([&](const int& nv, const int& ov) { seen.push_back(fmt::format("last {} {}", nv, ov)); });
    value.On(first);
    value.On(failing);
    value.On(last);
    value.On(first);  // already subscribed: not added twice
    EXPECT_TRUE(seen.empty()) << "On never calls";

    value.Value(10);
    EXPECT_TRUE(seen.empty()) << "an equal value changes nothing";
    // The change from 10 to 7 reaches the handlers as new value first, old value second. A single
    // "first 7 10" also proves that the repeated On was ignored, and "last" shows that the
    // exception did not end the round.
    value.Value(7);
    EXPECT_THAT(seen, ElementsAre("first 7 10", "failing", "last 7 10"));
    EXPECT_EQ(value.Value(), 7);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "hp")) << "the failure is logged with the value's name";
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);

    seen.clear();
    value.Off(failing);
    // Listen with false is the removing form, equal in effect to Off. Only the first handler
    // remains, and it is told 8 with old value 7, so the earlier failure did not keep 7 from being
    // stored.
    value.Listen(false, last);
    value.Value(8);
    EXPECT_THAT(seen, ElementsAre("first 8 7"));
}

TEST_F(CoreContract, InitialisingSubscriptionsCallOnceWithTheValueTwiceAndClearAllResetsSilently) {
    Observable<std::string> name(std::string("Ann"));
    std::vector<std::string> seen;
    IListenable<std::string>::Handler h(
        [&](const std::string& nv, const std::string& ov) { seen.push_back(nv + "/" + ov); });

    // There is no earlier value to report on an initial call, so the current one is passed as both
    // new and old, which gives "Ann/Ann".
    name.ListenAndInit(true, h);
    EXPECT_THAT(seen, ElementsAre("Ann/Ann"));
    name.ListenAndInit(false, h);  // removes, no call
    // Nobody is subscribed during this change, so it leaves no trace in the list. The following
    // OnAndInit must report "Bob/Bob", which shows that it reads the value at the time of the
    // call.
    name.Value("Bob");
    EXPECT_THAT(seen, ElementsAre("Ann/Ann"));
    name.OnAndInit(h);
    EXPECT_THAT(seen, ElementsAre("Ann/Ann", "Bob/Bob"));

    // The reset changes the value from "Bob" to an empty string, yet seen stays at two entries.
    // Both the reset itself and the later change to "Cy" must go unheard.
    name.ClearAll();
    EXPECT_EQ(name.Value(), "") << "T's default";
    name.Value("Cy");
    EXPECT_EQ(seen.size(), 2u) << "no handler is left and none was told of the reset";

    // The three constructors.
    EXPECT_EQ(Observable<int>().Value(), 0);
    EXPECT_EQ(Observable<int>(5).Value(), 5);
    Observable<int> named(5, "speed");
    EXPECT_EQ(named.name, "speed");
}

// ==== persisted values: stored keys byte for byte ====

// The raw stored form of one key: the integer or the text.
struct PersistedCase {
    const char* what;
    std::string key;                      // the exact stored key
    std::function<std::string()> build;   // builds the value and answers its value as text
    std::function<std::string()> change;  // changes it on a value built again, answers the value as text
    std::string storedDefault;            // raw entry after the first build
    std::string storedChanged;            // raw entry after the change
    bool isText = false;
};

// Booleans are stored as integers, so they take the GetInt branch and come out as "1" or "0", the
// same text std::to_string gives for a bool. The caller asserts HasKey before the first read,
// because a read alone does not prove that an entry exists.
std::string Raw(const PersistedCase& c) {
    return c.isText ? LocalStorageStore().GetString(c.key) : std::to_string(LocalStorageStore().GetInt(c.key));
}

// The stored key is the given name plus a type suffix: _B for booleans, _I for integers and _S for
// strings. Saved games depend on these exact texts, so a changed suffix would make existing
// entries unreachable.
TEST_F(CoreContract, PersistedScalarsWriteTheirDefaultUnderTheExactKeyAndWriteThroughOnChange) {
    const std::vector<PersistedCase> cases = {
        {"ObservableLSBool", "Orvane.DataMgr.isSound_B",
         [] { return std::to_string(ObservableLSBool("Orvane.DataMgr.isSound", true).Value()); },
         [] {
             ObservableLSBool v("Orvane.DataMgr.isSound", true);
             v.Value(false);
             return std::to_string(v.Value());
         },
         "1", "0"},
        {"ObservableLSInt", "Orvane.DataMgr.coin_I",
         [] { return std::to_string(ObservableLSInt("Orvane.DataMgr.coin", 100).Value()); },
         [] {
             ObservableLSInt v("Orvane.DataMgr.coin", 100);
             // Works from the value just read rather than from a constant: the first build stored
             // 100, this object loads it, and 105 is written.
             v.Value(v.Value() + 5);
             return std::to_string(v.Value());
         },
         "100", "105"},
        {"ObservableLSString", "Orvane.DataMgr.usingRoleId_S",
         [] { return ObservableLSString("Orvane.DataMgr.usingRoleId", "H1001").Value(); },
         [] {
             ObservableLSString v("Orvane.DataMgr.usingRoleId", "H1001");
             v.Value("H1002");
             return v.Value();
         },
         "H1001", "H1002", true},
        {"ObservableLSString(name)", "Nick_S", [] { return ObservableLSString("Nick").Value(); },
         [] {
             // Without a default the string starts empty, but the first build must still create
             // the entry. That is why the loop checks HasKey and not only the text.
             ObservableLSString v("Nick");
             v.Value("Zed");
             return v.Value();
         },
         "", "Zed", true},
        {"LocalStorageBool(name)", "GuideCtrler.done_B",
         [] { return std::to_string(LocalStorageBool("GuideCtrler.done").Value()); },
         [] {
             LocalStorageBool v("GuideCtrler.done");
             v.Value(true);
             return std::to_string(v.Value());
         },
         "0", "1"},
        {"LocalStorageInt(name, default)", "GuideCtrler.step_I",
         [] { return std::to_string(LocalStorageInt("GuideCtrler.step", 3).Value()); },
         [] {
             LocalStorageInt v("GuideCtrler.step", 3);
             v.Value(4);
             return std::to_string(v.Value());
         },
         "3", "4"},
        {"LocalStorageString(name, default)", "Orvane.Lang_S",
         [] { return LocalStorageString("Orvane.Lang", "zh").Value(); },
         [] {
             LocalStorageString v("Orvane.Lang", "zh");
             v.Value("en");
             return v.Value();
         },
         "zh", "en", true},
    };
    // Each case runs through build, change and build again on one shared store. The keys in the
    // table must stay distinct, or the check that the key is absent at the start would fail for
    // the later case.
    for (const PersistedCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(Store().HasKey(c.key));
        EXPECT_EQ(c.build(), c.storedDefault);
        ASSERT_TRUE(Store().HasKey(c.key)) << "the default is written on first build";
        EXPECT_EQ(Raw(c), c.storedDefault);
        EXPECT_EQ(c.change(), c.storedChanged);
        EXPECT_EQ(Raw(c), c.storedChanged) << "written at once";
        // For the coin this builds with default 100 while the store holds 105. The answer must be
        // 105, and the entry must still be 105 afterwards.
        EXPECT_EQ(c.build(), c.storedChanged) << "a value built again (a restart) starts from the store";
        EXPECT_EQ(Raw(c), c.storedChanged) << "and does not write its default over it";
    }
}

TEST_F(CoreContract, APersistedReactiveValueTellsNewThenOldAndAnEqualWriteTouchesNothing) {
    ObservableLSInt coin("Orvane.DataMgr.coin", 0);
    std::vector<std::string> seen;
    coin.On(IListenable<int32_t>::Handler(
        [&](const int32_t& nv, const int32_t& ov) { seen.push_back(fmt::format("{}<-{}", nv, ov)); }));
    coin.Value(50);
    EXPECT_THAT(seen, ElementsAre("50<-0"));
    EXPECT_EQ(Store().GetInt("Orvane.DataMgr.coin_I"), 50);
    coin.Value(50);
    EXPECT_THAT(seen, ElementsAre("50<-0"));

    // A scalar whose cache holds the value does not write it again: the store keeps what another writer put there.
    LocalStorageInt step("GuideCtrler.step", 0);
    // Writes past the object, so its cache still says 0 while the store says 9. Setting 0 next
    // equals the cache and is skipped, which leaves the 9 in place.
    Store().SetInt("GuideCtrler.step_I", 9);
    step.Value(0);
    EXPECT_EQ(Store().GetInt("GuideCtrler.step_I"), 9);
    // The comparison is made with the cached 0, not with the stored 9. As 2 differs from 0 it is
    // written, and the other writer's 9 is lost.
    step.Value(2);
    EXPECT_EQ(Store().GetInt("GuideCtrler.step_I"), 2);
}

TEST_F(CoreContract, ABoolReadsTrueOnlyFromAStoredOne) {
    // The default is true in both reads, so a false answer can only come from the stored number.
    // Values such as 2 and -1, which C++ would convert to true, must read as false.
    for (int stored : {0, 1, 2, -1}) {
        Store().SetInt("Flag_B", stored);
        EXPECT_EQ(LocalStorageBool("Flag", true).Value(), stored == 1) << stored;
        EXPECT_EQ(ObservableLSBool("Flag", true).Value(), stored == 1) << stored;
    }
}

// A dictionary element is stored under name, "_D_", element key and the scalar suffix; a list
// element under name, "_L_", index and suffix, with the length under "_L_Count_I". The bare name
// never gets an entry in either case.
TEST_F(CoreContract, PersistedDictionaryAndListUseTheirElementKeysAndStoreNoKeyList) {
    {
        LocalStorageDictInt dict("DateCtrler.dict", -1);
        EXPECT_FALSE(Store().HasKey("DateCtrler.dict_D_sign_I")) << "an element is made on first access";
        EXPECT_EQ(dict["sign"], -1);
        // The fallback 99 tells a written -1 from a missing entry. Merely reading dict["sign"]
        // must have stored the default.
        EXPECT_EQ(Store().GetInt("DateCtrler.dict_D_sign_I", 99), -1);
        dict.Item("sign", 20261227);
        EXPECT_EQ(Store().GetInt("DateCtrler.dict_D_sign_I"), 20261227);
    }
    // A new dictionary has no record of which keys were used before. It finds the value because
    // asking for "sign" builds the same stored key again, and the stored number wins over the
    // default -1.
    EXPECT_EQ(LocalStorageDictInt("DateCtrler.dict", -1)["sign"], 20261227);
    EXPECT_FALSE(Store().HasKey("DateCtrler.dict"));

    {
        LocalStorageListInt list("HVALUE");
        EXPECT_EQ(list.Count(), 0);
        list.Add(5);
        list.Add(9);
        EXPECT_EQ(Store().GetInt("HVALUE_L_Count_I"), 2);
        EXPECT_EQ(Store().GetInt("HVALUE_L_0_I"), 5);
        EXPECT_EQ(Store().GetInt("HVALUE_L_1_I"), 9);
    }
    // The first list has gone out of scope, so this one has to rebuild itself from the store: the
    // count entry gives 2, and the elements are then found under indices 0 and 1.
    LocalStorageListInt again("HVALUE");
    ASSERT_EQ(again.Count(), 2);
    EXPECT_EQ(again[0], 5);
    EXPECT_EQ(again[1], 9);
    EXPECT_FALSE(Store().HasKey("HVALUE"));
}

// ==== event centres ====

TEST_F(CoreContract, AnEventCentreKeysByTextOrMemberNameCallsInOrderOnceAndLogsAFailingHandler) {
    EventCenter<> ec;
    std::vector<std::string> seen;
    EventCenter<>::Handler a([&] { seen.push_back("a"); });
    EventCenter<>::Handler broken([&] {
        seen.push_back("broken");
        throw std::runtime_error("boom");
    });
    EventCenter<>::Handler b([&] { seen.push_back("b"); });
    ec.On(Signal::Start, a);
    ec.On("Start", broken);  // the same event as the member
    ec.On(Signal::Start, b);
    ec.On("Start", a);  // already in the list
    ec.Emit("Nobody");  // no list: nothing
    // One emit through the enum member must reach the handler that subscribed by text as well. The
    // expected list holds "a" once, although it was added under both spellings.
    ec.Emit(Signal::Start);
    EXPECT_THAT(seen, ElementsAre("a", "broken", "b"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[EventCenter] Emit error with name : Start"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "boom"));

    ec.Clear();
    seen.clear();
    ec.Emit(Signal::Start);
    EXPECT_TRUE(seen.empty());
}

TEST_F(CoreContract, AnEventCentreWithAValueWalksTheLiveListAndListenFalseRemovesTheSameHandler) {
    EventCenter<int> ec;
    std::vector<std::string> seen;
    // Declared before the first handler because that one captures it by reference and subscribes
    // it from inside the emit.
    EventCenter<int>::Handler late([&](const int& v) { seen.push_back(fmt::format("late {}", v)); });
    EventCenter<int>::Handler first([&](const int& v) {
        seen.push_back(fmt::format("first {}", v));
        ec.On("Hit", late);  // subscribed during the emit: reached by the same walk
    });
    ec.Listen(true, "Hit", first);
    ec.Emit("Hit", 3);
    // NOTE: the walk goes by the number of handlers, so the handler that subscribed is called once more before
    // the walk moves on; what the game relies on is that the new handler hears this very emit, once.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "first 3");
    // The first handler may run more than once in this emit and calls On for the late one each
    // time. The count is still 1, because a handler already in the list is not added again.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "late 3"), 1);
    EXPECT_EQ(seen.back(), "late 3");

    seen.clear();
    ec.Listen(false, "Hit", first);
    ec.Emit("Hit", 4);
    EXPECT_THAT(seen, ElementsAre("late 4"));
}

// ==== timer service ====

TEST_F(CoreContract, NoTimerCallbackRunsInsideTheCallThatRegistersItAndIdsAreFreshAndPositive) {
    int calls = 0;
    // The elements of a braced list are evaluated from left to right, so the ids stand in the
    // order of registration and can be compared with their neighbours. The list covers each way of
    // registering a timer that the game uses.
    std::vector<int> ids = {
        Timer::SetTimeOut([&] { ++calls; }, 0),
        Timer::SetInterval([&] { ++calls; }, 0.1f),
        Timer::SetEndOfFrame([&] { ++calls; }),
        Timer::SetUpdate([&](float) { ++calls; }),
        Timer::SetUpdate([&] {
            ++calls;
            return true;
        }),
    };
    EXPECT_EQ(calls, 0);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_GT(ids[i], 0);
        if (i > 0) EXPECT_GT(ids[i], ids[i - 1]);
    }
    // Clears all of them before frames are stepped below. The next id must then exceed the largest
    // one cleared, which rules out reuse of freed ids.
    for (int id : ids) Timer::ClearTimer(id);
    const int next = Timer::SetTimeOut([] {}, 1);
    EXPECT_GT(next, ids.back()) << "a cleared id is never handed out again";

    // Nor inside the frame pass that registers it: a time-out of 0 set by a time-out runs in a later frame.
    int outerFrame = -1, innerFrame = -1;
    Timer::SetTimeOut(
        [&] {
            outerFrame = Frame();
            Timer::SetTimeOut([&] { innerFrame = Frame(); }, 0);
        },
        0);
    // One frame lets the outer time-out run and the others give the inner one room. The test asks
    // only for a later frame, not for the very next one.
    StepFrames(3);
    ASSERT_GE(outerFrame, 0);
    EXPECT_GT(innerFrame, outerFrame);
}

// The checks sit 0.05 s on either side of each due time, because a callback runs on a frame and
// not at the exact moment. With a period of 0.5 the looks are at 0.45, 0.55 and 1.05 s, giving 0,
// 1 and 2 ticks.
TEST_F(CoreContract, TimeOutsAndIntervalsWaitScaledSecondsAndStopWhenCleared) {
    int outs = 0, ticks = 0;
    Timer::SetTimeOut([&] { ++outs; }, 0.5f);
    const int interval = Timer::SetInterval([&] { ++ticks; }, 0.5f);
    AdvanceSeconds(0.45);
    EXPECT_EQ(outs, 0);
    EXPECT_EQ(ticks, 0) << "the first call one period after the set";
    AdvanceSeconds(0.1);
    EXPECT_EQ(outs, 1);
    EXPECT_EQ(ticks, 1);
    AdvanceSeconds(0.5);
    EXPECT_EQ(outs, 1) << "once";
    EXPECT_EQ(ticks, 2);
    Timer::ClearTimer(interval);
    AdvanceSeconds(1.5);
    EXPECT_EQ(ticks, 2);

    // At half speed 0.9 s of real time is 0.45 s of game time, short of the 0.5 s wait. Another
    // 0.2 s brings it to 0.55 s and the time-out fires.
    engine::Time::TimeScale(0.5);
    Timer::SetTimeOut([&] { ++outs; }, 0.5f);
    AdvanceSeconds(0.9);
    EXPECT_EQ(outs, 1) << "scaled time: 0.45 s of game time so far";
    AdvanceSeconds(0.2);
    EXPECT_EQ(outs, 2);
    // The scale is a static setting of the engine, so it is put back before the test ends.
    engine::Time::TimeScale(1);
}

TEST_F(CoreContract, EndOfFrameAndPerFrameTimersRunAtTheEndOfTheRegisteringFrame) {
    int setFrame = -1, endFrame = -1, firstUpdateFrame = -1, predicateCalls = 0, predicateId = 0;
    std::vector<float> deltas;
    // The registrations are made from within a time-out so that they happen during a frame's timer
    // pass. Set from the test body, they would fall between two frames and show nothing about the
    // registering frame.
    Timer::SetTimeOut(
        [&] {
            setFrame = Frame();
            Timer::SetEndOfFrame([&] { endFrame = Frame(); });
            Timer::SetUpdate([&](float delta) {
                if (firstUpdateFrame < 0) firstUpdateFrame = Frame();
                deltas.push_back(delta);
            });
            // Counts its own calls and answers true on the third. One call falls in the
            // registering frame and two in the five frames stepped afterwards; the remaining three
            // frames must not call it.
            predicateId = Timer::SetUpdate([&] { return ++predicateCalls == 3; });
        },
        0);
    StepFrames(1);
    ASSERT_GE(setFrame, 0);
    EXPECT_EQ(endFrame, setFrame);
    EXPECT_EQ(firstUpdateFrame, setFrame);
    EXPECT_EQ(predicateCalls, 1) << "the predicate form starts with the current frame too";
    StepFrames(5, 0.02);
    EXPECT_EQ(predicateCalls, 3) << "ends by itself once it answers true";
    EXPECT_FALSE(Timer::ContainsTimer(predicateId));
    // One delta from the registering frame plus five from the stepped ones. Unlike the predicate
    // form, this timer has no end of its own.
    ASSERT_EQ(deltas.size(), 6u);
    EXPECT_FLOAT_EQ(deltas.back(), 0.02f) << "the frame's scaled time";
}

TEST_F(CoreContract, ClearingAnIdThatRunsNoTimerIsIgnoredAndClearsNoOtherTimer) {
    int runs = 0;
    const int done = Timer::SetTimeOut([] {}, 0);
    StepFrames(1);
    const int cleared = Timer::SetTimeOut([] {}, 5);
    Timer::ClearTimeOut(cleared);
    // Set after one timer has finished and another was cleared. If an old id were handed out
    // again, the calls below would stop this timer and runs would stay 0. The ids 0 and -1 are
    // tried because real ids are positive.
    Timer::SetTimeOut([&] { ++runs; }, 0.1f);
    for (int id : {done, cleared, 0, -1}) {
        EXPECT_NO_THROW(Timer::ClearTimer(id));
        EXPECT_NO_THROW(Timer::ClearTimeOut(id));
    }
    AdvanceSeconds(0.2);
    EXPECT_EQ(runs, 1);
}

TEST_F(CoreContract, ACooldownStartsEndsRestartsAndIsKilledWithTheRightEvents) {
    Timer::CDTimer cd;
    std::vector<std::string> seen;
    // fmt writes a float with no fraction in its shortest form, so a duration of 1 appears as
    // "start 1" in the expected lists.
    cd.onStart.Add([&](float s) { seen.push_back(fmt::format("start {}", s)); });
    cd.onEnd.Add([&] { seen.push_back("end"); });
    cd.onKill.Add([&] { seen.push_back("kill"); });

    EXPECT_FALSE(cd.isRunning());
    cd.Kill();
    cd.Set(1, false);
    EXPECT_TRUE(seen.empty()) << "idle: a kill and a set without start do nothing";
    EXPECT_FALSE(cd.isRunning());

    cd.Set(1, true);
    EXPECT_THAT(seen, ElementsAre("start 1"));
    EXPECT_TRUE(cd.isRunning());
    AdvanceSeconds(0.6);
    // The first run would end at 1.0 s, and the restart at 0.6 s moves the end to 1.6 s. The look
    // at 1.2 s is past the old end and before the new one; the look at 1.7 s finds exactly one
    // "end". A restart raises another start but no kill.
    cd.Set(1, true);  // restart: the first end is cancelled
    AdvanceSeconds(0.6);
    EXPECT_THAT(seen, ElementsAre("start 1", "start 1"));
    EXPECT_TRUE(cd.isRunning());
    AdvanceSeconds(0.5);
    EXPECT_THAT(seen, ElementsAre("start 1", "start 1", "end"));
    EXPECT_FALSE(cd.isRunning());

    seen.clear();
    cd.Set(2, true);
    AdvanceSeconds(1);
    cd.Kill();
    EXPECT_FALSE(cd.isRunning());
    // Goes to 3 s after the set, well past the 2 s at which the cooldown would have ended had the
    // kill not cancelled it.
    AdvanceSeconds(2);
    EXPECT_THAT(seen, ElementsAre("start 2", "kill")) << "no end after a kill";
}

TEST_F(CoreContract, ALoopTimerRunsOnlyOncePeriodIsSetAndRestartsOnlyOnADifferentPeriod) {
    int loops = 0;
    // The 0.2 given here does not become the period: loopTime still answers 0, and nothing runs
    // until a period is assigned.
    Timer::FixableLoopTimer loop(0.2f, engine::Delegate<void()>([&] { ++loops; }));
    EXPECT_EQ(loop.loopTime(), 0);
    AdvanceSeconds(1);
    EXPECT_EQ(loops, 0) << "does not start by itself";

    loop.loopTime(0.5f);
    AdvanceSeconds(0.45);
    EXPECT_EQ(loops, 0);
    AdvanceSeconds(0.1);
    EXPECT_EQ(loops, 1);
    AdvanceSeconds(0.3);
    // This happens 0.85 s after the start, with the next call due at 1.0 s. The look at 1.10 s
    // finds it done; a restart here would have put it off to 1.35 s.
    loop.loopTime(0.5f);  // the stored value: the running period goes on
    AdvanceSeconds(0.25);
    EXPECT_EQ(loops, 2);
    // A different period drops the time already waited and counts a full 1.0 s from now, so 0.95 s
    // is too early and 1.05 s is enough.
    loop.loopTime(1.0f);  // restarts now
    AdvanceSeconds(0.95);
    EXPECT_EQ(loops, 2);
    AdvanceSeconds(0.1);
    EXPECT_EQ(loops, 3);

    loop.Stop();
    EXPECT_EQ(loop.loopTime(), 1.0f);
    AdvanceSeconds(2);
    EXPECT_EQ(loops, 3);
    // Stop kept the period of 1.0 s, so the first call is due after 0.5 + 1.0 = 1.5 s. The looks
    // are at 1.45 s and 1.55 s.
    loop.Start(0.5f);  // after the delay, then one period
    AdvanceSeconds(1.45);
    EXPECT_EQ(loops, 3);
    AdvanceSeconds(0.1);
    EXPECT_EQ(loops, 4);
    AdvanceSeconds(0.5);
    // Half of the running period has passed. Without a restart the next call would come 0.5 s from
    // now, inside the 0.95 s in which none may happen.
    loop.Start(0);  // restarts now with the stored period
    AdvanceSeconds(0.95);
    EXPECT_EQ(loops, 4);
    AdvanceSeconds(0.1);
    EXPECT_EQ(loops, 5);

    loop.Dispose();
    // A new period would normally start the loop again, as seen above, so the silence after this
    // line comes from the missing handlers and not from a timer at rest.
    loop.loopTime(0.25f);
    AdvanceSeconds(1);
    EXPECT_EQ(loops, 5) << "Dispose dropped the handlers";
}

TEST_F(CoreContract, TheDayNumberCountsWholeUtcDays) {
    using namespace std::chrono;
    // Sets the fixture's clock and then asks for the day. 23:59:59 on the first day is second
    // 86399 and gives 0, while the next second gives 1; noon must give the same number as the
    // midnight before it.
    const auto at = [&](sys_seconds t) {
        clock->SetUtc(engine::Clock::TimePoint(t));
        return Timestamp::Day();
    };
    EXPECT_EQ(at(sys_days{1970y / 1 / 1} + hours(23) + minutes(59) + seconds(59)), 0);
    EXPECT_EQ(at(sys_days{1970y / 1 / 2}), 1);
    EXPECT_EQ(at(sys_days{2026y / 12 / 27} + hours(12)), (sys_days{2026y / 12 / 27} - sys_days{1970y / 1 / 1}).count());
}

// ==== state machines ====

struct Hero {
    std::string name;
};
struct HeroCtx : EnumFSM_Context::Context<Hero*> {};

// One list shared by the states and the machine, so the order of calls between them can be
// checked. Being static it outlives a test, and a test has to clear it before use.
std::vector<std::string>& FsmJournal() {
    static std::vector<std::string> journal;
    return journal;
}

class HeroState : public EnumFSM_Context::State<Mode, Hero*, HeroCtx> {
public:
    bool allowIdle = true;
    // Refuses only a switch to Idle, and only while allowIdle is false. ChangeState asks the state
    // being left, not the one being entered.
    bool CanSwitchTo(Mode key) override { return key != Mode::Idle || allowIdle; }
    void OnStart() override { FsmJournal().push_back(name() + ".OnStart"); }
    void OnEnd() override { FsmJournal().push_back(name() + ".OnEnd"); }
    Hero* Owner() const { return owner; }
    std::shared_ptr<HeroCtx> Ctx() const { return ctx; }

protected:
    // Reads the owner during initialisation, so the context must have its owner before Init is
    // called. A missing owner is written as "none" instead of being dereferenced.
    void OnInit() override { FsmJournal().push_back(name() + ".OnInit of " + (owner ? owner->name : "none")); }
};

// Notes every write of the current key: the setter is virtual, so a game machine can follow each switch.
class HeroMachine : public EnumFSM_Context::StateMachine<Mode, Hero*, HeroCtx> {
public:
    using StateMachine::curStateType;

protected:
    // Has to pass the value on to the base, or the current key would never be stored. Declaring
    // this overload hides the base's others of the same name; the using line above brings the
    // getter back for callers.
    void curStateType(Mode value) override {
        FsmJournal().push_back("type " + engine::EnumName(value));
        StateMachine::curStateType(value);
    }
};

TEST_F(CoreContract, AnEnumStateMachineRegistersOncePerKeyAndSwitchesWithVetoOrByForce) {
    FsmJournal().clear();
    Hero hero{"Kai"};
    HeroMachine fsm;
    fsm.ctx = std::make_shared<HeroCtx>();
    // The context holds a plain pointer to a local, so hero is declared before the machine and is
    // destroyed after it.
    fsm.ctx->owner = &hero;
    auto idle = std::make_shared<HeroState>();
    auto run = std::make_shared<HeroState>();
    EXPECT_EQ(&idle->Init(fsm.ctx, Mode::Idle), idle.get());
    run->Init(fsm.ctx, Mode::Run);
    EXPECT_EQ(idle->type, Mode::Idle);
    EXPECT_EQ(run->Owner(), &hero);
    EXPECT_EQ(run->Ctx(), fsm.ctx);
    EXPECT_TRUE(fsm.RegisterState(idle));
    EXPECT_TRUE(fsm.RegisterState(run));
    auto second = std::make_shared<HeroState>();
    // Init and RegisterState are independent: this state runs its OnInit although the registration
    // that follows is refused. That is why the journal holds three OnInit lines for two registered
    // states.
    second->Init(fsm.ctx, Mode::Run);
    EXPECT_FALSE(fsm.RegisterState(second)) << "a key is registered once";
    EXPECT_THAT(FsmJournal(), ElementsAre("Idle.OnInit of Kai", "Run.OnInit of Kai", "Run.OnInit of Kai"));

    FsmJournal().clear();
    // There is no current state yet, so the journal has no OnEnd. The key is written before
    // OnStart, which means a starting state already sees itself as the current type.
    EXPECT_TRUE(fsm.ChangeStateForce(Mode::Idle));
    EXPECT_THAT(FsmJournal(), ElementsAre("type Idle", "Idle.OnStart"));
    EXPECT_EQ(fsm.curState(), idle.get());

    struct Step {
        Mode key;
        bool answer;
        std::vector<std::string> journal;
        Mode after;
    };
    run->allowIdle = false;
    // The rows build on each other, each starting from the key the one before left behind, so
    // their order matters. A refused switch must leave the journal empty; switching to the current
    // key is a full end and start.
    const std::vector<Step> steps = {
        {Mode::Jump, false, {}, Mode::Idle},  // not registered
        {Mode::Run, true, {"Idle.OnEnd", "type Run", "Run.OnStart"}, Mode::Run},
        {Mode::Idle, false, {}, Mode::Run},                                      // the current state refuses
        {Mode::Run, true, {"Run.OnEnd", "type Run", "Run.OnStart"}, Mode::Run},  // the current one again
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(engine::EnumName(s.key));
        FsmJournal().clear();
        EXPECT_EQ(fsm.ChangeState(s.key), s.answer);
        EXPECT_EQ(FsmJournal(), s.journal);
        EXPECT_EQ(fsm.curStateType(), s.after);
    }
    EXPECT_EQ(fsm.curState(), run.get());
    FsmJournal().clear();
    // The run state still has allowIdle set to false, so ChangeState would refuse this. The forced
    // form skips that question but goes through the same end, key and start steps.
    EXPECT_TRUE(fsm.ChangeStateForce(Mode::Idle)) << "force asks no one";
    EXPECT_THAT(FsmJournal(), ElementsAre("Run.OnEnd", "type Idle", "Idle.OnStart"));
    EXPECT_EQ(fsm.curStateType(), Mode::Idle);
}

// ==== pools ====

TEST_F(CoreContract, AComponentPoolClonesUnderTheTemplateParentLendsLastReturnedFirstAndTellsRecycables) {
    Ref<SceneObject> holder = SceneObject::Create("Holder");
    // Gives the holder a second child besides the template, so the count of 2 shows that building
    // the pool added nothing.
    Ref<SceneObject> sibling = SceneObject::Create("Sibling", holder->GetTransform());
    Ref<Token> tpl = SceneObject::Create("Tpl", holder->GetTransform())->AddComponent<Token>();
    tpl->label = "card";
    ComponentPoolR<Token> pool(tpl, true);
    std::shared_ptr<IObjectPool<Ref<Token>>> asInterface;  // how the game holds its pools
    EXPECT_FALSE(tpl->Owner().ActiveSelf()) << "a template under a parent is switched off";
    EXPECT_EQ(holder->GetTransform().ChildCount(), 2u) << "nothing cloned in advance";

    Ref<Token> a = pool.Get();
    Ref<Token> b = pool.Get();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, tpl);
    EXPECT_EQ(a->label, "card");
    EXPECT_TRUE(a->Owner().ActiveSelf());
    EXPECT_EQ(a->GetTransform().Parent(), Ref<engine::Transform>(holder->GetTransform()));
    EXPECT_EQ(holder->GetTransform().Child(holder->GetTransform().ChildCount() - 1),
              Ref<engine::Transform>(b->GetTransform()))
        << "a UI pool puts the lent item last";

    pool.Recycle(a);
    EXPECT_EQ(a->told, 1);
    EXPECT_TRUE(a->activeWhenTold) << "told first, then switched off";
    EXPECT_FALSE(a->Owner().ActiveSelf());
    EXPECT_EQ(pool.Get(), a) << "last returned, first taken";
    EXPECT_TRUE(a->Owner().ActiveSelf());
    // At this point b has been lent longest, as a was returned and lent again. Returning b and
    // then a leaves a on top, so the next Get gives a and the one after gives b.
    pool.RecycleAll();
    EXPECT_EQ(a->told, 2);
    EXPECT_EQ(b->told, 1);
    EXPECT_FALSE(b->Owner().ActiveSelf());
    EXPECT_EQ(pool.Get(), a) << "RecycleAll returns first lent first, so the last lent comes out first";
    EXPECT_EQ(pool.Get(), b);

    // A plain component pool under a given root, held as its interface.
    Ref<SceneObject> root = SceneObject::Create("Root");
    // Shares the template with the first pool, but an explicit root takes the place of the
    // template's parent. Its clones must land under Root and not under Holder.
    asInterface = std::make_shared<ComponentPool<Token>>(tpl, Ref<engine::Transform>(root->GetTransform()), false);
    Ref<Token> c = asInterface->Get();
    EXPECT_EQ(c->GetTransform().Parent(), Ref<engine::Transform>(root->GetTransform()));
    asInterface->Recycle(c);
    EXPECT_EQ(c->told, 0) << "a plain pool does not tell";
    EXPECT_FALSE(c->Owner().ActiveSelf());
}

TEST_F(CoreContract, ACollectionPoolHandsOutEmptiedCollectionsForReuse) {
    ColletPool<std::vector<int>, int> pool;
    std::shared_ptr<std::vector<int>> list = pool.Get();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());
    // The test keeps its own pointer to the vector, so it can see that Recycle empties the same
    // object it handed out. A caller must not count on the contents after returning it.
    list->assign({1, 2, 3});
    pool.Recycle(list);
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(pool.Get(), list);
    EXPECT_NE(pool.Get(), list) << "none idle: a new one";
}

// ==== resource manager ====

TEST_F(CoreContract, TheResourceManagerLoadsClonesAndLogsFailedClonesWithLoadError) {
    // Load gives the stored template itself, while LoadInsCpm, LoadInstan and Instan give copies.
    // The inequality checks below matter because changing a template would affect later clones.
    Ref<Token> tplToken = MgrBase::ResMgr::Load<Token>("Prefab/Contract/Token");
    ASSERT_TRUE(tplToken);
    EXPECT_EQ(tplToken->label, "template");
    Ref<Token> cloned = MgrBase::ResMgr::LoadInsCpm<Token>("Prefab/Contract/Token");
    ASSERT_TRUE(cloned);
    EXPECT_NE(cloned, tplToken);
    EXPECT_EQ(cloned->Owner().Name(), "Token(Clone)");
    EXPECT_TRUE(cloned->Owner().GetTransform().Find("Inside"));
    Ref<SceneObject> clone = MgrBase::ResMgr::LoadInstan("Prefab/Contract/Bare");
    ASSERT_TRUE(clone);
    EXPECT_NE(clone, MgrBase::ResMgr::Load("Prefab/Contract/Bare"));
    EXPECT_TRUE(MgrBase::ResMgr::Instan(clone));
    Ref<Token> copy = MgrBase::ResMgr::Instan<Token>(cloned);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, cloned);
    EXPECT_EQ(copy->label, "template");
    // Must stay ahead of the missing paths below: up to here all loads succeed, so the log may
    // hold no error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    EXPECT_FALSE(MgrBase::ResMgr::Load("Prefab/Contract/Nope"));
    EXPECT_FALSE(MgrBase::ResMgr::Load<Token>("Prefab/Contract/Nope"));

    struct Case {
        const char* what;
        std::function<bool()> load;  // true when it gave something
        std::string path;
    };
    // Each case uses its own missing path, so the logged text can be matched exactly to the call
    // that caused it.
    const std::vector<Case> cases = {
        {"LoadInstan", [] { return bool(MgrBase::ResMgr::LoadInstan("Prefab/Contract/Gone")); },
         "Prefab/Contract/Gone"},
        {"LoadInsCpm", [] { return bool(MgrBase::ResMgr::LoadInsCpm<Token>("Prefab/Contract/Lost")); },
         "Prefab/Contract/Lost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        EXPECT_FALSE(c.load());
        ASSERT_FALSE(log.Entries().empty());
        EXPECT_EQ(log.Entries().front().level, LogLevel::Error);
        EXPECT_EQ(log.Entries().front().text, "[Load][Error]" + c.path);
        ASSERT_GE(log.Entries().size(), 2u);
        EXPECT_EQ(log.Entries()[1].level, LogLevel::Exception) << "then the exception";
    }
}

// ==== static helpers ====

TEST_F(CoreContract, ReflectionHelpersMapMembersToNamesAndClasses) {
    const auto all = Util::Reflection::Enum2Dict<Kind>(false);
    EXPECT_EQ(all.size(), 3u);
    const auto dict = Util::Reflection::Enum2Dict<Kind>(true);
    ASSERT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict.at("Plain"), Kind::Plain);
    EXPECT_EQ(dict.at("Fancy"), Kind::Fancy);

    const engine::ClassEntry* base = engine::ClassRegistry::Global().Find("Contract.Kind.Base");
    const engine::ClassEntry* plain = engine::ClassRegistry::Global().Find("Contract.Kind.Plain");
    ASSERT_TRUE(base && plain);
    // Looks up the prefix plus each member name in the registry. Plain finds its own class, Fancy
    // finds nothing and takes the default, and _Hidden is skipped because of the true.
    const auto types = Util::Reflection::Enum2Types<Kind>("Contract.Kind.", base, true);
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types.at(Kind::Plain), plain);
    EXPECT_EQ(types.at(Kind::Fancy), base) << "no class of its own: the default";
    // With a null default the member still gets an entry, whose value is null. Callers have to
    // check the value, since the presence of the key proves nothing.
    EXPECT_EQ(Util::Reflection::Enum2Types<Kind>("Contract.Kind.", nullptr, true).at(Kind::Fancy), nullptr);
}

TEST_F(CoreContract, ListRandomAndStringHelpersGiveWhatTheGameReads) {
    struct Rec {
        std::string id;
        float dist;
    };
    const std::vector<Rec> recs = {{"a", 3}, {"b", 1}, {"c", 1}, {"d", 2}};
    const auto byId = Util::List::ToDict(recs, [](const Rec& r) { return r.id; });
    EXPECT_EQ(byId.size(), 4u);
    EXPECT_EQ(byId.at("d").dist, 2);
    std::vector<const Rec*> ptrs;
    // Takes addresses of elements in recs, which is const and never reallocates, so the result can
    // be compared with &recs[1]. Records b and c share the smallest distance 1, and b comes first.
    for (const Rec& r : recs) ptrs.push_back(&r);
    EXPECT_EQ(Util::List::GetMinItem(ptrs, [](const Rec* r) { return r->dist; }), &recs[1]) << "first of equal keys";
    EXPECT_EQ(Util::List::GetMinItem(std::vector<const Rec*>{}, [](const Rec* r) { return r->dist; }), nullptr);

    const std::vector<int> five = {10, 20, 30, 40, 50};
    std::vector<bool> hit(5, false);
    // With five equally likely values, the chance that 200 draws miss one of them is about 2 in
    // 10^19, so the check that all were hit does not fail by luck.
    for (int i = 0; i < 200; ++i) {
        const int v = Util::Random::List(five);
        ASSERT_TRUE(v % 10 == 0 && v >= 10 && v <= 50) << v;
        // The assertion above limits v to 10, 20, 30, 40 or 50, so v / 10 - 1 stays within 0 to 4
        // and the index is valid.
        hit[static_cast<std::size_t>(v / 10 - 1)] = true;
    }
    EXPECT_THAT(hit, ::testing::Each(true));
    EXPECT_EQ(Util::Random::Pick(five, 5), five);
    // Asking for more than there is gives the whole array, not an error or repeated elements.
    EXPECT_EQ(Util::Random::Pick(five, 9), five);
    for (int i = 0; i < 50; ++i) {
        const std::vector<int> picked = Util::Random::Pick(five, 3);
        ASSERT_EQ(picked.size(), 3u);
        // The source is in ascending order, so a sorted result means the picked elements kept
        // their places relative to each other.
        EXPECT_TRUE(std::is_sorted(picked.begin(), picked.end())) << "in the array's order";
    }
    bool negative = false, positive = false;
    for (int i = 0; i < 100; ++i) {
        // The magnitude lies between 10 * 0.5 = 5 and 10, and the sign is drawn as well. Values
        // between -5 and 5 must never appear.
        const float s = Util::Random::Split(10, 0.5f);
        ASSERT_GE(std::abs(s), 5.0f);
        ASSERT_LE(std::abs(s), 10.0f);
        (s < 0 ? negative : positive) = true;
    }
    EXPECT_TRUE(negative && positive);

    EXPECT_EQ(Util::String::ToString(five, [](int v) { return std::to_string(v / 10); }, ","), "1,2,3,4,5");
}

TEST_F(CoreContract, GeometryAndColourHelpersFollowTheEngineAxes) {
    std::vector<Vector3> points;
    // The start angle is 90 degrees and four points make steps of 90, so the angles are 90, 180,
    // 270 and 360. With x from the cosine and z from the sine at radius 2, the first point is (0,
    // 0, 2) and the second (-2, 0, 0).
    Util::Math::CircleXZ(4, 2.0f, 90.0f, [&](int i, Vector3 p) {
        EXPECT_EQ(i, static_cast<int>(points.size()));
        points.push_back(p);
    });
    ASSERT_EQ(points.size(), 4u);
    const Vector3 expected[] = {{0, 0, 2}, {-2, 0, 0}, {0, 0, -2}, {2, 0, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(points[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_EQ(points[i].y, 0) << i;
        EXPECT_NEAR(points[i].z, expected[i].z, 1e-5f) << i;
    }
    // The point lies (1, 0, 0) from the centre. A quarter turn about up makes that (0, 0, -1), and
    // adding the centre (1, 5, 0) gives (1, 5, -1).
    const Vector3 turned = Util::V3::RotateRound({2, 5, 0}, {1, 5, 0}, {0, 1, 0}, 90);
    EXPECT_NEAR(turned.x, 1, 1e-5f);
    EXPECT_NEAR(turned.y, 5, 1e-5f);
    EXPECT_NEAR(turned.z, -1, 1e-5f) << "a positive angle about up turns +x towards -z";

    // The number is read as red, green and blue bytes from high to low: FF is 255 and gives 1, 80
    // is 128 and gives 128/255, 00 gives 0. It carries no alpha, so the colour comes out opaque.
    const engine::Color c = Util::Color::Parse(0xFF8000);
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 0);
    EXPECT_FLOAT_EQ(c.a, 1);
}

TEST_F(CoreContract, SceneHelpersReparentRelayerAndDestroyChildrenAtTheEndOfTheFrame) {
    Ref<SceneObject> root = SceneObject::Create("Root");
    root->GetTransform().Position({1, 2, 3});
    root->GetTransform().LocalScale({2, 2, 2});
    Ref<SceneObject> child = SceneObject::Create("Child");
    child->GetTransform().Position({9, 9, 9});
    child->GetTransform().LocalScale({3, 3, 3});
    // Resets the local position to zero and the local scale to one instead of keeping the world
    // placement. The child's old position of 9 and scale of 3 are lost, and it ends up at the
    // root's world position (1, 2, 3).
    Util::SetParent001(child, root);
    EXPECT_EQ(child->GetTransform().Parent(), Ref<engine::Transform>(root->GetTransform()));
    EXPECT_EQ(child->GetTransform().LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(child->GetTransform().LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(child->GetTransform().Position(), Vector3(1, 2, 3));

    Ref<SceneObject> grandchild = SceneObject::Create("Grandchild", child->GetTransform());
    // The layer is set on the given object itself and on all levels below it, which is why a
    // grandchild is needed to tell this from a loop over direct children.
    Util::SetLayerAllChild(root, 5);
    EXPECT_EQ(root->Layer(), 5);
    EXPECT_EQ(child->Layer(), 5);
    EXPECT_EQ(grandchild->Layer(), 5);

    SceneObject::Create("Second", root->GetTransform());
    // Destruction is put off to the end of the frame, so code that counts or walks the children
    // right after this call still meets the old ones.
    Util::DestoryAllChild(root);
    EXPECT_EQ(root->GetTransform().ChildCount(), 2u) << "still there during the frame";
    StepFrames(1);
    EXPECT_EQ(root->GetTransform().ChildCount(), 0u);
    // A Ref to a destroyed object tests false, and the grandchild goes along with its parent. The
    // root itself is not touched.
    EXPECT_FALSE(grandchild);
    EXPECT_TRUE(root);
}

TEST_F(CoreContract, ConverKeepsTheActionAndConsoleErrorWritesTheException) {
    int calls = 0;
    engine::Delegate<void()> action([&] { ++calls; });
    engine::Delegate<void()> uiAction = Util::Delegate::Conver(action);
    uiAction();
    EXPECT_EQ(calls, 1);

    // Given an exception, the helper logs at the Exception level with the text of what(), so a
    // search among plain errors would not be the place to look for it.
    Console::Error(std::runtime_error("lost the save"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "lost the save"));
}

}  // namespace
}  // namespace contracts
