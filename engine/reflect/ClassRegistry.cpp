/*
 * Keeps one owned entry per class and indexes it by full name and by C++ type. Each insertion
 * first checks both indexes for a clash, then recomputes the base links of all entries. IsA and
 * NamesDerivedFrom follow those links, not the C++ hierarchy, so an ancestor counts only once it
 * is registered.
 */
#include "engine/reflect/ClassRegistry.h"

#include <fmt/format.h>

namespace engine {

std::unique_ptr<Object> ClassEntry::Create() const {
    if (!make_) throw Usage(fmt::format("class registry: [{}] is abstract and cannot be created", name_));
    return make_();
}

bool ClassEntry::IsA(std::string_view baseName) const {
    for (const ClassEntry* entry = this; entry; entry = entry->base_)
        if (entry->name_ == baseName) return true;
    return false;
}

ClassRegistry& ClassRegistry::Global() {
    static ClassRegistry registry;
    return registry;
}

const ClassEntry& ClassRegistry::Insert(std::unique_ptr<ClassEntry> entry) {
    auto sameName = byName_.find(entry->name_);
    auto sameType = byType_.find(entry->type_);
    // Both lookups must reach the same entry to count as a repeat. Reusing a name for a second
    // class, or a class under a second name, falls through to a throw before anything is stored.
    if (sameName != byName_.end() && sameType != byType_.end() && sameName->second == sameType->second)
        return *sameName->second;  // a registration function run twice
    if (sameName != byName_.end())
        throw Usage(fmt::format("class registry: [{}] is already the name of another class", entry->name_));
    if (sameType != byType_.end())
        throw Usage(
            fmt::format("class registry: [{}] is already registered as [{}]", entry->name_, sameType->second->name_));
    // Taken before the move, which leaves entry null. The heap object stays put when entries_
    // grows, so the maps and base links can hold plain pointers.
    ClassEntry* added = entry.get();
    entries_.push_back(std::move(entry));
    byName_.emplace(added->name_, added);
    byType_.emplace(added->type_, added);
    LinkBases();
    return *added;
}

void ClassRegistry::LinkBases() {
    // Redone on every Add, so a base registered after its derived classes still links them.
    for (const auto& entry : entries_) {
        entry->base_ = nullptr;
        // Ancestors are nearest first, so the first registered one wins. If C derives from B and B
        // from A, C links to A while only A is registered, and to B once B is added.
        for (std::type_index ancestor : entry->ancestors_) {
            auto found = byType_.find(ancestor);
            if (found != byType_.end()) {
                entry->base_ = found->second;
                break;
            }
        }
    }
}

const ClassEntry* ClassRegistry::Find(std::string_view fullName) const {
    auto found = byName_.find(fullName);
    return found != byName_.end() ? found->second : nullptr;
}

const ClassEntry& ClassRegistry::At(std::string_view fullName) const {
    if (const ClassEntry* entry = Find(fullName)) return *entry;
    throw MissingKey(fmt::format("class registry: no class is named [{}]", fullName));
}

const ClassEntry* ClassRegistry::FindByType(std::type_index type) const {
    auto found = byType_.find(type);
    return found != byType_.end() ? found->second : nullptr;
}

std::vector<std::string> ClassRegistry::NamesDerivedFrom(std::string_view baseName) const {
    std::vector<std::string> names;
    // IsA also accepts the class itself, hence the separate name test. An unregistered baseName
    // gives an empty list.
    for (const auto& entry : entries_)
        if (entry->name_ != baseName && entry->IsA(baseName)) names.push_back(entry->name_);
    return names;
}

}  // namespace engine
