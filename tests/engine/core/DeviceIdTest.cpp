/*
 * Checks how a device id is obtained, with every file placed in a temporary directory of the
 * test's own, apart from the last test, which asks the real machine. The candidate machine-id
 * files are tried in order and the first usable one is hashed into the id. If none is usable, a
 * random id is made and kept in the fallback file, and if that can not be written the id lasts for
 * this run only.
 */
#include "engine/core/DeviceId.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

bool IsIdText(const std::string& id) {
    // Uppercase digits and dashes are refused: an id has one spelling only, so it can be compared
    // as text.
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

class DeviceIdTest : public testing::Test {
protected:
    void SetUp() override {
        // The directory carries the test's name, so tests running side by side do not share files;
        // clearing it first removes leftovers of an interrupted run.
        dir = fs::temp_directory_path() /
              ("orvane-deviceid-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path Write(const std::string& name, const std::string& content) {
        // The temporary stream closes at the end of this statement, so the content is written
        // before the path is returned. It replaces an existing file but does not create
        // directories.
        std::ofstream(dir / name) << content;
        return dir / name;
    }

    fs::path dir;
};

TEST_F(DeviceIdTest, HashOfTheMachineIdIsStableAndAppSpecific) {
    const fs::path machine = Write("machine-id", "0123456789abcdef0123456789abcdef\n");
    const DeviceIdOptions options{.fallbackFile = dir / "device-id", .machineIdFiles = {machine}};
    const std::string id = DeviceId(options);
    EXPECT_TRUE(IsIdText(id)) << id;
    // The standard name-based (v5) UUID of the machine id, in the namespace named "Orvane" under the OID namespace.
    EXPECT_EQ(id, "2b9d4087f7c8579296dac28a959c2b72") << "the derivation must not change between versions";
    EXPECT_NE(id, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(DeviceId(options), id);
    EXPECT_FALSE(fs::exists(dir / "device-id")) << "a machine with an id stores nothing";

    const fs::path upper = Write("upper", "0123456789ABCDEF0123456789ABCDEF");
    // Letter case and the trailing newline do not count: the same digits give the same id.
    EXPECT_EQ(DeviceId({.fallbackFile = {}, .machineIdFiles = {upper}}), id);
    const fs::path other = Write("other", "00000000000000000000000000000001\n");
    EXPECT_NE(DeviceId({.fallbackFile = {}, .machineIdFiles = {other}}), id);
}

TEST_F(DeviceIdTest, FirstFileWithAnIdWins) {
    const fs::path broken = Write("broken", "uninitialized\n");
    const fs::path second = Write("second", "0123456789abcdef0123456789abcdef\n");
    const std::string expected = DeviceId({.fallbackFile = {}, .machineIdFiles = {second}});
    // A missing file and one whose text is not an id are both passed over without ending the
    // search.
    EXPECT_EQ(DeviceId({.fallbackFile = {}, .machineIdFiles = {dir / "missing", broken, second}}), expected);
}

TEST_F(DeviceIdTest, WithoutAMachineIdARandomIdIsKept) {
    const fs::path fallback = dir / "nested" / "device-id";
    const DeviceIdOptions options{.fallbackFile = fallback, .machineIdFiles = {dir / "missing"}};
    const std::string first = DeviceId(options);
    EXPECT_TRUE(IsIdText(first)) << first;
    ASSERT_TRUE(fs::exists(fallback));
    EXPECT_EQ(DeviceId(options), first);
    // Nothing ties a random id to the machine, so another fallback file means another id.
    EXPECT_NE(DeviceId({.fallbackFile = dir / "another", .machineIdFiles = {}}), first);

    // The nested directory exists by now because the first call created it.
    Write("nested/device-id", "garbage");  // a damaged file is replaced by a new id
    const std::string replaced = DeviceId(options);
    EXPECT_TRUE(IsIdText(replaced));
    EXPECT_EQ(DeviceId(options), replaced);
}

TEST_F(DeviceIdTest, UnwritableFallbackStillGivesAnId) {
    Write("file", "x");
    LogCapture log;
    // The parent of the fallback path is a regular file, so neither a directory nor a file can be
    // created below it.
    const std::string id = DeviceId({.fallbackFile = dir / "file" / "device-id", .machineIdFiles = {}});
    EXPECT_TRUE(IsIdText(id)) << id;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "this run only"));
}

TEST_F(DeviceIdTest, ThisMachineHasAnId) {
    const std::string id = DeviceId(dir / "device-id");
    EXPECT_TRUE(IsIdText(id)) << id;
    // Holds whichever way the id came about: derived again from the machine's id, or read back
    // from the fallback file.
    EXPECT_EQ(DeviceId(dir / "device-id"), id);
}

}  // namespace
}  // namespace engine
