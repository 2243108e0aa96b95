#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct PrefStoreOptions {
    std::filesystem::path file;  // empty: PrefStore::DefaultFile()
    bool inMemory = false;       // nothing touches disk; what tests and headless tools use
    // Write-ahead-log pages (of 4 KiB) after which a commit asks the checkpoint thread to fold the log into the
    // file; at least 1.
    int checkpointPages = 1000;
};

// The key-value preference store: the player's saved progress and settings, kept in one SQLite file.
// - Every entry lives in memory from Open on; reads never touch the file. Writes change memory at once and are
//   written to the file in one transaction per Commit, which the engine calls at the end of every frame that changed
//   something and at shutdown. A crash loses at most what was not committed and never leaves a broken file.
// - Entries are of one kind each: int32, float or string. A getter of another kind gives its default; a setter of
//   another kind replaces the entry. Floats keep their exact bits (NaN payloads, -0.0). Keys and strings are byte
//   strings (UTF-8 by convention) and may hold any byte, NUL included.
// - Problems with the file are logged, never thrown: a damaged file is moved aside and the store starts empty; a
//   file that cannot be opened at all leaves a store that works in memory only; a failed commit keeps its changes
//   for the next one.
// - A commit never waits for the disk: it appends to the write-ahead log without syncing it. A thread of the store
//   with a connection of its own folds the log into the file (a checkpoint, which syncs the log first and the file
//   after) once the log has grown past checkpointPages, and about a second after any commit otherwise; the last
//   close folds in the rest. What a commit wrote survives the process being killed at once; a power cut or a crash
//   of the system may lose the commits of about the last second, never the file's consistency.
// - A Commit that comes while the thread checkpoints leaves its changes pending (HasPendingChanges stays true) for
//   the next Commit, usually a frame or two later, rather than wait; so the log stays near checkpointPages however
//   often commits come, and no commit writes while a checkpoint syncs.
// - Main thread only (the checkpoint thread is the store's own).
class PrefStore {
public:
    // An entry's key and value together may hold at most this many bytes. Far beyond any preference; it keeps a row
    // well inside SQLite's record limit, so a commit can never fail for the size of what it writes.
    static constexpr std::size_t kMaxEntryBytes = 16u << 20;

    // --- opening ---
    // Never null: when the file cannot be used the store keeps its entries in memory only (and says so in the log).
    static std::unique_ptr<PrefStore> Open(const PrefStoreOptions& options);
    // $XDG_DATA_HOME/orvane/prefs.sqlite, else $HOME/.local/share/orvane/prefs.sqlite; a non-empty dataDir (the
    // command-line override) replaces the directory: dataDir/prefs.sqlite.
    static std::filesystem::path DefaultFile(const std::filesystem::path& dataDir = {});

    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;
    ~PrefStore();  // commits what is pending

    // --- entries ---
    // Missing keys and entries of another kind give the default.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // Throw InvalidArgument when key and value together are longer than kMaxEntryBytes; nothing is changed then.
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;  // of any kind
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // --- saving ---
    // True when memory differs from the file; setting an entry to the value it holds changes nothing.
    bool HasPendingChanges() const;
    // Writes every pending change in one transaction. On failure logs an error (once per run of failures) and keeps
    // the changes pending, so the next Commit retries them.
    void Commit();

private:
    enum class Kind : uint8_t { Int = 0, Float = 1, String = 2 };  // stored in the file: never renumber
    struct Entry {
        Kind kind = Kind::Int;
        uint32_t bits = 0;  // Int: the value's two's complement; Float: its IEEE 754 pattern
        std::string text;   // String only
        bool operator==(const Entry&) const = default;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementCloser {
        void operator()(sqlite3_stmt* statement) const;
    };
    class Checkpointer;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

    PrefStore() = default;
    const Entry* Find(std::string_view key, Kind kind) const;
    void Put(std::string_view key, Entry entry);
    void MarkDirty(std::string_view key);
    // Opens, checks and loads the file; on failure leaves no database open and says whether the file is damaged.
    bool TryOpen(const std::filesystem::path& file, bool& damaged, std::string& reason);
    void LoadEntries();  // throws the open failure it meets
    bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& reason);
    bool WritePending(std::string& reason);
    void StopCheckpointer();  // commits and the close checkpoint themselves from then on
    void CloseDatabase();
    // Moves checkpoints to a thread of their own; false (and SQLite's own checkpoints kept) when it cannot start.
    bool StartCheckpointer(const std::filesystem::path& file);

    std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> entries_;  // lookup only; never walked in order
    std::set<std::string, std::less<>> dirty_;  // keys written or deleted since the last commit; walked in key order
    bool clearAll_ = false;                     // DeleteAll since the last commit: empty the table first
    bool commitFailing_ = false;                // the last commit failed and was logged
    std::filesystem::path file_;                // empty while in memory only
    std::unique_ptr<sqlite3, DatabaseCloser> db_;
    Statement begin_, commit_, rollback_, upsert_, erase_, eraseAll_;  // declared after db_: finalized first
    std::unique_ptr<Checkpointer> checkpointer_;                       // stopped before db_ closes
    int checkpointPages_ = 1000;
};

}  // namespace engine
