/*
 * Turns a member name into a field read or write, a property access or a method call on a live
 * object. The accessors first pass the object through ClassOf, which yields the class entry or
 * throws, then look the name up in that entry's field list, in the global member table, or in
 * both. Unknown field and property names end quietly with an empty Box or no write, while calling
 * an unknown method throws. No state is kept between calls, so lookups are repeated each time.
 */
#include "framework/core/json/JsRef.h"

#include "engine/base/Failure.h"
#include "engine/reflect/TypeName.h"

#include <fmt/format.h>

#include <typeinfo>

namespace {

// Cuts through the last separator: "Orvane.Shop" with "." finds index 6, erases 7 characters and
// leaves "Shop". A name without the separator comes back whole.
std::string AfterLast(std::string name, std::string_view separator) {
    std::size_t at = name.rfind(separator);
    if (at != std::string::npos) name.erase(0, at + separator.size());
    return name;
}

// Turns the field list's InvalidCast into the InvalidArgument that callers of the accessors are
// promised, keeping the message. Property writes do not pass through here.
void WriteField(const engine::FieldList& fields, engine::Object& o, std::string_view key, const engine::Box& value) {
    try {
        fields.Set(o, key, value);
    } catch (const engine::InvalidCast& e) {
        throw engine::InvalidArgument(e.what());
    }
}

}  // namespace

// ==== the accessors ====

engine::Box JsRef::_::FP::Item(const engine::Object* o, std::string_view key) const {
    const engine::ClassEntry& type = ClassOf(o);
    // The field is tested first, so it hides a property of the same name.
    if (type.Fields().Find(key) != nullptr) return type.Fields().Get(*o, key);
    if (const JsPropertyInfo* p = JsMembers::Global().FindProperty(type, key, _ipnp)) return p->Get(*o);
    return {};
}

void JsRef::_::FP::Item(engine::Object* o, std::string_view key, const engine::Box& value) const {
    const engine::ClassEntry& type = ClassOf(o);
    // Once a field matches, the property branch is out of reach: a value of the wrong type throws
    // here and is not offered to a property of that name.
    if (type.Fields().Find(key) != nullptr) {
        WriteField(type.Fields(), *o, key, value);
    } else if (const JsPropertyInfo* p = JsMembers::Global().FindProperty(type, key, _ipnp)) {
        p->Set(*o, value);
    }
}

engine::Box JsRef::_::Field::Item(const engine::Object* o, std::string_view key) const {
    const engine::ClassEntry& type = ClassOf(o);
    if (type.Fields().Find(key) == nullptr) return {};
    return type.Fields().Get(*o, key);
}

void JsRef::_::Field::Item(engine::Object* o, std::string_view key, const engine::Box& value) const {
    // Runs before the name is looked up, so a null or unregistered object throws even when the key
    // matches nothing.
    const engine::ClassEntry& type = ClassOf(o);
    if (type.Fields().Find(key) != nullptr) WriteField(type.Fields(), *o, key, value);
}

engine::Box JsRef::_::Property::Item(const engine::Object* o, std::string_view key) const {
    const engine::ClassEntry& type = ClassOf(o);
    const JsPropertyInfo* p = JsMembers::Global().FindProperty(type, key, _ipnp);
    return p != nullptr ? p->Get(*o) : engine::Box();
}

void JsRef::_::Property::Item(engine::Object* o, std::string_view key, const engine::Box& value) const {
    const engine::ClassEntry& type = ClassOf(o);
    if (const JsPropertyInfo* p = JsMembers::Global().FindProperty(type, key, _ipnp)) p->Set(*o, value);
}

engine::Box JsRef::_::Method::Item(engine::Object* o, const std::string& key, std::vector<engine::Box>& args) const {
    const engine::ClassEntry& type = ClassOf(o);
    const JsMethodInfo* found = FindMethod(type, key, _ipnp);
    if (found == nullptr) throw engine::MissingObject(fmt::format("JsRef: {} has no method [{}]", type.Name(), key));
    return found->Invoke(o, args);
}

engine::Box JsRef::_::Method::Item(engine::Object* o, const std::string& key, std::vector<engine::Box>&& args) const {
    // Inside the body args is a named variable and so an lvalue, which selects the overload above
    // instead of recursing. Values written back land in the caller's expiring vector.
    return Item(o, key, args);
}

const JsMethodInfo* JsRef::_::Method::Item(const engine::Object* o, const std::string& key) const {
    return FindMethod(ClassOf(o), key, _ipnp);
}

// ==== JsRef ====

std::string JsRef::GetTypeName(const engine::Object* o) {
    // Must precede typeid(*o), which needs an object to inspect. This is also why null gives a
    // name here while ClassOf throws.
    if (o == nullptr) return "null";
    if (const engine::ClassEntry* type = engine::ClassRegistry::Global().FindByType(typeid(*o)))
        return AfterLast(type->Name(), ".");
    // An unregistered class still gets a name, cut at "::" because this text comes from the
    // compiler's type name and not from a dotted registered one.
    return AfterLast(engine::reflect_detail::CompilerTypeName(typeid(*o)), "::");
}

void JsRef::ForIn(const engine::Object* o, const std::function<void(const engine::Field&)>& onForin) {
    const engine::ClassEntry& type = ClassOf(o);
    for (const engine::Field& f : type.Fields().Fields()) onForin(f);
}

const engine::ClassEntry& JsRef::ClassOf(const engine::Object* o) {
    if (o == nullptr) throw engine::MissingObject("JsRef: the object is none");
    // Looks up the object's dynamic type, not the static type of the pointer.
    const engine::ClassEntry* type = engine::ClassRegistry::Global().FindByType(typeid(*o));
    if (type == nullptr)
        throw engine::Usage(fmt::format("JsRef: [{}] is not in the class registry, so nothing of it is reached by name",
                                        engine::reflect_detail::CompilerTypeName(typeid(*o))));
    return *type;
}

const JsMethodInfo* JsRef::FindMethod(const engine::ClassEntry& type, const std::string& key, BindingFlags flags) {
    // Passing &key restricts the list to that name. Two or more matches are refused below because
    // a name alone cannot choose between overloads.
    std::vector<const JsMethodInfo*> found = JsMembers::Global().Methods(type, flags, &key);
    if (found.empty()) return nullptr;
    if (found.size() > 1)
        throw AmbiguousMatch(fmt::format("JsRef: {} has {} methods named [{}]; name the parameter types", type.Name(),
                                         found.size(), key));
    return found.front();
}
