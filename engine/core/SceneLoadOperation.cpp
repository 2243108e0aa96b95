/*
 * Carries the outcome of one load to whoever waits for it. Completed queues callbacks until Finish
 * records the result and runs them; from then on Completed runs a callback at once.
 */
#include "engine/core/SceneLoadOperation.h"

#include "engine/base/Log.h"
#include "engine/core/CallbackScope.h"
#include "engine/core/Scene.h"

#include <exception>

namespace engine {
namespace {

void RunGuarded(const std::function<void()>& callback) {
    CallbackScope scope;
    try {
        callback();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

}  // namespace

SceneLoadOperation::SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

SceneLoadOperation::~SceneLoadOperation() = default;

void SceneLoadOperation::Completed(std::function<void()> callback) {
    if (!callback) return;
    if (done_) {
        RunGuarded(callback);
        return;
    }
    completed_.push_back(std::move(callback));
}

void SceneLoadOperation::Finish(bool failed) {
    done_ = true;
    failed_ = failed;
    if (!failed) progress_ = 1.0f;
    // Moved out before the walk: with done_ set, a callback that calls Completed again runs its
    // new one directly and can not grow the list being walked.
    std::vector<std::function<void()>> callbacks = std::move(completed_);
    completed_.clear();
    for (const auto& callback : callbacks) RunGuarded(callback);
}

}  // namespace engine
