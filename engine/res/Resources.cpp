#include "engine/res/Resources.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Json.h"
#include "engine/res/ResourcePath.h"
#include "engine/res/TemplateReader.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#ifndef ORVANE_ASSETS_DIR
#define ORVANE_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;

// The loader's state, one per process like the registry it builds from.
struct Cache {
    fs::path root = Resources::DefaultRoot();
    std::map<std::string, std::unique_ptr<TextAsset>, std::less<>> texts;
    // Handles rather than owners: the objects belong to an engine's template scene, and read none once it is gone.
    std::map<std::string, Ref<SceneObject>, std::less<>> templates;
};

Cache& State() {
    static Cache cache;
    return cache;
}

// True when target lies inside root (both canonical).
bool Inside(const fs::path& target, const fs::path& root) {
    fs::path relative = target.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

// Closes a descriptor when it goes.
struct Descriptor {
    explicit Descriptor(int fd) : fd(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    int fd;
};

// Where the open file fd really lies, links resolved; empty when the system can not say.
fs::path RealPathOf(int fd) {
    std::error_code error;
    fs::path real = fs::read_symlink(fs::path("/proc/self/fd") / std::to_string(fd), error);
    return error ? fs::path{} : real;
}

// All the bytes of fd; nullopt when a read fails.
std::optional<std::string> ReadAll(int fd) {
    std::string bytes;
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return bytes;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

// "line 3, column 7 (syntax error)" for a parse failure.
std::string ParsePosition(const ParseFailure& failure) {
    std::string prefix = fmt::format("json: line {}, column {}: ", failure.Line(), failure.Column());
    std::string_view reason = failure.what();
    if (reason.starts_with(prefix)) reason.remove_prefix(prefix.size());
    return fmt::format("line {}, column {} ({})", failure.Line(), failure.Column(), reason);
}

// The last segment of a resource path: the name a template's root gets.
std::string_view LastSegment(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

// ==== root ====

const fs::path& Resources::Root() { return State().root; }

void Resources::Root(fs::path directory) {
    UnloadAll();
    State().root = std::move(directory);
}

fs::path Resources::DefaultRoot() { return fs::path(ORVANE_ASSETS_DIR); }

// ==== files ====

fs::path Resources::FindFile(std::string_view path, std::initializer_list<std::string_view> extensions) {
    if (std::string_view problem = ResourcePathProblem(path); !problem.empty()) {
        Log::Error("res: [{}] {}; resources are named by paths inside the assets root, loading nothing",
                   PrintablePath(path), problem);
        return {};
    }
    const fs::path& root = Root();
    for (std::string_view extension : extensions) {
        fs::path candidate = root / fs::path(std::string(path) + std::string(extension));
        std::error_code error;
        if (!fs::is_regular_file(candidate, error)) continue;  // follows links: a broken one is missing
        // A link inside the root may point anywhere; what counts is where the file really is.
        fs::path real = fs::canonical(candidate, error);
        fs::path realRoot = error ? fs::path{} : fs::canonical(root, error);
        if (error || !Inside(real, realRoot)) {
            Log::Error("res: [{}] leads outside the assets root (to [{}]), loading nothing", path,
                       error ? candidate.string() : real.string());
            return {};
        }
        return candidate;
    }
    return {};
}

namespace {

// The first of path with extensions that exists, opened and checked: a regular file whose open descriptor lies inside
// the root; file receives its name (root, path and extension). fd -1 when there is none (nothing logged) or when
// path is refused, leads outside the root or can not be opened (error logged).
Descriptor OpenChecked(std::string_view path, std::initializer_list<std::string_view> extensions, fs::path& file) {
    if (std::string_view problem = ResourcePathProblem(path); !problem.empty()) {
        Log::Error("res: [{}] {}; resources are named by paths inside the assets root, loading nothing",
                   PrintablePath(path), problem);
        return Descriptor(-1);
    }
    const fs::path& root = Resources::Root();
    for (std::string_view extension : extensions) {
        const fs::path candidate = root / fs::path(std::string(path) + std::string(extension));
        // NOTE: opened before anything is checked, and only this descriptor is used: the checks below hold for the
        // file used, whatever happens to the names meanwhile.
        Descriptor opened(::open(candidate.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
        if (opened.fd < 0) {
            if (errno == ENOENT || errno == ENOTDIR) continue;  // a broken link is missing too
            Log::Error("res: [{}] could not be read from [{}] ({}), loading nothing", path, candidate.string(),
                       std::strerror(errno));
            return Descriptor(-1);
        }
        struct stat status{};
        if (::fstat(opened.fd, &status) != 0 || !S_ISREG(status.st_mode)) continue;  // a folder, a pipe: no file
        // A link inside the root may point anywhere; what counts is where the opened file really is.
        std::error_code error;
        const fs::path real = RealPathOf(opened.fd);
        const fs::path realRoot = fs::canonical(root, error);
        if (real.empty() || error || !Inside(real, realRoot)) {
            Log::Error("res: [{}] leads outside the assets root (to [{}]), loading nothing", path,
                       real.empty() ? candidate.string() : real.string());
            return Descriptor(-1);
        }
        file = candidate;
        return opened;
    }
    return Descriptor(-1);
}

}  // namespace

std::optional<std::string> Resources::ReadFileBytes(std::string_view path,
                                                    std::initializer_list<std::string_view> extensions,
                                                    fs::path* file) {
    fs::path candidate;
    const Descriptor opened = OpenChecked(path, extensions, candidate);
    if (opened.fd < 0) return std::nullopt;
    std::optional<std::string> bytes = ReadAll(opened.fd);
    if (!bytes) {
        Log::Error("res: [{}] could not be read from [{}] ({}), loading nothing", path, candidate.string(),
                   std::strerror(errno));
        return std::nullopt;
    }
    if (file != nullptr) *file = candidate;
    return bytes;
}

bool Resources::UseCheckedFile(std::string_view path, std::initializer_list<std::string_view> extensions,
                               const std::function<void(const fs::path& opened)>& use) {
    fs::path candidate;
    const Descriptor opened = OpenChecked(path, extensions, candidate);
    if (opened.fd < 0) return false;
    // Opening this name opens the file the descriptor holds, not whatever the resource's name leads to by then.
    use(fs::path("/proc/self/fd") / std::to_string(opened.fd));
    return true;
}

std::optional<boost::json::value> Resources::ReadJsonFile(std::string_view path) {
    std::optional<std::string> text = ReadFileBytes(path, {".json"});
    if (!text) return std::nullopt;
    try {
        return JsonParse(*text);
    } catch (const ParseFailure& failure) {
        Log::Error("res: [{}] is malformed JSON at {}, loading nothing", path, ParsePosition(failure));
        return std::nullopt;
    }
}

// ==== loading ====

Ref<TextAsset> Resources::LoadText(std::string_view path) {
    Cache& cache = State();
    if (auto found = cache.texts.find(path); found != cache.texts.end()) return Ref<TextAsset>(found->second.get());
    std::optional<std::string> text = ReadFileBytes(path, {".json", ".txt", ".bytes"});
    if (!text) return {};
    auto asset = std::make_unique<TextAsset>(std::string(path), std::move(*text));
    Ref<TextAsset> handle(asset.get());
    cache.texts.emplace(std::string(path), std::move(asset));
    return handle;
}

Ref<SceneObject> Resources::Load(std::string_view path) {
    if (!Engine::Exists())
        throw Usage(fmt::format("res: [{}] is a template, loaded into an engine; none exists", path));
    Cache& cache = State();
    auto found = cache.templates.find(path);
    // A dead entry is a template of an engine that has gone (or one destroyed by hand): load it afresh.
    if (found != cache.templates.end() && found->second) return found->second;
    // Templates being read, outermost first: a template that names itself, directly or through others, is
    // refused rather than read without end.
    static std::vector<std::string> reading;
    if (std::find(reading.begin(), reading.end(), path) != reading.end()) {
        Log::Error("res: [{}] refers to itself through its template references, loading nothing", path);
        return {};
    }
    std::optional<boost::json::value> json = ReadJsonFile(path);
    if (!json) return {};
    reading.emplace_back(path);
    Ref<SceneObject> root;
    try {
        root = TemplateReader::ReadTemplate(path, *json, LastSegment(path));
    } catch (...) {
        reading.pop_back();
        throw;
    }
    reading.pop_back();
    if (!root) return {};
    cache.templates.insert_or_assign(std::string(path), root);
    return root;
}

void Resources::UnloadAll() {
    Cache& cache = State();
    cache.texts.clear();
    // Destroy only touches a live handle, and a live template handle means its engine still exists.
    for (auto& [path, root] : cache.templates) Destroy(root);
    cache.templates.clear();
}

}  // namespace engine
