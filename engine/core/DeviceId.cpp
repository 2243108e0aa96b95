#include "engine/core/DeviceId.h"

#include "engine/base/Log.h"

#include <boost/uuid/name_generator_sha1.hpp>
#include <boost/uuid/uuid.hpp>
#include <unistd.h>

#include <array>
#include <cctype>
#include <chrono>
#include <fstream>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

constexpr std::string_view kAppName = "Orvane";
constexpr std::size_t kIdDigits = 32;

// A machine id as systemd writes it: 32 hexadecimal digits, one line. Anything else (an "uninitialized" marker,
// an empty or damaged file) is no id.
std::optional<std::string> ReadId(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    std::size_t first = 0;
    while (first < line.size() && std::isspace(static_cast<unsigned char>(line[first]))) ++first;
    line.erase(0, first);
    if (line.size() != kIdDigits) return std::nullopt;
    for (char& c : line) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return line;
}

std::string Hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0x0F];
    }
    return out;
}

std::string RandomId() {
    std::array<unsigned char, kIdDigits / 2> bytes{};
    try {
        std::random_device device;
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            const std::uint32_t r = device();
            for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<unsigned char>(r >> (8 * k));
        }
    } catch (const std::exception& e) {
        // No entropy source: the time and this process still tell machines apart well enough for an id.
        Log::Warning("device: no random source ({}), making an id from the clock", e.what());
        std::seed_seq seed{static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()),
                           static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()),
                           static_cast<std::uint32_t>(::getpid())};
        std::mt19937 engine(seed);
        for (auto& b : bytes) b = static_cast<unsigned char>(engine());
    }
    return Hex(bytes.data(), bytes.size());
}

// Writes through a temporary file and a rename, so a crash never leaves half an id behind.
bool StoreId(const std::filesystem::path& file, const std::string& id) {
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << id << '\n';
        out.flush();
        if (!out) return false;
    }
    std::filesystem::rename(temporary, file, error);
    if (error) std::filesystem::remove(temporary, error);
    return !error;
}

std::string MachineOrFallbackId(const DeviceIdOptions& options) {
    for (const auto& file : options.machineIdFiles) {
        if (auto id = ReadId(file)) return *id;
    }
    if (!options.fallbackFile.empty()) {
        if (auto id = ReadId(options.fallbackFile)) return *id;
    }
    std::string id = RandomId();
    if (options.fallbackFile.empty()) {
        Log::Warning("device: no machine id and no file to keep one, using a new id for this run only");
    } else if (!StoreId(options.fallbackFile, id)) {
        Log::Warning("device: cannot write [{}], using a new id for this run only", options.fallbackFile.string());
    }
    return id;
}

}  // namespace

std::string DeviceId(const DeviceIdOptions& options) {
    // The standard name-based (version 5, SHA-1) UUID of the machine id in the application's namespace, itself the
    // v5 UUID of "Orvane" under the OID namespace: one-way, and another program salting with its own name gets
    // another id. Written as 32 hex digits without dashes.
    const boost::uuids::uuid appNamespace =
        boost::uuids::name_generator_sha1(boost::uuids::ns::oid())(kAppName.data(), kAppName.size());
    const std::string machineId = MachineOrFallbackId(options);
    const boost::uuids::uuid id = boost::uuids::name_generator_sha1(appNamespace)(machineId.data(), machineId.size());
    return Hex(id.begin(), id.size());
}

std::string DeviceId(const std::filesystem::path& fallbackFile) {
    return DeviceId(DeviceIdOptions{.fallbackFile = fallbackFile});
}

}  // namespace engine
