#include "engine/prefs/PrefStore.h"

#include "engine/core/Failure.h"
#include "engine/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void OverwriteBytes(const fs::path& file, std::streamoff offset, std::string_view bytes) {
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(offset);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on a file through a connection of its own, as another program would.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(code, SQLITE_OK) << text;
}

fs::path WithSuffix(const fs::path& file, const char* suffix) { return fs::path(file.string() + suffix); }

uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }

class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "orvane-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // Tests that expect an error assert it and clear the capture; any other error is a fault.
        EXPECT_THAT(log_.Texts(LogLevel::Error), ::testing::IsEmpty());
        std::error_code error;
        fs::remove_all(dir_, error);
    }

    fs::path File() const { return dir_ / "prefs.sqlite"; }
    std::unique_ptr<PrefStore> OpenFile() { return PrefStore::Open({.file = File()}); }
    // Runs work on the store in a child process that is then killed with SIGKILL while the store is open: no
    // destructor, no exit handler, as in a crash.
    void RunAndKill(const std::function<void(PrefStore&)>& work) {
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            auto store = OpenFile();
            work(*store);  // no test macros in the child: it only writes and dies
            kill(getpid(), SIGKILL);
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    }
    std::vector<fs::path> Listing() const {
        std::vector<fs::path> names;
        for (const auto& item : fs::directory_iterator(dir_)) names.push_back(item.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    LogCapture log_;
    fs::path dir_;
};

// ---- persistence ----

// The connections the process opens while it lives, so that a test can ask the store's own connection.
class ConnectionSpy {
public:
    ConnectionSpy() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Note)); }
    ~ConnectionSpy() {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Note));
        Opened().clear();
    }
    static std::vector<sqlite3*>& Opened() {
        static std::vector<sqlite3*> opened;
        return opened;
    }

private:
    static int Note(sqlite3* db, const char**, const void*) {
        Opened().push_back(db);
        return SQLITE_OK;
    }
};

std::string Pragma(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return "prepare failed";
    std::string value = sqlite3_step(statement) == SQLITE_ROW
                            ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                            : "no row";
    sqlite3_finalize(statement);
    return value;
}

TEST_F(PrefStoreTest, TheFileIsWrittenThroughAWriteAheadLogWithNormalSync) {
    ConnectionSpy spy;
    auto store = OpenFile();
    ASSERT_EQ(ConnectionSpy::Opened().size(), 1u);
    sqlite3* db = ConnectionSpy::Opened().front();
    EXPECT_EQ(Pragma(db, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(Pragma(db, "PRAGMA synchronous"), "1") << "NORMAL";
    store->SetInt("a", 1);
    store->Commit();
    EXPECT_TRUE(fs::exists(WithSuffix(File(), "-wal"))) << "the commit went to the log";
}

TEST_F(PrefStoreTest, EntriesSurviveCloseAndReopenBitExact) {
    struct Case {
        std::string key;
        std::optional<int32_t> i;
        std::optional<uint32_t> floatBits;
        std::optional<std::string> s;
    };
    const std::vector<Case> cases = {
        {"GuideCtrler.step_I", 7, {}, {}},
        {"int.min", INT32_MIN, {}, {}},
        {"int.max", INT32_MAX, {}, {}},
        {"int.minusOne", -1, {}, {}},
        {"float.quietNaNWithPayload", {}, 0x7fc12345u, {}},
        {"float.signallingNaN", {}, 0x7f800001u, {}},
        {"float.negativeNaN", {}, 0xffc00000u, {}},
        {"float.negativeZero", {}, 0x80000000u, {}},
        {"float.denormal", {}, 0x00000001u, {}},
        {"float.infinity", {}, 0x7f800000u, {}},
        {"float.third", {}, Bits(1.0f / 3.0f), {}},
        {"string.empty", {}, {}, ""s},
        {"string.unicode", {}, {}, "追逐者 🏃 Ünïcödé"s},
        {"string.embeddedNul", {}, {}, "a\0b\0"s},
        {"string.notUtf8", {}, {}, "\xff\xfe\x80"s},
        {"key.with'quote\"; DROP TABLE prefs; --", 1, {}, {}},
        {"key.with\0nul"s, 2, {}, {}},
        {"key.with\0nul.other"s, 3, {}, {}},
        {"", {}, {}, "empty key"s},
    };
    // A directory that does not exist yet is created.
    fs::path file = dir_ / "data" / "orvane" / "prefs.sqlite";
    {
        auto store = PrefStore::Open({.file = file});
        for (const Case& c : cases) {
            if (c.i) store->SetInt(c.key, *c.i);
            if (c.floatBits) store->SetFloat(c.key, std::bit_cast<float>(*c.floatBits));
            if (c.s) store->SetString(c.key, *c.s);
        }
        // Left pending on purpose: closing commits.
    }
    auto store = PrefStore::Open({.file = file});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(store->HasKey(c.key));
        if (c.i) EXPECT_EQ(store->GetInt(c.key, 12345), *c.i);
        if (c.floatBits) EXPECT_EQ(Bits(store->GetFloat(c.key, 5.0f)), *c.floatBits);
        if (c.s) EXPECT_EQ(store->GetString(c.key, "default"), *c.s);
    }
    EXPECT_FALSE(store->HasKey("key.with"));
    EXPECT_FALSE(store->HasPendingChanges());
}

TEST_F(PrefStoreTest, KilledProcessKeepsCommittedChangesOnly) {
    {
        auto store = OpenFile();
        store->SetInt("before", 1);
    }
    RunAndKill([](PrefStore& store) {
        store.SetInt("committed", 10);
        store.SetString("changedLater", "committed value");
        store.DeleteKey("before");
        store.Commit();
        store.SetInt("committed", 11);
        store.SetFloat("second", 2.5f);
        store.Commit();
        store.SetString("changedLater", "never committed");
        store.SetInt("uncommitted", 99);
        store.DeleteKey("committed");
    });
    ASSERT_TRUE(fs::exists(WithSuffix(File(), "-wal")));  // the commits are still in the log, not yet in the file

    auto store = OpenFile();
    EXPECT_FALSE(store->HasKey("before"));
    EXPECT_EQ(store->GetInt("committed"), 11);
    EXPECT_EQ(store->GetFloat("second"), 2.5f);
    EXPECT_EQ(store->GetString("changedLater"), "committed value");
    EXPECT_FALSE(store->HasKey("uncommitted"));
}

TEST_F(PrefStoreTest, DeleteAndDeleteAllPersist) {
    {
        auto store = OpenFile();
        for (const char* key : {"a", "b", "c"}) store->SetInt(key, 1);
        store->Commit();
        store->DeleteKey("b");
    }
    {
        auto store = OpenFile();
        EXPECT_TRUE(store->HasKey("a"));
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_TRUE(store->HasKey("c"));
        // Writes after DeleteAll in the same commit survive it.
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("a"));
        store->SetString("c", "after");
        store->SetInt("d", 4);
        store->DeleteKey("d");
    }
    auto store = OpenFile();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("d"));
    EXPECT_EQ(store->GetString("c"), "after");
}

// ---- kinds ----

TEST_F(PrefStoreTest, GetterOfAnotherKindGivesTheDefault) {
    auto store = PrefStore::Open({.inMemory = true});
    store->SetInt("i", 5);
    store->SetFloat("f", 1.5f);
    store->SetString("s", "7");
    EXPECT_EQ(store->GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetString("f", "d"), "d");
    EXPECT_EQ(store->GetInt("s", -1), -1);
    EXPECT_EQ(store->GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetFloat("missing"), 0.0f);
    EXPECT_EQ(store->GetString("missing"), "");
    for (const char* key : {"i", "f", "s"}) EXPECT_TRUE(store->HasKey(key)) << key;
}

TEST_F(PrefStoreTest, SetterOfAnotherKindReplacesTheEntry) {
    {
        auto store = OpenFile();
        store->SetInt("k", 1);
        store->Commit();
        store->SetString("k", "text");
        EXPECT_EQ(store->GetInt("k", -1), -1);
    }
    auto store = OpenFile();
    EXPECT_EQ(store->GetString("k"), "text");
    EXPECT_EQ(store->GetInt("k", -1), -1);
}

// ---- pending changes ----

TEST_F(PrefStoreTest, OnlyRealChangesArePending) {
    auto store = OpenFile();
    EXPECT_FALSE(store->HasPendingChanges());
    store->SetFloat("f", 0.0f);
    store->SetFloat("nan", std::bit_cast<float>(0x7fc00001u));
    EXPECT_TRUE(store->HasPendingChanges());
    store->Commit();
    EXPECT_FALSE(store->HasPendingChanges());

    store->SetFloat("nan", std::bit_cast<float>(0x7fc00001u));  // same bits
    store->DeleteKey("missing");
    EXPECT_FALSE(store->HasPendingChanges());
    store->SetFloat("f", -0.0f);  // equal as a number, not as bits
    EXPECT_TRUE(store->HasPendingChanges());
    store->Commit();
    store->SetFloat("nan", std::bit_cast<float>(0x7fc00002u));  // another payload
    EXPECT_TRUE(store->HasPendingChanges());
    store->Commit();
    store->DeleteAll();
    EXPECT_TRUE(store->HasPendingChanges());
    store->Commit();
    store->DeleteAll();  // already empty
    EXPECT_FALSE(store->HasPendingChanges());
}

TEST_F(PrefStoreTest, OversizedEntryIsRefusedAndChangesNothing) {
    auto store = OpenFile();
    store->SetString("k", "old");
    store->Commit();
    EXPECT_THROW(store->SetString("k", std::string(PrefStore::kMaxEntryBytes, 'x')), InvalidArgument);
    EXPECT_EQ(store->GetString("k"), "old");
    EXPECT_FALSE(store->HasPendingChanges());
    // The largest allowed entry is written and read back whole.
    std::string largest(PrefStore::kMaxEntryBytes - 1, 'y');
    store->SetString("k", largest);
    store.reset();
    EXPECT_EQ(OpenFile()->GetString("k"), largest);
}

// ---- failures ----

TEST_F(PrefStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    auto validStore = [&] {
        auto store = OpenFile();
        for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
    };
    struct Case {
        const char* name;
        std::function<void()> damage;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"garbage bytes", [&] { WriteBytes(File(), "not a database, just text\n"s + std::string(5000, 'z')); },
         "file is not a database"},
        {"truncated header",
         [&] {
             validStore();
             fs::resize_file(File(), 50);
         },
         "database disk image is malformed"},
        {"overwritten table page",
         [&] {
             validStore();
             OverwriteBytes(File(), 4096, std::string(4096, '\xee'));
         },
         "integrity check: *** in database main *** "},
        {"overwritten pages and the log of a crash",
         [&] {
             validStore();
             RunAndKill([](PrefStore& store) {
                 store.SetInt("crash", 1);
                 store.Commit();
             });
             OverwriteBytes(File(), 4096, std::string(fs::file_size(File()) - 4096, '\xee'));
         },
         "integrity check: *** in database main *** "},
        {"another program's database", [&] { RunSql(File(), "CREATE TABLE scores(name TEXT, points INTEGER)"); },
         "not a preference file of this version (application id 0, version 0)"},
        {"a later version",
         [&] {
             validStore();
             RunSql(File(), "PRAGMA user_version = 2");
         },
         "not a preference file of this version (application id 1330796112, version 2)"},
        {"our header, other table",
         [&] { RunSql(File(), "PRAGMA application_id = 1330796112; PRAGMA user_version = 1; CREATE TABLE t(x)"); },
         "wrong layout: no such table: prefs"},
        {"unknown entry kind",
         [&] {
             validStore();
             RunSql(File(), "INSERT INTO prefs VALUES (x'6b', 7, 1)");
         },
         "an entry of unknown kind 7"},
        {"float out of range",
         [&] {
             validStore();
             RunSql(File(), "INSERT INTO prefs VALUES (x'6b', 1, 4294967296)");
         },
         "an entry of kind 1 with a value it cannot hold"},
        {"text key",
         [&] {
             validStore();
             RunSql(File(), "INSERT INTO prefs VALUES ('k', 0, 1)");
         },
         "an entry of unknown layout"},
    };
    const std::regex asideName(R"(prefs\.sqlite\.damaged-\d{8}T\d{6}Z)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.damage();
        std::string damagedBytes = ReadBytes(File());
        ASSERT_FALSE(damagedBytes.empty());
        std::optional<std::string> logBytes;
        if (fs::exists(WithSuffix(File(), "-wal"))) logBytes = ReadBytes(WithSuffix(File(), "-wal"));
        log_.Clear();

        auto store = OpenFile();
        EXPECT_FALSE(store->HasKey("key0"));
        auto names = Listing();
        auto aside = std::find_if(names.begin(), names.end(),
                                  [&](const fs::path& name) { return std::regex_match(name.string(), asideName); });
        ASSERT_NE(aside, names.end()) << ::testing::PrintToString(names);
        fs::path asidePath = dir_ / *aside;
        EXPECT_TRUE(ReadBytes(asidePath) == damagedBytes);  // kept as it was, for whoever wants to rescue it
        if (logBytes)                                       // the crash's log went with it, not into the new file
            EXPECT_TRUE(ReadBytes(WithSuffix(asidePath, "-wal")) == *logBytes);
        auto errors = log_.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].find("prefs: [" + File().string() + "] is damaged ("), 0u) << errors[0];
        EXPECT_THAT(errors[0], ::testing::HasSubstr(c.reason));
        EXPECT_THAT(errors[0], ::testing::EndsWith("); moved it aside to [" + asidePath.string() +
                                                   "] and starting with no preferences"));
        log_.Clear();

        store->SetInt("fresh", 3);
        store.reset();
        EXPECT_EQ(OpenFile()->GetInt("fresh"), 3);
        EXPECT_THAT(log_.Texts(LogLevel::Error), ::testing::IsEmpty());
    }
}

TEST_F(PrefStoreTest, UnusableLocationFallsBackToMemory) {
    WriteBytes(dir_ / "plainFile", "x");
    fs::create_directories(dir_ / "aDirectory");
    for (fs::path file : {dir_ / "plainFile" / "prefs.sqlite", dir_ / "aDirectory"}) {
        SCOPED_TRACE(file.string());
        auto before = Listing();
        {
            auto store = PrefStore::Open({.file = file});
            auto errors = log_.Texts(LogLevel::Error);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].find("prefs: cannot use [" + file.string() + "] ("), 0u) << errors[0];
            EXPECT_THAT(errors[0], ::testing::EndsWith("); keeping preferences in memory only, nothing will be saved"));
            log_.Clear();
            store->SetInt("k", 4);
            EXPECT_EQ(store->GetInt("k"), 4);
            store->Commit();
            EXPECT_FALSE(store->HasPendingChanges());
        }
        EXPECT_EQ(Listing(), before);  // nothing moved aside, nothing created
        EXPECT_TRUE(fs::is_empty(dir_ / "aDirectory"));
    }
}

TEST_F(PrefStoreTest, InMemoryStoreNeverCreatesAFile) {
    fs::path file = dir_ / "sub" / "prefs.sqlite";
    {
        auto store = PrefStore::Open({.file = file, .inMemory = true});
        store->SetString("s", "v");
        store->Commit();
        EXPECT_EQ(store->GetString("s"), "v");
        store->SetInt("pending", 1);
    }
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(PrefStoreTest, FailedCommitKeepsChangesPendingAndRetries) {
    auto store = OpenFile();
    store->SetInt("k", 1);
    store->Commit();

    // Another connection holds the write lock, as a second running copy of the game could.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("k", 2);
    store->SetString("s", "new");
    store->Commit();
    store->Commit();
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(store->GetInt("k"), 2);
    auto errors = log_.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);  // once for the whole run of failures
    EXPECT_EQ(errors[0], "prefs: cannot commit 2 changes to [" + File().string() +
                             "] (begin: database is locked); keeping them pending to retry");
    log_.Clear();

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    store->Commit();
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "prefs: committing to [" + File().string() + "] works again"));

    // What the retry wrote is in the file, read without the store's memory.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &reader), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(reader, "SELECT value FROM prefs WHERE key = x'6b'", -1, &query, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(query, 0), 2);
    sqlite3_finalize(query);
    sqlite3_close(reader);
}

// ---- location ----

TEST(PrefStoreDefaultFile, FollowsTheDataDirectoryRules) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path dataDir;
        fs::path expected;
    };
    const std::vector<Case> cases = {
        {"/xdg/data", "/home/p", {}, "/xdg/data/orvane/prefs.sqlite"},
        {nullptr, "/home/p", {}, "/home/p/.local/share/orvane/prefs.sqlite"},
        {"", "/home/p", {}, "/home/p/.local/share/orvane/prefs.sqlite"},
        {"relative/data", "/home/p", {}, "/home/p/.local/share/orvane/prefs.sqlite"},
        {"/xdg/data", "/home/p", "/flag/dir", "/flag/dir/prefs.sqlite"},
    };
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    auto set = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    for (const Case& c : cases) {
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        EXPECT_EQ(PrefStore::DefaultFile(c.dataDir), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    set("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
    set("HOME", home ? home->c_str() : nullptr);
}

}  // namespace
}  // namespace engine
