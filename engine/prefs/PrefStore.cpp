#include "engine/prefs/PrefStore.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/base/UserDataDirectory.h"
#include "engine/prefs/GatheringLogVfs.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

// ==== Sections ====
// Schema and SQL helpers
// Opening
// Entries
// Saving

namespace engine {

// ==== Schema and SQL helpers ====

namespace {

// The file's header names it as ours and fixes the layout, so a foreign or future file is never read as ours.
constexpr int32_t kApplicationId = 0x4F525650;  // "ORVP"
constexpr int kSchemaVersion = 1;
// WITHOUT ROWID: the key is the B-tree key, one lookup per write. Keys and strings are blobs so that any byte,
// NUL included, survives and comparisons are plain byte comparisons. Float values hold their 32-bit pattern as an
// integer (a REAL would be a double and would not keep NaN payloads).
std::string CreateSchemaSql() {
    return fmt::format(
        "BEGIN;"
        "CREATE TABLE prefs(key BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID;"
        "PRAGMA application_id = {};"
        "PRAGMA user_version = {};"
        "COMMIT;",
        kApplicationId, kSchemaVersion);
}

// A failure while opening; the file is moved aside only when it is damaged, never for a failure of the machine.
struct OpenError {
    bool damaged;
    std::string reason;
};

// What the file holds, as opposed to a failure of the machine (input/output, permissions, a full disk, a lock), which
// has codes of its own. A plain error while the file is opened and checked comes from its content too: a header
// with a schema format SQLite does not know, a schema naming what SQLite lacks. Left in place, such a file would
// keep every later run from saving anything.
// SQLite answers some damaged files (a schema or record whose sizes make no sense) with "out of memory". A new
// database in memory that can take a megabyte shows that the memory is there, so the file is at fault; when even
// that fails the memory is short, and the file, perhaps sound, is left where it is.
bool MemoryAnswers() {
    sqlite3* probe = nullptr;
    bool answers =
        sqlite3_open_v2(":memory:", &probe, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
        sqlite3_exec(probe, "CREATE TABLE t(v); INSERT INTO t VALUES(zeroblob(1048576));", nullptr, nullptr, nullptr) ==
            SQLITE_OK;
    sqlite3_close(probe);
    return answers;
}

bool IsDamage(int code) {
    int primary = code & 0xff;
    if (primary == SQLITE_NOMEM) return MemoryAnswers();
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

std::string ErrorText(sqlite3* db, int code) {
    if (db && sqlite3_errcode(db) == code) return sqlite3_errmsg(db);
    return sqlite3_errstr(code);
}

void Check(sqlite3* db, int code, std::string_view what) {
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return;
    throw OpenError{IsDamage(code), fmt::format("{}: {}", what, ErrorText(db, code))};
}

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(statement);
        Check(db, code, sql);
    }
    return statement;
}

// One row, one integer: the header pragmas.
int64_t QueryInt(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = Prepare(db, sql);
    int code = sqlite3_step(statement);
    int64_t value = code == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
    sqlite3_finalize(statement);
    Check(db, code, sql);
    return value;
}

std::string QueryText(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = Prepare(db, sql);
    int code = sqlite3_step(statement);
    std::string value;
    if (code == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (text) value = text;
    }
    sqlite3_finalize(statement);
    Check(db, code, sql);
    return value;
}

void Execute(sqlite3* db, const char* sql) { Check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr), sql); }

std::string ColumnBytes(sqlite3_stmt* statement, int column) {
    auto data = static_cast<const char*>(sqlite3_column_blob(statement, column));
    int size = sqlite3_column_bytes(statement, column);
    return size > 0 ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

void BindBytes(sqlite3_stmt* statement, int index, std::string_view bytes) {
    // data() of an empty view may be null, which would bind NULL instead of an empty blob.
    static const char empty = 0;
    sqlite3_bind_blob64(statement, index, bytes.empty() ? &empty : bytes.data(), bytes.size(), SQLITE_STATIC);
}

// UTC, to the second, without characters that file systems refuse.
std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::size_t length = std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(text, length);
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

}  // namespace

void PrefStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

// ==== Checkpoints ====

// The thread that folds the write-ahead log into the file, on a connection of its own, so that no frame waits for
// the disk: when the log has grown past the store's checkpointPages, and otherwise kSyncSeconds after a commit, which
// bounds what a power cut can take. A checkpoint holds the commit turn, and a commit that finds it taken leaves its
// changes pending for the next one (a frame or two later) instead of waiting:
// - the log is started again from its beginning only by the first commit after a checkpoint that copied all of it,
//   which commits appending while it copies would never let happen under a steady stream of them: the log would
//   grow without end, and every commit would pay for new file space;
// - a commit that writes while a checkpoint syncs can stall on the file system's journal for as long as the sync.
class PrefStore::Checkpointer {
public:
    static constexpr std::chrono::milliseconds kSyncSeconds{1000};

    explicit Checkpointer(sqlite3* db) : db_(db), thread_([this] { Run(); }) {}
    ~Checkpointer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
        sqlite3_close_v2(db_);
    }
    // Main thread, after every commit; logs what the thread met since the last call (the log is the main thread's).
    void Committed() {
        committed_.store(true, std::memory_order_relaxed);
        if (!news_.load(std::memory_order_acquire)) return;
        std::string failure;
        {
            std::lock_guard lock(mutex_);
            failure.swap(failure_);
            news_.store(false, std::memory_order_relaxed);
        }
        if (!failure.empty())
            Log::Warning("prefs: a checkpoint of the write-ahead log failed ({}); the log grows until one works",
                         failure);
    }
    // Main thread, around each commit: empty while the thread checkpoints, and the commit waits for the next.
    std::unique_lock<std::mutex> TryCommitTurn() {
        if (holdCommits_.load(std::memory_order_acquire)) return {};
        return std::unique_lock(commitTurn_, std::try_to_lock);
    }
    // Main thread, after a commit that left the log past the store's checkpointPages.
    void LogGrew() {
        {
            std::lock_guard lock(mutex_);
            if (wanted_) return;
            wanted_ = true;
        }
        wake_.notify_one();
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait_for(lock, kSyncSeconds, [this] { return wanted_ || stop_; });
            if (stop_) return;
            const bool due = wanted_ || committed_.exchange(false, std::memory_order_relaxed);
            wanted_ = false;
            if (!due) continue;
            lock.unlock();
            int logPages = 0, copied = 0;
            // Asked for first, so that back-to-back commits cannot keep taking the turn before this thread wakes.
            holdCommits_.store(true, std::memory_order_release);
            int code = SQLITE_OK;
            {
                std::lock_guard turn(commitTurn_);
                code = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied);
            }
            holdCommits_.store(false, std::memory_order_release);
            // A failed checkpoint leaves the log as it was: the next one copies it, and nothing is lost meanwhile.
            // Told once per run of failures.
            const bool failed = code != SQLITE_OK && code != SQLITE_BUSY;
            std::string reason = failed && !failing_ ? ErrorText(db_, code) : std::string();
            failing_ = failed;
            lock.lock();
            if (!reason.empty()) {
                failure_ = std::move(reason);
                news_.store(true, std::memory_order_release);
            }
        }
    }

    sqlite3* db_;
    std::mutex commitTurn_;                 // held by each commit, and by the thread while it checkpoints
    std::atomic<bool> holdCommits_{false};  // the thread wants commitTurn_ or holds it
    std::mutex mutex_;
    std::condition_variable wake_;
    bool wanted_ = false;
    bool stop_ = false;
    std::atomic<bool> committed_{false};  // a commit since the last checkpoint began
    std::atomic<bool> news_{false};       // failure_ holds something to log
    std::string failure_;                 // under mutex_
    bool failing_ = false;                // thread only
    std::thread thread_;                  // last: started once the rest is set
};

bool PrefStore::StartCheckpointer(const std::filesystem::path& file) {
    if (sqlite3_threadsafe() == 0) {
        Log::Warning("prefs: SQLite is built without threads; commits fold the log into [{}] themselves",
                     file.string());
        return false;
    }
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // NOTE: the checkpoint connection syncs as NORMAL asks (the log before it is copied, the file after), which is
    // what keeps the file consistent through a power cut; the main connection, which never checkpoints, syncs
    // nothing.
    if (code == SQLITE_OK)
        code = sqlite3_exec(db, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        Log::Warning("prefs: no checkpoint thread for [{}] ({}); commits fold the log in themselves", file.string(),
                     ErrorText(db, code));
        sqlite3_close_v2(db);
        return false;
    }
    try {
        checkpointer_ = std::make_unique<Checkpointer>(db);
    } catch (const std::system_error& e) {
        Log::Warning("prefs: no checkpoint thread for [{}] ({}); commits fold the log in themselves", file.string(),
                     e.what());
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_wal_hook(
        db_.get(),
        [](void* self, sqlite3*, const char*, int logPages) {
            auto* store = static_cast<PrefStore*>(self);
            store->checkpointer_->Committed();
            if (logPages >= store->checkpointPages_) store->checkpointer_->LogGrew();
            return SQLITE_OK;
        },
        this);
    Execute(db_.get(), "PRAGMA synchronous=OFF");
    return true;
}

void PrefStore::StatementCloser::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

// ==== Opening ====

std::filesystem::path PrefStore::DefaultFile(const std::filesystem::path& dataDir) {
    constexpr const char* kFileName = "prefs.sqlite";
    return (dataDir.empty() ? UserDataDirectory() : dataDir) / kFileName;
}

std::unique_ptr<PrefStore> PrefStore::Open(const PrefStoreOptions& options) {
    std::unique_ptr<PrefStore> store(new PrefStore());
    if (options.inMemory) return store;
    // NOTE: by default SQLite counts the memory it holds (for sqlite3_memory_used) under a mutex of the process on
    // every allocation, some five of them for each entry a commit writes. Nothing here reads those counts. The
    // setting takes only before SQLite starts, which the first store of the process does; later calls change
    // nothing, nor does one after another part of the process started SQLite.
    static std::once_flag noMemoryCounts;
    std::call_once(noMemoryCounts, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
    store->checkpointPages_ = std::max(1, options.checkpointPages);
    std::filesystem::path file = options.file.empty() ? DefaultFile() : options.file;

    bool damaged = false;
    std::string reason;
    if (store->TryOpen(file, damaged, reason)) return store;
    if (damaged) {
        std::filesystem::path aside;
        std::string moveFailure;
        if (store->MoveAside(file, aside, moveFailure)) {
            Log::Error("prefs: [{}] is damaged ({}); moved it aside to [{}] and starting with no preferences",
                       file.string(), reason, aside.string());
            if (store->TryOpen(file, damaged, reason)) return store;
        } else {
            reason = fmt::format("damaged ({}) and {}", reason, moveFailure);
        }
    }
    Log::Error("prefs: cannot use [{}] ({}); keeping preferences in memory only, nothing will be saved", file.string(),
               reason);
    return store;
}

bool PrefStore::TryOpen(const std::filesystem::path& file, bool& damaged, std::string& reason) {
    CloseDatabase();
    entries_.clear();
    try {
        std::error_code error;
        if (file.has_parent_path()) {
            std::filesystem::create_directories(file.parent_path(), error);
            if (error)
                throw OpenError{false,
                                fmt::format("cannot create [{}]: {}", file.parent_path().string(), error.message())};
            // SQLite needs to make its journal beside the file: without this check a read-only directory shows up
            // later as "attempt to write a readonly database" from the integrity check.
            if (access(file.parent_path().c_str(), W_OK) != 0)
                throw OpenError{false, fmt::format("the data directory [{}] is read-only: {}",
                                                   file.parent_path().string(), std::strerror(errno))};
        }
        sqlite3* db = nullptr;
        // A commit's writes to the log reach the system in a few large writes rather than two a page (the bytes are
        // the same); over the default VFS as it is now, or the default itself when that layer cannot be had.
        int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   GatheringLogVfs::Over(sqlite3_vfs_find(nullptr)));
        db_.reset(db);  // a failed open still hands out a handle that must be closed
        Check(db, code, "open");
        sqlite3_extended_result_codes(db, 1);
        // Until the file has passed its checks, closing must not checkpoint a crash's log into it: a damaged file
        // is moved aside as it was found, log included.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (sqlite3_db_readonly(db, "main") == 1) throw OpenError{false, "the file is read-only"};

        // Reading the file also replays a write-ahead log left by a crash; the check then covers both.
        std::string integrity = QueryText(db, "PRAGMA integrity_check(1)");
        if (integrity != "ok") {
            std::replace(integrity.begin(), integrity.end(), '\n', ' ');  // the log keeps one line per entry
            throw OpenError{true, fmt::format("integrity check: {}", integrity)};
        }
        // A header with a write version SQLite does not know lets it read the file but never write it. This store
        // writes no such file, and one kept in place would let no later run save anything.
        if (sqlite3_db_readonly(db, "main") == 1) throw OpenError{true, "its header allows reading only"};

        int64_t applicationId = QueryInt(db, "PRAGMA application_id");
        int64_t version = QueryInt(db, "PRAGMA user_version");
        int64_t objects = QueryInt(db, "SELECT count(*) FROM sqlite_schema");
        bool fresh = objects == 0 && applicationId == 0 && version == 0;
        if (!fresh && (applicationId != kApplicationId || version != kSchemaVersion))
            throw OpenError{true, fmt::format("not a preference file of this version (application id {}, version {})",
                                              applicationId, version)};

        if (!fresh) LoadEntries();
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);  // sound: closing folds the log in

        // NOTE: synchronous=NORMAL here, OFF once the checkpoint thread runs (see StartCheckpointer). In WAL mode
        // a commit then costs no fsync; the log is synced by the checkpoints and on close. A crash of the game,
        // the failure players meet, loses nothing committed; only a power cut or a kernel crash can drop the
        // commits made since the last checkpoint, and the file stays consistent even then. FULL would put an
        // fsync into every frame that changes a preference, a stall of milliseconds that slow phone storage
        // stretches past a frame.
        std::string journal = QueryText(db, "PRAGMA journal_mode=WAL");
        if (journal != "wal")
            Log::Warning("prefs: [{}] cannot use a write-ahead log (journal mode [{}]); commits stay atomic",
                         file.string(), journal);
        Execute(db, "PRAGMA synchronous=NORMAL");
        bool wal = journal == "wal";
        if (fresh) {
            try {
                Execute(db, CreateSchemaSql().c_str());
            } catch (const OpenError&) {
                if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                throw;
            }
        }

        begin_.reset(Prepare(db, "BEGIN IMMEDIATE"));
        commit_.reset(Prepare(db, "COMMIT"));
        rollback_.reset(Prepare(db, "ROLLBACK"));
        upsert_.reset(Prepare(db,
                              "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"));
        erase_.reset(Prepare(db, "DELETE FROM prefs WHERE key = ?1"));
        eraseAll_.reset(Prepare(db, "DELETE FROM prefs"));
        if (wal) StartCheckpointer(file);
    } catch (const OpenError& error) {
        CloseDatabase();
        entries_.clear();
        damaged = error.damaged;
        reason = error.reason;
        return false;
    }
    file_ = file;
    Log::Info("prefs: opened [{}] with {} entries", file.string(), entries_.size());
    return true;
}

void PrefStore::LoadEntries() {
    sqlite3* db = db_.get();
    // The header says the file is ours, so a missing table or column is damage too.
    sqlite3_stmt* rows = nullptr;
    int code = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &rows, nullptr);
    Statement select(rows);
    if (code != SQLITE_OK) throw OpenError{true, fmt::format("wrong layout: {}", ErrorText(db, code))};
    while ((code = sqlite3_step(rows)) == SQLITE_ROW) {
        if (sqlite3_column_type(rows, 0) != SQLITE_BLOB || sqlite3_column_type(rows, 1) != SQLITE_INTEGER)
            throw OpenError{true, "an entry of unknown layout"};
        std::string key = ColumnBytes(rows, 0);
        int64_t kind = sqlite3_column_int64(rows, 1);
        int valueType = sqlite3_column_type(rows, 2);
        int64_t number = sqlite3_column_int64(rows, 2);
        Entry entry;
        if (kind == static_cast<int64_t>(Kind::Int) && valueType == SQLITE_INTEGER &&
            number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()) {
            entry.kind = Kind::Int;
            entry.bits = static_cast<uint32_t>(static_cast<int32_t>(number));
        } else if (kind == static_cast<int64_t>(Kind::Float) && valueType == SQLITE_INTEGER && number >= 0 &&
                   number <= std::numeric_limits<uint32_t>::max()) {
            entry.kind = Kind::Float;
            entry.bits = static_cast<uint32_t>(number);
        } else if (kind == static_cast<int64_t>(Kind::String) && valueType == SQLITE_BLOB) {
            entry.kind = Kind::String;
            entry.text = ColumnBytes(rows, 2);
        } else if (kind < 0 || kind > static_cast<int64_t>(Kind::String)) {
            throw OpenError{true, fmt::format("an entry of unknown kind {}", kind)};
        } else {
            throw OpenError{true, fmt::format("an entry of kind {} with a value it cannot hold", kind)};
        }
        entries_.emplace(std::move(key), std::move(entry));
    }
    Check(db, code, "reading the entries");
}

bool PrefStore::MoveAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& reason) {
    std::error_code error;
    std::string base = file.string() + ".damaged-" + UtcStamp();
    aside = base;
    for (int n = 2; std::filesystem::exists(aside, error) || std::filesystem::exists(WithSuffix(aside, "-wal"), error);
         ++n)
        aside = fmt::format("{}-{}", base, n);
    std::filesystem::rename(file, aside, error);
    if (error) {
        reason = fmt::format("cannot be moved aside to [{}]: {}", aside.string(), error.message());
        return false;
    }
    // The write-ahead log belongs to the damaged file: replayed into the new one it would bring the damage back.
    for (std::string_view sidecar : {"-wal", "-shm"}) {
        std::filesystem::path from = WithSuffix(file, sidecar);
        if (!std::filesystem::exists(from, error)) continue;
        std::filesystem::rename(from, WithSuffix(aside, sidecar), error);
        if (error) std::filesystem::remove(from, error);
        if (error) {
            reason = fmt::format("its [{}] cannot be moved or removed: {}", from.string(), error.message());
            return false;
        }
    }
    return true;
}

void PrefStore::StopCheckpointer() {
    if (!checkpointer_) return;
    checkpointer_.reset();
    // From now on commits and the close fold the log into the file themselves: with the syncs a checkpoint needs.
    sqlite3_wal_hook(db_.get(), nullptr, nullptr);
    sqlite3_exec(db_.get(), "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
}

void PrefStore::CloseDatabase() {
    StopCheckpointer();
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    upsert_.reset();
    erase_.reset();
    eraseAll_.reset();
    db_.reset();
    file_.clear();
}

PrefStore::~PrefStore() {
    StopCheckpointer();  // its thread cannot hold the last commit back
    Commit();
    if (HasPendingChanges())
        Log::Error("prefs: {} changes were never saved to [{}] and are lost", dirty_.size() + (clearAll_ ? 1 : 0),
                   file_.string());
    CloseDatabase();  // the last connection's close checkpoints the log into the file
}

// ==== Entries ====

const PrefStore::Entry* PrefStore::Find(std::string_view key, Kind kind) const {
    auto it = entries_.find(key);
    return it != entries_.end() && it->second.kind == kind ? &it->second : nullptr;
}

int32_t PrefStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const Entry* entry = Find(key, Kind::Int);
    return entry ? static_cast<int32_t>(entry->bits) : defaultValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    const Entry* entry = Find(key, Kind::Float);
    return entry ? std::bit_cast<float>(entry->bits) : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Entry* entry = Find(key, Kind::String);
    return entry ? entry->text : std::string(defaultValue);
}

bool PrefStore::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void PrefStore::SetInt(std::string_view key, int32_t value) {
    Put(key, Entry{Kind::Int, static_cast<uint32_t>(value), {}});
}

void PrefStore::SetFloat(std::string_view key, float value) {
    Put(key, Entry{Kind::Float, std::bit_cast<uint32_t>(value), {}});
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
    Put(key, Entry{Kind::String, 0, std::string(value)});
}

void PrefStore::Put(std::string_view key, Entry entry) {
    std::size_t bytes = key.size() + entry.text.size();
    if (bytes > kMaxEntryBytes)
        throw InvalidArgument(fmt::format("prefs: entry [{}] of {} bytes is over the limit of {} bytes, not set",
                                          key.substr(0, 64), bytes, kMaxEntryBytes));
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::move(entry));
    } else {
        if (it->second == entry) return;  // bit-equal: the file already holds it, or will
        it->second = std::move(entry);
    }
    MarkDirty(key);
}

void PrefStore::DeleteKey(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    entries_.erase(it);
    MarkDirty(key);
}

void PrefStore::DeleteAll() {
    if (entries_.empty()) return;  // the file holds nothing either once the pending deletes are written
    entries_.clear();
    dirty_.clear();
    clearAll_ = true;
}

void PrefStore::MarkDirty(std::string_view key) {
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

// ==== Saving ====

bool PrefStore::HasPendingChanges() const { return clearAll_ || !dirty_.empty(); }

void PrefStore::Commit() {
    if (!HasPendingChanges()) return;
    if (db_) {
        std::unique_lock<std::mutex> turn;
        if (checkpointer_) {
            turn = checkpointer_->TryCommitTurn();
            if (!turn) return;  // a checkpoint runs: the next commit takes these too
        }
        std::string reason;
        if (!WritePending(reason)) {
            if (!sqlite3_get_autocommit(db_.get())) {
                sqlite3_step(rollback_.get());
                sqlite3_reset(rollback_.get());
            }
            // Once per run of failures: a full disk fails every frame, and one line says it all.
            if (!commitFailing_)
                Log::Error("prefs: cannot commit {} changes to [{}] ({}); keeping them pending to retry",
                           dirty_.size() + (clearAll_ ? 1 : 0), file_.string(), reason);
            commitFailing_ = true;
            return;
        }
        if (commitFailing_) Log::Info("prefs: committing to [{}] works again", file_.string());
        commitFailing_ = false;
    }
    dirty_.clear();
    clearAll_ = false;
}

bool PrefStore::WritePending(std::string& reason) {
    sqlite3* db = db_.get();
    auto run = [&](sqlite3_stmt* statement, std::string_view what) {
        int code = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (code == SQLITE_DONE || code == SQLITE_ROW) return true;
        reason = fmt::format("{}: {}", what, ErrorText(db, code));
        return false;
    };
    if (!run(begin_.get(), "begin")) return false;
    if (clearAll_ && !run(eraseAll_.get(), "delete all")) return false;
    for (const std::string& key : dirty_) {
        auto it = entries_.find(key);
        if (it == entries_.end()) {
            BindBytes(erase_.get(), 1, key);
            if (!run(erase_.get(), "delete")) return false;
            continue;
        }
        const Entry& entry = it->second;
        sqlite3_stmt* upsert = upsert_.get();
        BindBytes(upsert, 1, key);
        sqlite3_bind_int(upsert, 2, static_cast<int>(entry.kind));
        if (entry.kind == Kind::Int)
            sqlite3_bind_int64(upsert, 3, static_cast<int32_t>(entry.bits));
        else if (entry.kind == Kind::Float)
            sqlite3_bind_int64(upsert, 3, static_cast<int64_t>(entry.bits));  // unsigned: 0 .. 2^32 - 1
        else
            BindBytes(upsert, 3, entry.text);
        if (!run(upsert, "write")) return false;
    }
    return run(commit_.get(), "commit");
}

}  // namespace engine
