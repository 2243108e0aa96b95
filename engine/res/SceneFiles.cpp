#include "engine/res/SceneFiles.h"

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/res/Resources.h"
#include "engine/res/TemplateReader.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace engine {

namespace {

// Builds the scene file of name, after its base (and the base's base) when it names one; chain holds the files
// being built, so that a base that leads back to itself is refused instead of read for ever.
bool ReadSceneFile(const std::string& name, std::vector<std::string>& chain) {
    const std::string path = SceneFilePath(name);
    std::optional<boost::json::value> json = Resources::ReadJsonFile(path);
    if (!json) {
        if (!chain.empty())
            Log::Error("res: [{}] is built on the scene [{}], which has no file", SceneFilePath(chain.back()), name);
        return false;
    }
    chain.push_back(name);
    const boost::json::object* file = json->if_object();
    if (const boost::json::value* base = file ? file->if_contains("base") : nullptr) {
        const boost::json::string* baseName = base->if_string();
        if (baseName == nullptr || baseName->empty()) {
            Log::Error("res: [{}] \"base\" is a scene name, a text, loading nothing", path);
            return false;
        }
        const std::string next(baseName->begin(), baseName->end());
        if (std::ranges::find(chain, next) != chain.end()) {
            Log::Error("res: [{}] is built on the scene [{}], which leads back to it, loading nothing", path, next);
            return false;
        }
        if (!ReadSceneFile(next, chain)) return false;
    }
    return TemplateReader::ReadScene(path, *json);
}

}  // namespace

std::string SceneFilePath(std::string_view sceneName) { return "Scenes/" + std::string(sceneName); }

SceneSource SceneFileSource() {
    return [](Scene& scene) {
        std::vector<std::string> chain;
        return ReadSceneFile(scene.Name(), chain);
    };
}

}  // namespace engine
