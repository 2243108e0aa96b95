/*
 * Maps each behaviour's dynamic type to its phase mask in one process-wide table, where adding a
 * type again replaces its mask.
 */
#include "engine/core/BehaviourTypes.h"

#include <unordered_map>

namespace engine {
namespace {

// Built on first use, so registering during static initialization works.
std::unordered_map<std::type_index, PhaseMask>& Table() {
    static std::unordered_map<std::type_index, PhaseMask> table;
    return table;
}

}  // namespace

void BehaviourTypes::Add(std::type_index type, PhaseMask phases) { Table()[type] = phases; }

PhaseMask BehaviourTypes::Find(std::type_index type) {
    auto& table = Table();
    auto it = table.find(type);
    return it == table.end() ? PhaseMask::All : it->second;
}

}  // namespace engine
