/*
 * Holds, per class, the methods and properties that can be reached by name, and answers lookups
 * over a class and its bases. Registration opens a class's list, checks each parameter list
 * against the real function, and refuses duplicates before storing a descriptor. Lookups walk from
 * the class towards its bases and hand out pointers to the stored descriptors, whose Invoke, Get
 * and Set then run the registered functions.
 */
#include "framework/core/json/JsMembers.h"

#include <algorithm>
#include <set>

// ==== JsParam ====

JsParam JsParam::In() const {
    // Works on a copy, as Out and Default do, so marks can be chained on a temporary and the
    // original stays unmarked.
    JsParam p = *this;
    p.in = true;
    return p;
}

JsParam JsParam::Out() const {
    JsParam p = *this;
    p.out = true;
    return p;
}

JsParam JsParam::Default(engine::Box value) const {
    JsParam p = *this;
    p.hasDefault = true;
    p.defaultValue = std::move(value);
    return p;
}

// ==== JsMethodInfo ====

bool JsMethodInfo::HasParameterTypes(const std::vector<std::type_index>& types) const {
    // The sizes must match before the loop, which indexes params_ by positions in types.
    if (types.size() != params_.size()) return false;
    for (std::size_t i = 0; i < types.size(); ++i)
        if (types[i] != params_[i].type) return false;
    return true;
}

engine::Box JsMethodInfo::Invoke(engine::Object* self, std::vector<engine::Box>& args) const {
    if (!isStatic_ && self == nullptr)
        throw engine::MissingObject(
            fmt::format("JsRef: [{}] of {} is an instance method and needs an object", name_, declaringClass_));
    // Defaults are not filled in here: a method with two parameters needs two arguments even when
    // one has a default.
    if (args.size() != params_.size())
        throw engine::InvalidArgument(
            fmt::format("JsRef: [{}] takes {} argument(s), {} given", name_, params_.size(), args.size()));
    // Passes this descriptor along because the stored function reads the name and the out marks
    // from it. Argument types and the class of self are checked in there.
    return invoke_(*this, self, args);
}

// ==== JsPropertyInfo ====

engine::Box JsPropertyInfo::Get(const engine::Object& self) const { return get_(self); }

void JsPropertyInfo::Set(engine::Object& self, const engine::Box& value) const {
    // Calling an empty std::function would throw std::bad_function_call, which names no property.
    if (!set_)
        throw engine::InvalidArgument(fmt::format("JsRef: property [{}] of {} is read-only", name_, declaringClass_));
    set_(self, value);
}

// ==== JsMembers ====

JsMembers& JsMembers::Global() {
    // Built on the first call, so registration code may run during static initialization in any
    // order.
    static JsMembers members;
    return members;
}

JsMembers::ClassMembers& JsMembers::Open(std::type_index type, std::string className) {
    auto found = classes_.find(type);
    if (found != classes_.end()) {
        // One type keeps one name, since its descriptors copy the class name for their messages.
        if (found->second->className != className)
            throw engine::Usage(
                fmt::format("JsMembers: [{}] is already listed as [{}]", className, found->second->className));
        return *found->second;
    }
    auto members = std::make_unique<ClassMembers>();
    members->className = std::move(className);
    return *classes_.emplace(type, std::move(members)).first->second;
}

const JsMembers::ClassMembers* JsMembers::Find(std::type_index type) const {
    auto found = classes_.find(type);
    return found == classes_.end() ? nullptr : found->second.get();
}

void JsMembers::AddMethod(ClassMembers& members, std::unique_ptr<JsMethodInfo> method) {
    std::vector<std::type_index> types;
    for (const JsParamInfo& p : method->params_) types.push_back(p.type);
    // Parameter types are stored without reference or const, so overloads taking int and int&
    // count as the same signature and the second is refused.
    for (const auto& existing : members.methods)
        if (existing->name_ == method->name_ && existing->HasParameterTypes(types))
            throw engine::Usage(fmt::format("JsMembers: {} lists [{}] twice with the same parameter types",
                                            members.className, method->name_));
    // The list holds owning pointers, so growing it moves the pointers and not the descriptors
    // that Methods has handed out.
    members.methods.push_back(std::move(method));
}

void JsMembers::AddProperty(ClassMembers& members, std::unique_ptr<JsPropertyInfo> property) {
    for (const auto& existing : members.properties)
        if (existing->name_ == property->name_)
            throw engine::Usage(
                fmt::format("JsMembers: {} lists the property [{}] twice", members.className, property->name_));
    members.properties.push_back(std::move(property));
}

void JsMembers::MatchParams(const std::string& method, std::vector<JsParamInfo>& params,
                            const std::vector<JsParam>& given) {
    // Guards the indexing of given below. A throw from this method lists nothing, because the
    // Builder calls it before adding the descriptor.
    if (given.size() != params.size())
        throw engine::Usage(
            fmt::format("JsMembers: [{}] has {} parameter(s) but {} are named", method, params.size(), given.size()));
    for (std::size_t i = 0; i < params.size(); ++i) {
        JsParamInfo& p = params[i];
        const JsParam& g = given[i];
        if (g.out && !p.isByRef)
            throw engine::Usage(
                fmt::format("JsMembers: [{}] parameter [{}] is marked out but is not a non-const "
                            "reference",
                            method, g.name));
        // The match is exact, without conversion: an int default for a double parameter throws. A
        // none default fits any type, and a Box parameter takes a default of any type.
        if (g.hasDefault && !g.defaultValue.IsNone() && std::type_index(g.defaultValue.Type()) != p.type &&
            p.type != std::type_index(typeid(engine::Box)))
            throw engine::Usage(fmt::format("JsMembers: [{}] parameter [{}] is {} but its default is {}", method,
                                            g.name, p.typeName, g.defaultValue.TypeName()));
        p.name = g.name;
        p.isIn = g.in;
        p.isOut = g.out;
        p.hasDefault = g.hasDefault;
        p.defaultValue = g.defaultValue;
    }
}

namespace {

// Needs one bit from each pair. Instance | Public (4 | 16 = 20) lets public instance members
// through, while Instance alone or Default lets nothing through. Protected and private both count
// as NonPublic.
bool Passes(bool isStatic, JsAccess access, BindingFlags flags) {
    if (!HasFlag(flags, isStatic ? BindingFlags::Static : BindingFlags::Instance)) return false;
    return HasFlag(flags, access == JsAccess::Public ? BindingFlags::Public : BindingFlags::NonPublic);
}

std::vector<std::type_index> TypesOf(const JsMethodInfo& method) {
    std::vector<std::type_index> types;
    for (const JsParamInfo& p : method.Parameters()) types.push_back(p.type);
    return types;
}

}  // namespace

std::vector<const JsMethodInfo*> JsMembers::Methods(const engine::ClassEntry& type, BindingFlags flags,
                                                    const std::string* name) const {
    std::vector<const JsMethodInfo*> result;
    // Signatures listed by more derived classes: an inherited method with one of them is replaced.
    std::set<std::pair<std::string, std::vector<std::type_index>>> replaced;
    for (const engine::ClassEntry* entry = &type; entry != nullptr; entry = entry->Base()) {
        const ClassMembers* members = Find(entry->Type());
        // A class without a list does not end the walk; its bases may still have one.
        if (members == nullptr) continue;
        const bool own = entry == &type;
        for (const auto& method : members->methods) {
            if (name != nullptr && method->Name() != *name) continue;
            if (!own && method->Access() == JsAccess::Private) continue;
            if (!Passes(method->IsStatic(), method->Access(), flags)) continue;
            if (replaced.contains({method->Name(), TypesOf(*method)})) continue;
            result.push_back(method.get());
        }
        // Runs after the loop so that a class's methods do not hide each other, and records even
        // those the filters skipped. If a class lists a private Buy(int) and its base a public
        // one, a lookup with Instance | Public finds neither: the first fails the flags and the
        // second is already replaced.
        for (const auto& method : members->methods) replaced.insert({method->Name(), TypesOf(*method)});
    }
    return result;
}

// Properties are treated as instance members, so flags without Instance give null whatever else
// they hold. Names are unique within one class, so the first match there is its sole candidate.
const JsPropertyInfo* JsMembers::FindProperty(const engine::ClassEntry& type, std::string_view name,
                                              BindingFlags flags) const {
    for (const engine::ClassEntry* entry = &type; entry != nullptr; entry = entry->Base()) {
        const ClassMembers* members = Find(entry->Type());
        if (members == nullptr) continue;
        for (const auto& property : members->properties) {
            if (property->Name() != name) continue;
            if (entry != &type && property->Access() == JsAccess::Private) break;  // not inherited: look further up
            // The nearest property of the name hides those further up, whether the flags let it through or not.
            return Passes(false, property->Access(), flags) ? property.get() : nullptr;
        }
    }
    return nullptr;
}
