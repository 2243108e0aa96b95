/*
 * Checks persisted scalars, which keep a cached value and mirror it in a preference store under
 * their name plus a suffix for the kind. Building one reads the stored entry or, if there is none,
 * writes the default; a later change of value goes to both cache and store. Several tests write to
 * store_ behind a scalar's back, so that cache and store differ and the checks show which of the
 * two an operation used. The in-memory fixture installs its store through a scope, while the final
 * tests use a running engine's store or none. An error left in log_ fails a test at tear-down.
 */
#include "framework/core/storage/LocalStorage.h"

#include "tests/framework/core/storage/StorageTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "engine/base/Failure.h"
#include "engine/core/Engine.h"

#include <boost/describe/enum.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

enum class Mode : int { Zero = 0, One = 1, Two = 2 };
// Describing the enum makes its member names available at run time. The tests rely on this,
// because an enum scalar stores the name, such as "Two", and not the number.
BOOST_DESCRIBE_ENUM(Mode, Zero, One, Two)

using LocalStorageTest = InMemoryStoreTest;

TEST_F(LocalStorageTest, BuildingOnAMissingKeyWritesTheDefaultUnderTheKindsKey) {
    LocalStorageBool b("flag", true);
    LocalStorageInt i("GuideCtrler.step", 7);
    LocalStorageFloat f("ratio", 0.25f);
    LocalStorageString s("title", "\xE4\xB8\xAD");
    LocalStorageEnum<Mode> e("mode", Mode::Two);

    EXPECT_EQ(b.Name(), "flag_B");
    // The fallback -9 is neither 0 nor 1, so a missing entry can't pass for a stored bool.
    EXPECT_EQ(store_->GetInt("flag_B", -9), 1);
    EXPECT_EQ(store_->GetInt("GuideCtrler.step_I"), 7);
    EXPECT_EQ(store_->GetFloat("ratio_F"), 0.25f);
    EXPECT_EQ(store_->GetString("title_S"), "\xE4\xB8\xAD");
    EXPECT_EQ(store_->GetString("mode_E"), "Two");
    EXPECT_FALSE(store_->HasKey("flag"));
    EXPECT_TRUE(b.Value());
    EXPECT_EQ(e.Value(), Mode::Two);

    // The one-argument defaults.
    EXPECT_EQ(store_->GetInt((LocalStorageBool("b2"), "b2_B"), -9), 0);
    EXPECT_EQ(LocalStorageInt("i2").Value(), 0);
    EXPECT_EQ(LocalStorageFloat("f2").Value(), 0.0f);
    EXPECT_EQ(LocalStorageString("s2").Value(), "");
    // With no default given, the enum starts as the member whose value is 0.
    EXPECT_EQ(LocalStorageEnum<Mode>("e2").Value(), Mode::Zero);
    EXPECT_TRUE(store_->HasKey("s2_S"));
}

TEST_F(LocalStorageTest, BuildingOnAStoredKeyIgnoresTheDefault) {
    store_->SetInt("GuideCtrler.step_I", 5);
    store_->SetString("mode_E", "One");
    // Negative zero compares equal to 0.0f, so the check below has to look at the sign bit to
    // prove that the stored bits came back.
    store_->SetFloat("ratio_F", -0.0f);
    LocalStorageInt step("GuideCtrler.step", 1);
    LocalStorageEnum<Mode> mode("mode", Mode::Two);
    LocalStorageFloat ratio("ratio", 3.0f);
    EXPECT_EQ(step.Value(), 5);
    EXPECT_EQ(step.Get(), 5);
    EXPECT_EQ(mode.Value(), Mode::One);
    EXPECT_TRUE(std::signbit(ratio.Value()));
    EXPECT_EQ(store_->GetInt("GuideCtrler.step_I"), 5);
    EXPECT_EQ(store_->GetString("mode_E"), "One");
}

TEST_F(LocalStorageTest, BoolReadsTrueOnlyForOne) {
    struct Case {
        int stored;
        bool reads;
    };
    // 257 is 256 + 1: cut down to its low byte it would be 1, so this case fails if the stored int
    // is narrowed before it is compared with 1.
    const Case cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {257, false}};
    for (const Case& c : cases) {
        store_->SetInt("flag_B", c.stored);
        // The default is the opposite of the expected reading, so falling back to it would fail
        // the check in each case.
        LocalStorageBool flag("flag", !c.reads);
        EXPECT_EQ(flag.Value(), c.reads) << c.stored;
        EXPECT_EQ(store_->GetInt("flag_B"), c.stored) << "not corrected before the next change";
    }
    store_->SetInt("flag_B", 2);
    // The stored 2 reads as false, so Set(true) is a change and replaces it with a plain 1.
    LocalStorageBool flag("flag");
    flag.Set(true);
    EXPECT_EQ(store_->GetInt("flag_B"), 1);
    flag.Value(false);
    EXPECT_EQ(store_->GetInt("flag_B"), 0);
}

TEST_F(LocalStorageTest, OnlyAChangeOfValueWrites) {
    LocalStorageInt value("n", 3);
    store_->SetInt("n_I", 9);  // another writer; the scalar's cache still says 3
    // Set compares with the cached 3, not with the stored 9, and so sees no change.
    value.Set(3);
    value.Save();
    EXPECT_EQ(store_->GetInt("n_I"), 9) << "a Set of the cached value and a Save write nothing";
    value.Set(4);
    EXPECT_EQ(store_->GetInt("n_I"), 4);
    EXPECT_EQ(value.Value(), 4);
}

TEST_F(LocalStorageTest, ClearDeletesTheKeyAndKeepsTheCache) {
    LocalStorageInt value("n", 3);
    value.Set(8);
    value.Clear();
    EXPECT_FALSE(store_->HasKey("n_I"));
    EXPECT_EQ(value.Value(), 8);
    // The cache still holds 8 after Clear, so this Set is no change and the key stays away; the 9
    // below differs and creates it again.
    value.Set(8);
    value.Save();
    EXPECT_FALSE(store_->HasKey("n_I")) << "the cached value is not written again";
    value.Set(9);
    EXPECT_EQ(store_->GetInt("n_I"), 9);

    value.Clear();
    // Reloading a missing key gives the kind's empty value, here 0, and not the 3 passed at
    // construction. It doesn't write the key back either, which is why the rebuilt scalar below
    // finds none and stores its own default.
    value.Reload();
    EXPECT_EQ(value.Value(), 0);
    LocalStorageString text("t", "abc");
    text.Clear();
    text.Reload();
    EXPECT_EQ(text.Value(), "");
    LocalStorageInt rebuilt("n", 3);
    EXPECT_EQ(store_->GetInt("n_I"), 3) << "the next scalar on the key writes its default again";
}

TEST_F(LocalStorageTest, ResetWritesTheDefaultOnlyWhenTheCacheDiffers) {
    LocalStorageInt value("n", 3);
    store_->SetInt("n_I", 9);
    // Reset compares the default 3 with the cached 3 and stops there, leaving the other writer's 9
    // in place. After Set(5) the cache differs, so the same call writes 3.
    value.Reset();
    EXPECT_EQ(store_->GetInt("n_I"), 9) << "cache equals the default: nothing written";
    value.Set(5);
    value.Reset();
    EXPECT_EQ(value.Value(), 3);
    EXPECT_EQ(store_->GetInt("n_I"), 3);
}

TEST_F(LocalStorageTest, TwoScalarsOnOneKeyMeetOnlyThroughReload) {
    LocalStorageString first("shared", "a");
    // The first scalar has already written "a", so the default "b" is ignored.
    LocalStorageString second("shared", "b");
    EXPECT_EQ(second.Value(), "a");
    first.Set("c");
    EXPECT_EQ(second.Value(), "a");
    second.Reload();
    EXPECT_EQ(second.Value(), "c");
}

// NaN is unequal to itself under ==, so a plain comparison would take each Set of NaN for a change
// and write it. The 3.0f put straight into the store is a marker: if it is still there after Set,
// nothing was written.
TEST_F(LocalStorageTest, FloatEqualityCountsNaNEqualAndZeroesEqual) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    LocalStorageFloat value("f", nan);
    EXPECT_TRUE(std::isnan(store_->GetFloat("f_F")));
    store_->SetFloat("f_F", 3.0f);
    value.Set(nan);
    EXPECT_EQ(store_->GetFloat("f_F"), 3.0f) << "NaN over NaN is no change";
    value.Set(0.0f);
    store_->SetFloat("f_F", 3.0f);
    value.Set(-0.0f);
    EXPECT_EQ(store_->GetFloat("f_F"), 3.0f) << "-0 over 0 is no change";
}

TEST_F(LocalStorageTest, EnumIsStoredByMemberNameAndReadCaseSensitively) {
    LocalStorageEnum<Mode> mode("mode", Mode::Zero);
    mode.Set(Mode::Two);
    EXPECT_EQ(store_->GetString("mode_E"), "Two");
    // 7 has no member name, so it is stored as the decimal text "7". That text reads back to the
    // same value without a log entry.
    mode.Set(static_cast<Mode>(7));
    EXPECT_EQ(store_->GetString("mode_E"), "7");
    EXPECT_EQ(LocalStorageEnum<Mode>("mode").Value(), static_cast<Mode>(7));
    store_->SetString("mode_E", "One");
    EXPECT_EQ(LocalStorageEnum<Mode>("mode").Value(), Mode::One);
    EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(LocalStorageTest, UnreadableEnumTextIsLoggedAndTheDefaultUsed) {
    store_->SetString("mode_E", "two");  // another letter case
    LocalStorageEnum<Mode> mode("mode", Mode::One);
    EXPECT_EQ(mode.Value(), Mode::One);
    EXPECT_EQ(store_->GetString("mode_E"), "two") << "left as it was until the next change";
    // Stops the test here if the count is wrong, because the next check indexes the first text.
    ASSERT_EQ(log_.Count(engine::LogLevel::Error), 1u);
    EXPECT_THAT(log_.Texts(engine::LogLevel::Error)[0],
                ::testing::AllOf(::testing::StartsWith("storage: [mode_E] holds \"two\", which names no member of "),
                                 ::testing::EndsWith("Mode; using [One]")));

    // The cache now holds Two while the constructor's default is One. The Reload below finds no
    // readable text and keeps Two, so the two values show that the fallback there is the current
    // value, not the default. It still logs a second error.
    mode.Set(Mode::Two);
    EXPECT_EQ(store_->GetString("mode_E"), "Two");
    mode.Clear();
    mode.Reload();  // a missing key reads as the empty text
    EXPECT_EQ(mode.Value(), Mode::Two);
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 2u);
    // Both errors were expected; left in the log they would fail the tear-down check.
    log_.Clear();
}

TEST_F(LocalStorageTest, AWriteTheStoreRefusesLeavesTheCache) {
    LocalStorageString text("t", "kept");
    // One byte over the limit is enough for the store to throw. The exception passes through Set,
    // and cache and store both keep the old text, so they still agree.
    const std::string huge(engine::PrefStore::kMaxEntryBytes + 1, 'x');
    EXPECT_THROW(text.Set(huge), engine::InvalidArgument);
    EXPECT_EQ(text.Value(), "kept");
    EXPECT_EQ(store_->GetString("t_S"), "kept");
}

// Installs no store scope, so scalars fall back to the store of the engine that the fixture runs.
class LocalStorageInEngine : public engine::testing::EngineFixture {};

TEST_F(LocalStorageInEngine, ValuesLiveInTheEnginesStore) {
    LocalStorageInt step("GuideCtrler.step", 1);
    step.Set(4);
    EXPECT_EQ(GetEngine().Prefs().GetInt("GuideCtrler.step_I"), 4);
    auto other = engine::PrefStore::Open({.file = {}, .inMemory = true});
    {
        // While the scope lives, new scalars use this store instead of the engine's. The temporary
        // below therefore writes 1 and then 2 here, and the engine's entry stays 4. Leaving the
        // block brings the engine's store back; were it not restored, the last check would read 2.
        LocalStorageStoreScope scope(*other);
        LocalStorageInt("GuideCtrler.step", 1).Set(2);
    }
    EXPECT_EQ(other->GetInt("GuideCtrler.step_I"), 2);
    EXPECT_EQ(LocalStorageInt("GuideCtrler.step", 1).Value(), 4) << "back on the engine's store";
}

// A plain TEST has neither an engine nor a scope, so building the scalar throws.
TEST(LocalStorageWithoutStore, UseOutsideAnEngineSaysWhy) { EXPECT_THROW(LocalStorageInt("n"), engine::Usage); }

}  // namespace
