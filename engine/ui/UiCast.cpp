#include "engine/ui/UiCast.h"

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace engine {

namespace {

constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::min();

// Per dynamic type: the distance from its Component part to its UIBehaviour part, or kNone. Fixed for a type, as
// the layout of an object of one complete type never changes.
std::ptrdiff_t UiOffset(Component* component) {
    // A few slots picked by the type's address answer nearly every call; the table behind them holds every type.
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = kNone;
    };
    static std::array<Slot, 64> slots{};
    static std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    const std::type_info* type = &typeid(*component);
    Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) % slots.size()];
    if (slot.type == type) return slot.offset;
    std::ptrdiff_t offset = kNone;
    if (auto it = offsets.find(type); it != offsets.end()) {
        offset = it->second;
    } else {
        UIBehaviour* ui = dynamic_cast<UIBehaviour*>(component);
        if (ui != nullptr) offset = reinterpret_cast<std::uintptr_t>(ui) - reinterpret_cast<std::uintptr_t>(component);
        offsets.emplace(type, offset);
    }
    slot = {type, offset};
    return offset;
}

}  // namespace

UIBehaviour* AsUiBehaviour(Component* component) {
    if (component == nullptr) return nullptr;
    std::ptrdiff_t offset = UiOffset(component);
    if (offset == kNone) return nullptr;
    return reinterpret_cast<UIBehaviour*>(reinterpret_cast<std::uintptr_t>(component) + offset);
}

const UIBehaviour* AsUiBehaviour(const Component* component) {
    return AsUiBehaviour(const_cast<Component*>(component));
}

RectTransform* AsRectTransform(Transform* transform) {
    if (transform == nullptr) return nullptr;
    const std::type_info& type = typeid(*transform);
    if (&type == &typeid(RectTransform)) return static_cast<RectTransform*>(transform);
    if (&type == &typeid(Transform)) return nullptr;
    return dynamic_cast<RectTransform*>(transform);
}

const RectTransform* AsRectTransform(const Transform* transform) {
    return AsRectTransform(const_cast<Transform*>(transform));
}

}  // namespace engine
