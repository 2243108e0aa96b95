#include "engine/prefs/GatheringLogVfs.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace engine {

namespace {

// How SQLite writes a commit to the log: for each page a frame, written as a 24-byte header and then the page; the
// header's bytes 4..7 hold the database's size in pages on the frame that ends the commit and zero on the others.
// Before a page that is already in the log is written again within the same transaction (rare: only when the
// transaction outgrew the page cache), the page is overwritten in place and, once the commit frame is written, the
// headers from there on are read back and written again, the commit frame's last.
//
// So the writes are held while they run on from one another and the file's other functions are not called, and
// handed to the file below in one write:
// - at the page that follows a commit frame's header: the commit's last write;
// - at a commit frame's header that does not follow a write ending where it starts (the rewrite of the headers):
//   nothing follows it;
// - before any other call on the file (a read, a sync, its size ...), before a write that does not run on or would
//   take the held bytes past kMaxWriteBytes, and when kMaxHeldBytes are held.
// A failing write below is the failure of the call that handed the bytes on, so SQLite fails the commit as it would
// for its own write; what was held is dropped with it (the commit is rolled back and written again by the next one).
constexpr int kFrameHeaderBytes = 24;
constexpr std::size_t kMaxHeldBytes = std::size_t(64) << 10;
constexpr std::size_t kMaxWriteBytes = (std::size_t(128) << 10) - 1;  // the most the unix VFS takes in one write

struct LogFile {
    sqlite3_file base;  // first: what SQLite sees
    sqlite3_file* below = nullptr;
    std::vector<char> held;         // written but not yet handed on; keeps its capacity
    sqlite3_int64 heldAt = 0;       // the file offset of held[0]
    sqlite3_int64 lastEnd = -1;     // where the last call, a write, ended; -1 after any other call
    bool commitHeaderHeld = false;  // held ends with a commit frame's header, its page to come
};

constexpr std::size_t kBelowOffset =
    (sizeof(LogFile) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);

LogFile* Of(sqlite3_file* file) { return reinterpret_cast<LogFile*>(file); }

uint32_t BigEndian32(const void* bytes) {
    auto b = static_cast<const unsigned char*>(bytes);
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
}

int HandOn(LogFile* log) {
    log->commitHeaderHeld = false;
    if (log->held.empty()) return SQLITE_OK;
    int code = log->below->pMethods->xWrite(log->below, log->held.data(), int(log->held.size()), log->heldAt);
    log->held.clear();
    return code;
}

// Every call but a write hands on what is held first, so the file below never misses a byte SQLite wrote.
int Settle(sqlite3_file* file) {
    LogFile* log = Of(file);
    log->lastEnd = -1;
    return HandOn(log);
}

int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    LogFile* log = Of(file);
    const bool runsOn = !log->held.empty() && offset == log->heldAt + sqlite3_int64(log->held.size());
    const bool commitPage = log->commitHeaderHeld && runsOn;
    const bool commitHeader = amount == kFrameHeaderBytes && BigEndian32(static_cast<const char*>(data) + 4) != 0;
    const bool followsWrite = log->lastEnd == offset;
    if (!log->held.empty() && (!runsOn || log->held.size() + std::size_t(amount) > kMaxWriteBytes)) {
        int code = HandOn(log);
        if (code != SQLITE_OK) {
            log->lastEnd = -1;
            return code;
        }
    }
    try {
        if (log->held.empty()) log->heldAt = offset;
        log->held.insert(log->held.end(), static_cast<const char*>(data), static_cast<const char*>(data) + amount);
    } catch (const std::bad_alloc&) {
        int code = HandOn(log);
        if (code == SQLITE_OK) code = log->below->pMethods->xWrite(log->below, data, amount, offset);
        log->lastEnd = code == SQLITE_OK ? offset + amount : -1;
        return code;
    }
    log->lastEnd = offset + amount;
    if (commitHeader && followsWrite && !commitPage) {
        log->commitHeaderHeld = true;
        return SQLITE_OK;
    }
    if (commitPage || commitHeader || log->held.size() >= kMaxHeldBytes) {
        int code = HandOn(log);
        if (code != SQLITE_OK) log->lastEnd = -1;
        return code;
    }
    return SQLITE_OK;
}

int Close(sqlite3_file* file) {
    LogFile* log = Of(file);
    int code = HandOn(log);
    int closed = log->below->pMethods ? log->below->pMethods->xClose(log->below) : SQLITE_OK;
    log->~LogFile();
    return code != SQLITE_OK ? code : closed;
}

int Read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
    int code = Settle(file);
    return code != SQLITE_OK ? code : Of(file)->below->pMethods->xRead(Of(file)->below, data, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    int code = Settle(file);
    return code != SQLITE_OK ? code : Of(file)->below->pMethods->xTruncate(Of(file)->below, size);
}

int Sync(sqlite3_file* file, int flags) {
    int code = Settle(file);
    return code != SQLITE_OK ? code : Of(file)->below->pMethods->xSync(Of(file)->below, flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    int code = Settle(file);
    return code != SQLITE_OK ? code : Of(file)->below->pMethods->xFileSize(Of(file)->below, size);
}

int Lock(sqlite3_file* file, int level) {
    int code = Settle(file);
    return code != SQLITE_OK ? code : Of(file)->below->pMethods->xLock(Of(file)->below, level);
}

int Unlock(sqlite3_file* file, int level) {
    int code = Settle(file);
    return code != SQLITE_OK ? code : Of(file)->below->pMethods->xUnlock(Of(file)->below, level);
}

int CheckReservedLock(sqlite3_file* file, int* reserved) {
    int code = Settle(file);
    return code != SQLITE_OK ? code : Of(file)->below->pMethods->xCheckReservedLock(Of(file)->below, reserved);
}

int FileControl(sqlite3_file* file, int op, void* arg) {
    int code = Settle(file);
    return code != SQLITE_OK ? code : Of(file)->below->pMethods->xFileControl(Of(file)->below, op, arg);
}

int SectorSize(sqlite3_file* file) { return Of(file)->below->pMethods->xSectorSize(Of(file)->below); }

int DeviceCharacteristics(sqlite3_file* file) {
    return Of(file)->below->pMethods->xDeviceCharacteristics(Of(file)->below);
}

// Version 1: SQLite maps shared memory and pages through the database file, never through its log.
const sqlite3_io_methods kLogMethods = {
    .iVersion = 1,
    .xClose = Close,
    .xRead = Read,
    .xWrite = Write,
    .xTruncate = Truncate,
    .xSync = Sync,
    .xFileSize = FileSize,
    .xLock = Lock,
    .xUnlock = Unlock,
    .xCheckReservedLock = CheckReservedLock,
    .xFileControl = FileControl,
    .xSectorSize = SectorSize,
    .xDeviceCharacteristics = DeviceCharacteristics,
    .xShmMap = nullptr,
    .xShmLock = nullptr,
    .xShmBarrier = nullptr,
    .xShmUnmap = nullptr,
    .xFetch = nullptr,
    .xUnfetch = nullptr,
};

struct Layer {
    sqlite3_vfs vfs;  // first: SQLite hands it back to Open
    sqlite3_vfs* below;
    std::string name;
};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    sqlite3_vfs* below = reinterpret_cast<Layer*>(vfs)->below;
    if (!(flags & SQLITE_OPEN_WAL)) return below->xOpen(below, name, file, flags, outFlags);
    auto* log = new (file) LogFile();
    log->base.pMethods = nullptr;  // until open: SQLite closes only files that opened
    log->below = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kBelowOffset);
    log->below->pMethods = nullptr;
    int code = below->xOpen(below, name, log->below, flags, outFlags);
    if (code != SQLITE_OK) {
        if (log->below->pMethods) log->below->pMethods->xClose(log->below);
        log->~LogFile();
        file->pMethods = nullptr;
        return code;
    }
    log->base.pMethods = &kLogMethods;
    return SQLITE_OK;
}

}  // namespace

const char* GatheringLogVfs::Over(sqlite3_vfs* below) {
    if (!below) return nullptr;
    // Never freed: SQLite keeps registered VFSes for the life of the process.
    static std::mutex mutex;
    static auto* layers = new std::vector<std::unique_ptr<Layer>>();
    std::lock_guard lock(mutex);
    for (const auto& layer : *layers)
        if (layer->below == below) return layer->name.c_str();
    auto layer = std::make_unique<Layer>();
    layer->below = below;
    layer->name = fmt::format("orvane-gathering-log-{}", layers->size());
    layer->vfs = *below;  // its other functions, with their own data
    layer->vfs.pNext = nullptr;
    layer->vfs.zName = layer->name.c_str();
    layer->vfs.szOsFile = int(kBelowOffset) + below->szOsFile;
    layer->vfs.xOpen = Open;
    if (sqlite3_vfs_register(&layer->vfs, 0) != SQLITE_OK) return nullptr;
    layers->push_back(std::move(layer));
    return layers->back()->name.c_str();
}

}  // namespace engine
