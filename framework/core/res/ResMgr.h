#pragma once

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeName.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"

#include <exception>
#include <map>
#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace MgrBase {

// The framework's layer over the engine's resource loader (engine::Resources): load by path, clone, load and clone
// in one step, take a component of the clone, and fill containers with resources named by configuration records.
// A path is relative to the assets root and has no extension; nothing is cached here beyond the loader's own cache.
// - Guarded operations catch any failure and write two entries straight to the engine log, in every build: the
//   error "[Load][Error]" followed directly by the path, then the failure itself; then they give none.
// - A missing resource is none without any entry: the loader reports it by giving none.
// - T and TRes are engine::SceneObject, engine::TextAsset or component types.
// - Static and stateless; the public constructor lets a game derive its own manager. Main thread only.
class ResMgr {
public:
    ResMgr() = default;
    virtual ~ResMgr() = default;

    // --- loading (guarded) ---
    // The template at path; none when there is none.
    static engine::Ref<engine::SceneObject> Load(std::string_view path);
    // The resource of type T at path; for a component type, the first T on the template's own root object.
    template <class T>
    static engine::Ref<T> Load(std::string_view path) {
        return Guarded(path, [&] { return engine::Resources::Load<T>(path); });
    }

    // --- cloning (not guarded: MissingObject for a missing template reaches the caller) ---
    static engine::Ref<engine::SceneObject> Instan(const engine::Ref<engine::SceneObject>& pfb);
    // The first T of a clone of pfb; none when the clone has none (the clone stays).
    template <class T>
        requires std::is_base_of_v<engine::Component, T>
    static engine::Ref<T> Instan(const engine::Ref<engine::SceneObject>& pfb) {
        return engine::Instantiate(pfb)->template GetComponent<T>();
    }
    // The copy of pfb in a clone of the object that carries it.
    template <class T>
        requires std::is_base_of_v<engine::Component, T>
    static engine::Ref<T> Instan(const engine::Ref<T>& pfb) {
        return engine::Instantiate(pfb);
    }

    // --- loading and cloning (guarded) ---
    // A clone of the template at path; none, logged, when there is none.
    static engine::Ref<engine::SceneObject> LoadInstan(std::string_view path);
    // The first T of LoadInstan(path). A missing path is logged twice: by LoadInstan, then here. A clone without a
    // T is switched off and destroyed (at the end of the frame), logged here, and none is given.
    template <class T>
        requires std::is_base_of_v<engine::Component, T>
    static engine::Ref<T> LoadInsCpm(std::string_view path) {
        return Guarded(path, [&] {
            engine::Ref<engine::SceneObject> clone = LoadInstan(path);
            if (!clone)
                throw engine::MissingObject(fmt::format("res: [{}] gave no clone to take a component of", path));
            engine::Ref<T> found = clone->template GetComponent<T>();
            if (!found) {
                clone->SetActive(false);
                engine::Destroy(clone);
                throw engine::MissingObject(fmt::format("res: the clone of [{}] carries no {}, so it is destroyed",
                                                        path, engine::ReadableTypeName<T>()));
            }
            return found;
        });
    }

    // --- bulk loads: Load<TRes>(path + getName(cfg)) for every record of args, in order ---
    // The name is appended to path directly: a folder is passed with its trailing "/". A missing resource is a none
    // entry and the loop goes on; a failing selector stops it and reaches the caller.
    // A new array replaces rsls once every record is loaded (a failure leaves rsls as it was).
    template <class TRes, std::ranges::input_range Args, class GetName>
    static void Load(std::vector<engine::Ref<TRes>>& rsls, const Args& args, std::string_view path, GetName getName) {
        std::vector<engine::Ref<TRes>> loaded;
        for (const auto& cfg : args) loaded.push_back(Load<TRes>(Join(path, getName(cfg))));
        rsls = std::move(loaded);
    }
    // Appends to the list, made when none; what was loaded before a failure stays.
    template <class TRes, std::ranges::input_range Args, class GetName>
    static void Load(std::shared_ptr<std::vector<engine::Ref<TRes>>>& rsls, const Args& args, std::string_view path,
                     GetName getName) {
        if (!rsls) rsls = std::make_shared<std::vector<engine::Ref<TRes>>>();
        for (const auto& cfg : args) rsls->push_back(Load<TRes>(Join(path, getName(cfg))));
    }
    // Sets the entry under getName(cfg), in the dictionary made when none; a name that comes twice keeps the
    // resource of its last record.
    template <class TRes, std::ranges::input_range Args, class GetName>
    static void Load(std::shared_ptr<std::map<std::string, engine::Ref<TRes>>>& rsls, const Args& args,
                     std::string_view path, GetName getName) {
        Load(rsls, args, path, getName, getName);
    }
    // The same with the key getKey(cfg), asked before getName(cfg).
    template <class TRes, std::ranges::input_range Args, class GetKey, class GetName>
    static void Load(std::shared_ptr<std::map<std::string, engine::Ref<TRes>>>& rsls, const Args& args,
                     std::string_view path, GetKey getKey, GetName getName) {
        if (!rsls) rsls = std::make_shared<std::map<std::string, engine::Ref<TRes>>>();
        for (const auto& cfg : args) {
            std::string key = getKey(cfg);
            engine::Ref<TRes> resource = Load<TRes>(Join(path, getName(cfg)));
            rsls->insert_or_assign(std::move(key), std::move(resource));
        }
    }

private:
    static std::string Join(std::string_view path, std::string_view name) {
        std::string full(path);
        full += name;
        return full;
    }
    // Runs work; on any failure logs the pair of entries and gives none.
    template <class F>
    static auto Guarded(std::string_view path, F&& work) -> decltype(work()) {
        try {
            return work();
        } catch (...) {
            LogFailure(path, std::current_exception());
            return {};
        }
    }
    static void LogFailure(std::string_view path, std::exception_ptr failure);
};

}  // namespace MgrBase
