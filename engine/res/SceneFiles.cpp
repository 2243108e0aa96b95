#include "engine/res/SceneFiles.h"

#include "engine/core/Scene.h"
#include "engine/res/Resources.h"
#include "engine/res/TemplateReader.h"

namespace engine {

std::string SceneFilePath(std::string_view sceneName) { return "Scenes/" + std::string(sceneName); }

SceneSource SceneFileSource() {
    return [](Scene& scene) {
        std::string path = SceneFilePath(scene.Name());
        std::optional<boost::json::value> json = Resources::ReadJsonFile(path);
        return json && TemplateReader::ReadScene(path, *json);
    };
}

}  // namespace engine
