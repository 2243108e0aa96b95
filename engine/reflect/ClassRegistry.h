#pragma once

#include "engine/base/Failure.h"
#include "engine/core/Object.h"
#include "engine/reflect/Described.h"
#include "engine/reflect/FieldList.h"
#include "engine/reflect/TypeName.h"

#include <boost/mp11/algorithm.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

// Classes found by their full names (screens, buff kinds, card configurations, models, controllers): name ->
// factory, base class, field list.
// - Filled by explicit registration functions called at start-up:
//       void RegisterStageTypes(ClassRegistry& r) { r.Add<DoorSwitch>("Orvane.DoorSwitch"); }
//   There is no static self-registration: it would be dropped from the static libraries the layers are.
// - The base of a class is its nearest described public base that is registered here, whichever is added first.
// - An abstract class may be registered as a base; Create on it throws Usage.
// - A class with a private default constructor can be registered when it befriends ClassRegistry.
// - Main thread only. Entries live as long as their registry.

namespace engine {

class ClassRegistry;

// One registered class.
class ClassEntry {
public:
    const std::string& Name() const { return name_; }
    std::type_index Type() const { return type_; }
    // The nearest registered base, or null.
    const ClassEntry* Base() const { return base_; }
    bool Abstract() const { return make_ == nullptr; }
    // A new default-constructed object; throws Usage for an abstract class.
    std::unique_ptr<Object> Create() const;
    // True when baseName is this class or one of its registered bases.
    bool IsA(std::string_view baseName) const;
    const FieldList& Fields() const { return fields_; }

private:
    friend class ClassRegistry;
    ClassEntry(std::string name, std::type_index type, std::unique_ptr<Object> (*make)(), FieldList fields,
               std::vector<std::type_index> ancestors)
        : name_(std::move(name)), type_(type), make_(make), fields_(std::move(fields)),
          ancestors_(std::move(ancestors)) {}

    std::string name_;
    std::type_index type_;
    std::unique_ptr<Object> (*make_)();
    FieldList fields_;
    std::vector<std::type_index> ancestors_;  // described public bases, nearest first
    const ClassEntry* base_ = nullptr;
};

class ClassRegistry {
public:
    // The process-wide registry the game's registration functions fill.
    static ClassRegistry& Global();

    ClassRegistry() = default;
    ClassRegistry(const ClassRegistry&) = delete;
    ClassRegistry& operator=(const ClassRegistry&) = delete;

    // --- registering ---
    // Registers T (derived from Object) under fullName. Adding the same class under the same name again returns
    // the existing entry; a name or a class already registered otherwise throws Usage.
    template <class T>
    const ClassEntry& Add(std::string_view fullName);
    // Registers T under its declared TypeName.
    template <class T>
    const ClassEntry& Add() {
        return Add<T>(TypeName<T>());
    }

    // --- finding ---
    const ClassEntry* Find(std::string_view fullName) const;
    // Throws MissingKey when no class has that name.
    const ClassEntry& At(std::string_view fullName) const;
    const ClassEntry* FindByType(std::type_index type) const;
    template <class T>
    const ClassEntry* FindByType() const {
        return FindByType(std::type_index(typeid(T)));
    }
    // Names of the registered classes derived from baseName (not baseName itself), in registration order.
    std::vector<std::string> NamesDerivedFrom(std::string_view baseName) const;
    std::size_t Count() const { return entries_.size(); }

private:
    template <class T>
    static std::unique_ptr<Object> Make() {
        return std::unique_ptr<Object>(new T());
    }
    template <class T>
    static std::vector<std::type_index> AncestorsOf();

    const ClassEntry& Insert(std::unique_ptr<ClassEntry> entry);
    void LinkBases();

    std::vector<std::unique_ptr<ClassEntry>> entries_;  // registration order
    std::map<std::string, ClassEntry*, std::less<>> byName_;
    std::map<std::type_index, ClassEntry*> byType_;
};

// ==== implementation ====

template <class T>
std::vector<std::type_index> ClassRegistry::AncestorsOf() {
    // Breadth-first over described public bases, so nearer bases come first.
    std::vector<std::type_index> ancestors;
    boost::mp11::mp_for_each<boost::mp11::mp_transform<std::add_pointer_t, reflect_detail::DescribedBasesOf<T>>>(
        [&](auto* base) {
            using B = typename std::remove_pointer_t<decltype(base)>::type;
            ancestors.emplace_back(typeid(B));
        });
    boost::mp11::mp_for_each<boost::mp11::mp_transform<std::add_pointer_t, reflect_detail::DescribedBasesOf<T>>>(
        [&](auto* base) {
            using B = typename std::remove_pointer_t<decltype(base)>::type;
            for (std::type_index farther : AncestorsOf<B>())
                if (std::find(ancestors.begin(), ancestors.end(), farther) == ancestors.end())
                    ancestors.push_back(farther);
        });
    return ancestors;
}

template <class T>
const ClassEntry& ClassRegistry::Add(std::string_view fullName) {
    static_assert(std::is_base_of_v<Object, T>, "ClassRegistry: a registered class derives from engine::Object");
    std::unique_ptr<Object> (*make)() = nullptr;
    if constexpr (!std::is_abstract_v<T>) make = &ClassRegistry::Make<T>;
    std::string name(fullName);
    auto entry = std::unique_ptr<ClassEntry>(
        new ClassEntry(name, std::type_index(typeid(T)), make, FieldList::Of<T>(name), AncestorsOf<T>()));
    return Insert(std::move(entry));
}

}  // namespace engine
