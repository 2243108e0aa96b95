#pragma once

#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/Enum.h"

#include <map>
#include <string>
#include <string_view>

// Enumerations turned into name and class registries: a member name of a kind enumeration names the class that
// implements the kind. Main thread only.

namespace Util::Reflection {

// Member name -> member, every declared name (two names of one value both appear); names starting with "_" are
// skipped when disableDash.
template <engine::DescribedEnum TEnum>
std::map<std::string, TEnum, std::less<>> Enum2Dict(bool disableDash) {
    std::map<std::string, TEnum, std::less<>> dict;
    for (const auto& member : engine::EnumMembers<TEnum>()) {
        if (disableDash && member.name.starts_with('_')) continue;
        dict.insert_or_assign(std::string(member.name), member.value);
    }
    return dict;
}

// Member -> the registered class whose full name is exactly typeNamespace followed by the member name (nothing
// put between them), else defaultType, else null: every member that is not skipped gets its entry. Names
// starting with "_" are skipped when disableDash. Members sharing one value: the later name's class wins.
// Entries live as long as the registry.
template <engine::DescribedEnum TEnum>
std::map<TEnum, const engine::ClassEntry*> Enum2Types(
    std::string_view typeNamespace, const engine::ClassEntry* defaultType, bool disableDash,
    const engine::ClassRegistry& registry = engine::ClassRegistry::Global()) {
    std::map<TEnum, const engine::ClassEntry*> types;
    std::string fullName;
    for (const auto& member : engine::EnumMembers<TEnum>()) {
        if (disableDash && member.name.starts_with('_')) continue;
        fullName.assign(typeNamespace).append(member.name);
        const engine::ClassEntry* found = registry.Find(fullName);
        types.insert_or_assign(member.value, found != nullptr ? found : defaultType);
    }
    return types;
}

}  // namespace Util::Reflection
