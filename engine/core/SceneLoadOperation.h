#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

// The progress of one SceneManager::LoadSceneAsync.
// - Progress rises from 0 over several frames and is 1 once the new scene has replaced the old one; IsDone is
//   true from then on, and the completion callbacks have run.
// - A load of an unknown scene is done at once, Failed, with progress 0; nothing was unloaded.
class SceneLoadOperation {
public:
    // Out of line, like the destructor: Scene is incomplete here.
    explicit SceneLoadOperation(std::string sceneName);
    SceneLoadOperation(const SceneLoadOperation&) = delete;
    SceneLoadOperation& operator=(const SceneLoadOperation&) = delete;
    ~SceneLoadOperation();

    const std::string& SceneName() const { return sceneName_; }
    // 0..1.
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool Failed() const { return failed_; }
    // Runs callback when the operation is done: at the end of the frame that finishes it, or at once when it is done
    // already. A callback that throws is logged.
    void Completed(std::function<void()> callback);

private:
    friend class SceneManager;
    void Finish(bool failed);

    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    int frames_ = 0;                // frames it has been pending
    std::unique_ptr<Scene> scene_;  // built, not yet running
    std::vector<std::function<void()>> completed_;
};

}  // namespace engine
