// The preference store's open on a damaged file: the input is the store's file as a crash, a full disk or a
// stranger may leave it. The store must open it (or move it aside and start empty), take a write, commit it, and
// open again with that write in it.
#include "engine/prefs/PrefStore.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

std::filesystem::path folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    folder = fuzz::Scratch() / "prefs";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);  // the file's journal and what an earlier input moved aside
    const std::filesystem::path file = folder / "prefs.sqlite";
    fuzz::WriteFile(file, fuzz::Text(data, size));
    {
        std::unique_ptr<engine::PrefStore> store = engine::PrefStore::Open({.file = file, .inMemory = false});
        (void)store->GetInt("IntKey");
        (void)store->GetFloat("FloatKey");
        (void)store->GetString("StringKey");
        (void)store->HasKey("Missing");
        store->SetString("fuzz.written", "kept");
        store->SetInt("IntKey", 7);
        store->Commit();
    }
    std::unique_ptr<engine::PrefStore> again = engine::PrefStore::Open({.file = file, .inMemory = false});
    if (again->GetString("fuzz.written") != "kept" || again->GetInt("IntKey") != 7) __builtin_trap();
    return 0;
}
