#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Where the device identifier comes from.
struct DeviceIdOptions {
    // Holds a generated id when the machine has none; kept next to the preferences. Empty: nothing is stored, and
    // a machine without an id gets a new one on every run.
    std::filesystem::path fallbackFile;
    // Read in order; the first holding a machine id (32 hexadecimal digits) wins.
    std::vector<std::filesystem::path> machineIdFiles{"/etc/machine-id", "/var/lib/dbus/machine-id"};
};

// This device's identifier for the game: 32 lower-case hexadecimal digits, the same on every run of one machine,
// never empty and never "-". It is a one-way hash of the machine id salted with the application name "Orvane", so
// the machine id itself never leaves the device. Without a machine id, a random id is made once and kept in
// options.fallbackFile; when that file cannot be written, a warning is logged and the new id lasts this run only.
std::string DeviceId(const DeviceIdOptions& options);
std::string DeviceId(const std::filesystem::path& fallbackFile);

}  // namespace engine
