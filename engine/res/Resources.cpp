#include "engine/res/Resources.h"

#include "engine/core/Engine.h"
#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/reflect/Json.h"
#include "engine/res/ResourcePath.h"
#include "engine/res/TemplateReader.h"

#include <fmt/format.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>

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

// The file's bytes; nullopt (error logged) when it can not be read.
std::optional<std::string> ReadFile(std::string_view path, const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        Log::Error("res: [{}] could not be read from [{}], loading nothing", path, file.string());
        return std::nullopt;
    }
    return std::move(text).str();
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

std::optional<boost::json::value> Resources::ReadJsonFile(std::string_view path) {
    fs::path file = FindFile(path, {".json"});
    if (file.empty()) return std::nullopt;
    std::optional<std::string> text = ReadFile(path, file);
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
    fs::path file = FindFile(path, {".json", ".txt", ".bytes"});
    if (file.empty()) return {};
    std::optional<std::string> text = ReadFile(path, file);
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
    std::optional<boost::json::value> json = ReadJsonFile(path);
    if (!json) return {};
    Ref<SceneObject> root = TemplateReader::ReadTemplate(path, *json, LastSegment(path));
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
