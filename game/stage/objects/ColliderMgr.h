#pragma once

#include "game/stage/objects/ColliderInfo.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <optional>
#include <unordered_map>

namespace Orvane {

namespace PlayStage {
class RoleBase;
}

// Which role a collider belongs to: stage triggers get only a collider from the physics step and turn it into a
// role here. Roles register every collider they carry when they are set up and forget them when they leave play
// or are destroyed; the stage's teardown clears what is left, so no entry outlives a match.
// - One registry for the run (Instance). Looked up by collider; never walked, so its order does not matter.
// - A destroyed collider is never matched: a live collider never equals a dead handle.
// - Main thread only.
class ColliderMgr {
public:
    static ColliderMgr& Instance();

    // --- lookups: none or false for a collider never registered or unregistered ---
    // The entry, or none.
    std::optional<ColliderInfo> operator[](const engine::Ref<engine::Collider>& cld) const;
    bool TryGet(const engine::Ref<engine::Collider>& cld, ColliderInfo& info) const;
    // True only when registered and of type; info is the entry found either way.
    bool TryGet(const engine::Ref<engine::Collider>& cld, ColliderType type, ColliderInfo& info) const;
    // owner is cleared first; true when registered, of type and owned by a live T.
    template <class T>
    bool TryGet(const engine::Ref<engine::Collider>& cld, ColliderType type, engine::Ref<T>& owner) const {
        owner = {};
        ColliderInfo info;
        if (!TryGet(cld, type, info)) return false;
        owner = engine::RefCast<T>(info.owner);
        return static_cast<bool>(owner);
    }

    // --- writing ---
    // Stores the entry, replacing one for the same collider. None is ignored.
    void Register(const engine::Ref<engine::Collider>& collider, ColliderInfo info);
    // Stores {Role, cld, owner}, replacing one for the same collider.
    void Register(const engine::Ref<engine::Collider>& cld, const engine::Ref<PlayStage::RoleBase>& owner);
    // Removes the entry when there is one.
    void Unregister(const engine::Ref<engine::Collider>& cld);
    // Removes every entry (the stage's teardown).
    void Clear() { dict_.clear(); }

    std::size_t Count() const { return dict_.size(); }

private:
    std::unordered_map<engine::Ref<engine::Collider>, ColliderInfo> dict_;  // lookup only
};

}  // namespace Orvane
