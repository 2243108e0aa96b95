#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/res/TextAsset.h"

#include <boost/json/value.hpp>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <type_traits>

namespace engine {

// Loads what the game names by path: text resources and templates (docs/templates.md) under the assets root.
// - A path is relative to the root, folders separated by "/", without extension: "Config/config",
//   "Prefab/UI/Common/ToasePanel". A path that could leave the root (see ResourcePathProblem), or a file reached
//   through a link that leaves it, gives none with one error in the log naming the path.
// - A missing resource gives none and logs nothing: callers test the handle.
// - Loads are cached by path: loading again gives the same resource until UnloadAll or a change of root. A
//   template's objects live in the engine's template scene (SceneManager::Templates), never wake and are never found
//   by SceneObject::Find; Instantiate makes live copies of them. They go with the engine, and the next engine loads
//   them afresh.
// - Main thread only.
class Resources {
public:
    // --- root ---
    // The folder resources are loaded from: ORVANE_ASSETS_DIR (the source tree's assets/) unless set.
    static const std::filesystem::path& Root();
    // Sets the folder (tests point it at their own assets, the installed game at its data); drops the caches.
    static void Root(std::filesystem::path directory);
    static std::filesystem::path DefaultRoot();

    // --- loading ---
    // The root object of the template at path (its .json file); none when there is no such file, and none with one
    // error naming the file and the place in the tree when the template is bad (see docs/templates.md).
    // Usage when no engine exists.
    static Ref<SceneObject> Load(std::string_view path);
    // T = SceneObject: Load; T = TextAsset: LoadText; T a component type: the first T on the template's root object
    // (none, nothing logged, when the root has none).
    template <class T>
    static Ref<T> Load(std::string_view path);
    // The text resource at path: the first of path.json, path.txt, path.bytes that exists.
    static Ref<TextAsset> LoadText(std::string_view path);
    // Drops the caches: text handles read none at once; templates' objects are destroyed at the end of the frame
    // (without callbacks: they never woke).
    static void UnloadAll();

    // --- files, for loaders built on this one (scene files) ---
    // The file of path with the first of extensions that exists (".json"); empty when there is none (nothing
    // logged) or when path is refused (error logged).
    static std::filesystem::path FindFile(std::string_view path, std::initializer_list<std::string_view> extensions);
    // The bytes of path with the first of extensions that exists, read through the descriptor that was checked: the
    // file is opened first (never waiting on a pipe), and where the open file really lies must be inside the root,
    // so a link changed between the check and the read cannot lead outside. nullopt when there is none (nothing
    // logged), or when path is refused, leads outside the root or can not be read (error logged). file, when given,
    // receives the name of the file read (root, path and extension).
    static std::optional<std::string> ReadFileBytes(std::string_view path,
                                                    std::initializer_list<std::string_view> extensions,
                                                    std::filesystem::path* file = nullptr);
    // For libraries that open files by name (the video decoder): path is opened and checked as by ReadFileBytes, then
    // use is called with a name of that same open file (under /proc/self/fd), which no later change of the names
    // can redirect; the descriptor is closed when use returns. False, use not called, when there is none (nothing
    // logged) or when path is refused, leads outside the root or can not be opened (error logged).
    static bool UseCheckedFile(std::string_view path, std::initializer_list<std::string_view> extensions,
                               const std::function<void(const std::filesystem::path& opened)>& use);
    // The parsed content of path.json, read afresh (not cached); nullopt when missing (nothing logged), unreadable
    // or malformed (one error naming the file, with line and column for bad JSON, "loading nothing").
    static std::optional<boost::json::value> ReadJsonFile(std::string_view path);
};

template <class T>
Ref<T> Resources::Load(std::string_view path) {
    if constexpr (std::is_same_v<T, SceneObject>) {
        return Load(path);
    } else if constexpr (std::is_same_v<T, TextAsset>) {
        return LoadText(path);
    } else {
        static_assert(std::is_base_of_v<Component, T>,
                      "Resources::Load<T>: T is SceneObject, TextAsset or a component");
        Ref<SceneObject> root = Load(path);
        return root ? root->GetComponent<T>() : Ref<T>{};
    }
}

}  // namespace engine
