#pragma once

#include <cstdint>
#include <typeindex>
#include <typeinfo>

namespace engine {

// The per-frame phases a behaviour type takes part in, one bit each.
enum class PhaseMask : std::uint8_t {
    None = 0,
    FixedUpdate = 1 << 0,
    Update = 1 << 1,
    LateUpdate = 1 << 2,
    OnGUI = 1 << 3,
    All = FixedUpdate | Update | LateUpdate | OnGUI,
};

constexpr PhaseMask operator|(PhaseMask a, PhaseMask b) { return PhaseMask(std::uint8_t(a) | std::uint8_t(b)); }
constexpr PhaseMask operator&(PhaseMask a, PhaseMask b) { return PhaseMask(std::uint8_t(a) & std::uint8_t(b)); }
constexpr PhaseMask& operator|=(PhaseMask& a, PhaseMask b) { return a = a | b; }
constexpr bool Has(PhaseMask mask, PhaseMask phase) { return (mask & phase) != PhaseMask::None; }

// Table from a behaviour's dynamic type to the phases that type overrides, so that the frame loop puts each
// behaviour only in the phase lists it needs.
// - AddComponent<T> fills it for T; code that creates components by name (templates, cloning) registers its
//   types with RegisterBehaviour<T>() at start-up, next to their class registration.
// - A type never registered counts as taking part in every phase: correct, only slower.
// NOTE: process-wide rather than per engine: the mask is a fixed property of the type, so sharing it can not make
// one test depend on another.
class BehaviourTypes {
public:
    template <class T>
    static void Register() {
        // Once per type: the table lookup is paid by the first AddComponent<T> only.
        static const bool registered = (Add(typeid(T), T::template PhasesOf<T>()), true);
        (void)registered;
    }
    static void Add(std::type_index type, PhaseMask phases);
    // Phases of a registered type; PhaseMask::All for one never registered.
    static PhaseMask Find(std::type_index type);
};

// Notes the per-frame phases of behaviour type T (see BehaviourTypes).
template <class T>
void RegisterBehaviour() {
    BehaviourTypes::Register<T>();
}

}  // namespace engine
