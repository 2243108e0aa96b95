#pragma once

struct sqlite3_vfs;

namespace engine {

// A VFS over another one that hands a commit's writes to the write-ahead log to the system in a few large writes
// instead of two a page (a frame's header, then its page): the log's bytes are the same, only the number of system
// calls differs. Everything a commit wrote is with the system before the commit returns, so a killed process loses no
// committed frame; a write that fails fails the commit it belongs to. Other files go to the VFS below untouched.
class GatheringLogVfs {
public:
    // The name to open a connection with, over below (registered on first use, never as the default, and kept for
    // the rest of the process); null when it cannot be registered.
    static const char* Over(sqlite3_vfs* below);
};

}  // namespace engine
