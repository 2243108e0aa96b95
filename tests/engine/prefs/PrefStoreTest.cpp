#include "engine/prefs/PrefStore.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A store file whose schema record is cut into (found by fuzzing): SQLite reads it as "out of memory" although the
// memory is there.
constexpr std::string_view kSchemaReadAsOutOfMemoryHex =
    "53514c69746520666f726d6174203300020001010040202000000004000000020000000000000000000000010000000400000000"
    "000000000000000100000001000000004f525650000000000000000000000000000000000000000000000004002e63010d000000"
    "01018100018100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "00000000000000000000000000000000000000000000000000000000000000000000656673707265667302435245415445205441"
    "424c45207072656673286b657920424c4f42205052494d415259204b4559204e4f54204e554c4c2c206b696e6420494e54454745"
    "52204e4f54204e554c4c2c2076616c7565204e4f54204e554cffffffffffffffffffffffffffffffff6b657920424c4f42205052"
    "494d415259204b4559204e4f54204e554c4c2c206b696e6420494e5445474552204e4f54204e554c4c2c2076616c7565204e4f54"
    "204e554cffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff5749440a0000000401c10001e301000000"
    "000000000000000000000000000000000000000000000000000000000000000000000f041a01126e756c006b6579026100621104"
    "1e0112537472696e674b657902e78e8410041c0904466c6f61744b65793fc000000b04180801496e744b65792a";

std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += char(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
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

// Commits go to the log without a sync; the store's checkpoint connection syncs as NORMAL asks (the log before it
// is copied, the file after), which keeps the file consistent through a power cut.
TEST_F(PrefStoreTest, TheFileIsWrittenThroughAWriteAheadLogAndOnlyCheckpointsSync) {
    ConnectionSpy spy;
    auto store = OpenFile();
    ASSERT_EQ(ConnectionSpy::Opened().size(), 2u);
    sqlite3* db = ConnectionSpy::Opened().front();
    EXPECT_EQ(Pragma(db, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(Pragma(db, "PRAGMA synchronous"), "0") << "OFF: the commits";
    // Asked before any commit, while its thread has nothing to do.
    EXPECT_EQ(Pragma(ConnectionSpy::Opened().back(), "PRAGMA synchronous"), "1") << "NORMAL: the checkpoints";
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

// A commit's writes to the log are handed to the system in large pieces; however a commit is shaped, all of it is
// there when Commit returns. The shapes: one page; some pages; more than one piece; more pages than the page cache
// holds, so that SQLite writes some of them to the log early and then writes pages there again in place, which ends
// the commit with the headers of the log written again. Each commit replaces every entry of the one before.
TEST_F(PrefStoreTest, AKillRightAfterACommitOfAnySizeKeepsAllOfIt) {
    struct Case {
        int entries;
        std::size_t bytes;
    };
    for (Case c : {Case{1, 4}, Case{40, 100}, Case{400, 1000}, Case{6000, 1000}}) {
        SCOPED_TRACE(c.entries);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            auto store = OpenFile();
            for (int i = 0; i < c.entries; ++i) store->SetString("k." + std::to_string(i), "old");
        }
        RunAndKill([c](PrefStore& store) {
            for (int i = 0; i < c.entries; ++i)
                store.SetString("k." + std::to_string(i), std::string(c.bytes, char('a' + i % 26)));
            store.Commit();
        });
        auto store = OpenFile();
        for (int i = 0; i < c.entries; ++i)
            ASSERT_TRUE(store->GetString("k." + std::to_string(i)) == std::string(c.bytes, char('a' + i % 26)))
                << "entry " << i << " holds [" << store->GetString("k." + std::to_string(i)).substr(0, 8) << "]";
    }
}

// ---- kills in the middle of the work ----

// A child process that opens the store and commits frames, each of which sets "frame" and every entry "e.<n>" to the
// frame's number; after each commit it writes the number to a pipe, and whether the commit wrote it or left it
// pending for the next. The parent learns which frames were committed from the pipe, kills the child (or the child
// is killed from inside a checkpoint) and checks the file.
class CommitStream {
public:
    static constexpr int kEntries = 200;
    static constexpr int kMaxFrames = 30000;

    // before: runs in the child before the store opens; armed: once the first frame is committed and reported, so that
    // a fault armed there (the checkpoint thread may already be copying) never comes before a committed frame.
    explicit CommitStream(const fs::path& file, std::function<void()> before = {}, std::function<void()> armed = {}) {
        int fds[2];
        if (pipe(fds) != 0) std::abort();
        child_ = fork();
        if (child_ == -1) std::abort();
        if (child_ == 0) {
            close(fds[0]);
            if (before) before();
            auto store = PrefStore::Open({.file = file, .checkpointPages = 8});
            for (int32_t frame = 1; frame <= kMaxFrames; ++frame) {
                for (int i = 0; i < kEntries; ++i) store->SetInt("e." + std::to_string(i), frame);
                store->SetInt("frame", frame);
                store->Commit();
                const Report report{frame, !store->HasPendingChanges()};
                if (write(fds[1], &report, sizeof report) != sizeof report) _exit(2);
                if (frame == 1 && armed) armed();
            }
            _exit(3);  // never killed
        }
        close(fds[1]);
        read_ = fds[0];
    }
    ~CommitStream() {
        if (read_ >= 0) close(read_);
    }
    // Blocks until the child has committed frames frames (or has ended); false when it ended first.
    bool WaitFor(int32_t frames) {
        while (committed_ < frames)
            if (!ReadOne()) return false;
        return true;
    }
    void Kill() { kill(child_, SIGKILL); }
    // Reads what is left, waits for the child; its status.
    int Finish() {
        while (ReadOne()) {}
        int status = 0;
        waitpid(child_, &status, 0);
        return status;
    }
    int32_t LastCommitted() const { return committed_; }
    int32_t LastTried() const { return tried_; }

private:
    struct Report {
        int32_t frame;
        bool committed;
    };
    bool ReadOne() {
        Report report{};
        if (read(read_, &report, sizeof report) != sizeof report) return false;
        tried_ = report.frame;
        if (report.committed) committed_ = report.frame;
        return true;
    }

    pid_t child_ = -1;
    int read_ = -1;
    int32_t committed_ = 0;
    int32_t tried_ = 0;
};

// Every committed frame is in the file, and frames are whole: every entry holds the number of one frame.
void ExpectWholeFrames(PrefStore& store, const CommitStream& stream) {
    int32_t frame = store.GetInt("frame", -1);
    EXPECT_GE(frame, stream.LastCommitted());
    EXPECT_LE(frame, stream.LastTried() + 1);  // the frame in flight may have reached the log before the kill
    for (int i = 0; i < CommitStream::kEntries; ++i)
        ASSERT_EQ(store.GetInt("e." + std::to_string(i), -1), frame) << "entry " << i;
}

TEST_F(PrefStoreTest, AKillDuringAStreamOfCommitsKeepsEveryCommittedFrame) {
    // Killed after so many reported frames; checkpoints run all the while (every 8 pages of log).
    for (int32_t after : {1, 7, 60, 400}) {
        SCOPED_TRACE(after);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        CommitStream stream(File());
        ASSERT_TRUE(stream.WaitFor(after));
        stream.Kill();
        int status = stream.Finish();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        auto store = OpenFile();
        ExpectWholeFrames(*store, stream);
    }
}

// A VFS over the default one that kills the process at a chosen write to a main database file once armed (in
// write-ahead-log mode only checkpoints write there, so the kill lands inside one, with part of the log copied), that
// can make every sync as slow as that of slow storage, and can fail every write to a log.
namespace faultvfs {

std::atomic<bool> armed{false};
std::atomic<int> writesLeft{0};
std::atomic<int> syncMilliseconds{0};
std::atomic<bool> failLogWrites{false};
sqlite3_vfs* real = nullptr;
sqlite3_io_methods methods{};

struct File {
    sqlite3_file base;
    bool mainDb;
    bool log;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (Of(f)->mainDb && armed && writesLeft.fetch_sub(1) <= 1) raise(SIGKILL);
    if (Of(f)->log && failLogWrites) return SQLITE_IOERR_WRITE;
    return Of(f)->Real()->pMethods->xWrite(Of(f)->Real(), data, amount, offset);
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = Of(f);
    file->base.pMethods = nullptr;
    file->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    file->log = (flags & SQLITE_OPEN_WAL) != 0;
    int code = real->xOpen(real, name, file->Real(), flags, outFlags);
    if (code != SQLITE_OK || file->Real()->pMethods == nullptr) return code;
    if (methods.iVersion == 0) {
        // Forwards every call to the real file, writes through Write.
        const sqlite3_io_methods& r = *file->Real()->pMethods;
        methods.iVersion = r.iVersion;
        methods.xClose = [](sqlite3_file* g) { return Of(g)->Real()->pMethods->xClose(Of(g)->Real()); };
        methods.xRead = [](sqlite3_file* g, void* d, int n, sqlite3_int64 o) {
            return Of(g)->Real()->pMethods->xRead(Of(g)->Real(), d, n, o);
        };
        methods.xWrite = Write;
        methods.xTruncate = [](sqlite3_file* g, sqlite3_int64 n) {
            return Of(g)->Real()->pMethods->xTruncate(Of(g)->Real(), n);
        };
        methods.xSync = [](sqlite3_file* g, int flags) {
            std::this_thread::sleep_for(std::chrono::milliseconds(syncMilliseconds.load()));
            return Of(g)->Real()->pMethods->xSync(Of(g)->Real(), flags);
        };
        methods.xFileSize = [](sqlite3_file* g, sqlite3_int64* n) {
            return Of(g)->Real()->pMethods->xFileSize(Of(g)->Real(), n);
        };
        methods.xLock = [](sqlite3_file* g, int l) { return Of(g)->Real()->pMethods->xLock(Of(g)->Real(), l); };
        methods.xUnlock = [](sqlite3_file* g, int l) { return Of(g)->Real()->pMethods->xUnlock(Of(g)->Real(), l); };
        methods.xCheckReservedLock = [](sqlite3_file* g, int* out) {
            return Of(g)->Real()->pMethods->xCheckReservedLock(Of(g)->Real(), out);
        };
        methods.xFileControl = [](sqlite3_file* g, int op, void* arg) {
            return Of(g)->Real()->pMethods->xFileControl(Of(g)->Real(), op, arg);
        };
        methods.xSectorSize = [](sqlite3_file* g) { return Of(g)->Real()->pMethods->xSectorSize(Of(g)->Real()); };
        methods.xDeviceCharacteristics = [](sqlite3_file* g) {
            return Of(g)->Real()->pMethods->xDeviceCharacteristics(Of(g)->Real());
        };
        methods.xShmMap = [](sqlite3_file* g, int region, int size, int extend, void volatile** out) {
            return Of(g)->Real()->pMethods->xShmMap(Of(g)->Real(), region, size, extend, out);
        };
        methods.xShmLock = [](sqlite3_file* g, int offset, int n, int flags) {
            return Of(g)->Real()->pMethods->xShmLock(Of(g)->Real(), offset, n, flags);
        };
        methods.xShmBarrier = [](sqlite3_file* g) { Of(g)->Real()->pMethods->xShmBarrier(Of(g)->Real()); };
        methods.xShmUnmap = [](sqlite3_file* g, int remove) {
            return Of(g)->Real()->pMethods->xShmUnmap(Of(g)->Real(), remove);
        };
        methods.xFetch = [](sqlite3_file* g, sqlite3_int64 o, int n, void** out) {
            return Of(g)->Real()->pMethods->xFetch(Of(g)->Real(), o, n, out);
        };
        methods.xUnfetch = [](sqlite3_file* g, sqlite3_int64 o, void* p) {
            return Of(g)->Real()->pMethods->xUnfetch(Of(g)->Real(), o, p);
        };
    }
    file->base.pMethods = &methods;
    return SQLITE_OK;
}

sqlite3_vfs vfs;

// Makes it the default VFS of this process (the child's, unless Uninstall follows).
void Install(int killAtWrite) {
    real = sqlite3_vfs_find(nullptr);
    vfs = *real;
    vfs.zName = "orvane-fault";
    vfs.szOsFile = int(sizeof(File)) + real->szOsFile;
    vfs.xOpen = Open;
    writesLeft = killAtWrite;
    sqlite3_vfs_register(&vfs, 1);
}

void Uninstall() {
    sqlite3_vfs_unregister(&vfs);
    sqlite3_vfs_register(real, 1);
    syncMilliseconds = 0;
    failLogWrites = false;
}

}  // namespace faultvfs

TEST_F(PrefStoreTest, AKillInTheMiddleOfACheckpointKeepsEveryCommittedFrame) {
    // Killed at the first, an early and a late page write of the checkpoints (counted over all of them).
    for (int killAt : {1, 3, 40}) {
        SCOPED_TRACE(killAt);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        CommitStream stream(File(), [killAt] { faultvfs::Install(killAt); }, [] { faultvfs::armed = true; });
        int status = stream.Finish();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "status " << status << ": no checkpoint reached the write";
        ASSERT_GT(stream.LastCommitted(), 0);
        auto store = OpenFile();
        ExpectWholeFrames(*store, stream);
    }
}

// Under commits that come back to back a checkpoint never copies the whole log while the log grows, and a log is only
// started over once all of it is in the file: the store makes room for that, and the log's file stops growing. Slow
// syncs (as on slow storage) leave no chance of a checkpoint catching up by luck.
TEST_F(PrefStoreTest, AStreamOfCommitsWithoutPausesStillLetsTheLogStartOver) {
    faultvfs::Install(std::numeric_limits<int>::max());
    faultvfs::syncMilliseconds = 15;
    struct Restore {
        ~Restore() { faultvfs::Uninstall(); }
    } restore;
    // Bumped in the log's header each time the log starts over from its beginning.
    auto restarts = [this] {
        std::ifstream in(WithSuffix(File(), "-wal"), std::ios::binary);
        unsigned char header[16] = {};
        in.read(reinterpret_cast<char*>(header), sizeof header);
        return uint32_t(header[12]) << 24 | uint32_t(header[13]) << 16 | uint32_t(header[14]) << 8 | header[15];
    };
    auto store = PrefStore::Open({.file = File(), .checkpointPages = 8});
    std::vector<std::string> keys;
    for (int i = 0; i < 300; ++i) keys.push_back("stream.entry." + std::to_string(i * 7919 % 300));
    store->SetInt("warm", 1);
    store->Commit();
    const uint32_t first = restarts();
    int32_t frame = 0, deferred = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (restarts() < first + 3 && std::chrono::steady_clock::now() < deadline) {
        ++frame;
        for (const std::string& key : keys) store->SetInt(key, frame);
        store->Commit();
        if (store->HasPendingChanges()) ++deferred;
    }
    EXPECT_GE(restarts(), first + 3) << frame << " frames, " << deferred << " left pending for the next";
    EXPECT_LT(deferred, frame) << "commits go on writing while a checkpoint copies";
    store.reset();
    auto reopened = OpenFile();
    for (const std::string& key : keys) ASSERT_EQ(reopened->GetInt(key), frame) << key;
}

// A failed write to the log fails its commit, which keeps its changes for the next commit, and nothing of it shows.
// The log is handed to the system in large pieces, so the failure comes back from a later write than the one of the
// bytes that failed: from the last write of a small commit, from a piece in the middle of a large one.
TEST_F(PrefStoreTest, AFailedWriteToTheLogFailsItsCommitAndTheNextCommitWritesItAll) {
    faultvfs::Install(std::numeric_limits<int>::max());
    struct Restore {
        ~Restore() { faultvfs::Uninstall(); }
    } restore;
    for (int entries : {1, 300}) {
        SCOPED_TRACE(entries);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        auto store = OpenFile();
        auto setAll = [&](int32_t value) {
            for (int i = 0; i < entries; ++i) store->SetInt("k." + std::to_string(i), value);
        };
        setAll(1);
        store->Commit();
        faultvfs::failLogWrites = true;
        setAll(2);
        store->Commit();
        EXPECT_TRUE(store->HasPendingChanges());
        EXPECT_EQ(store->GetInt("k.0"), 2);
        auto errors = log_.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], ::testing::HasSubstr("cannot commit " + std::to_string(entries) + " changes"));
        log_.Clear();
        {
            auto reader = OpenFile();  // another store on the same file: the first commit, whole
            for (int i = 0; i < entries; ++i) ASSERT_EQ(reader->GetInt("k." + std::to_string(i)), 1) << i;
        }
        faultvfs::failLogWrites = false;
        store->Commit();
        EXPECT_FALSE(store->HasPendingChanges());
        store.reset();
        auto reopened = OpenFile();
        for (int i = 0; i < entries; ++i) ASSERT_EQ(reopened->GetInt("k." + std::to_string(i)), 2) << i;
    }
}

// A power cut takes at most the last moments: a commit reaches the file itself, synced, about a second later even
// when the log stays far below checkpointPages.
TEST_F(PrefStoreTest, AQuietCommitIsFoldedIntoTheFileWithinMoments) {
    auto store = OpenFile();
    store->SetString("marker", "a value to look for in the file itself");
    store->Commit();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool inFile = false;
    while (!inFile && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        inFile = ReadBytes(File()).find("a value to look for in the file itself") != std::string::npos;
    }
    EXPECT_TRUE(inFile);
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
        {"header with an unknown schema format",
         [&] {
             validStore();
             OverwriteBytes(File(), 44, "\x00\x00\x00\x3d"s);
         },
         "unsupported file format"},
        {"header with an unknown write version",
         [&] {
             validStore();
             OverwriteBytes(File(), 18, "\x81"s);
         },
         "its header allows reading only"},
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
        {"schema record read as out of memory", [&] { WriteBytes(File(), FromHex(kSchemaReadAsOutOfMemoryHex)); },
         "out of memory"},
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
