/*
 * Applies the type-erased accessors of a field list to an object passed as Object. Self first
 * converts the object to the list's class, and the resulting pointer goes to the function stored
 * in each field. Operations on the whole object go through the fields in list order, while Get and
 * Set look one up by name first.
 */
#include "engine/reflect/FieldList.h"

#include <fmt/format.h>

namespace engine {

const Field* FieldList::Find(std::string_view name) const {
    for (const Field& field : fields_)
        if (field.name_ == name) return &field;
    return nullptr;
}

const Field& FieldList::At(std::string_view name) const {
    if (const Field* field = Find(name)) return *field;
    throw MissingKey(fmt::format("fields: [{}] has no field [{}]", className_, name));
}

void* FieldList::Self(const Object& object) const {
    // The list's functions cast void* back to its class; only a pointer that dynamic_cast produced may reach them.
    void* self = cast_(const_cast<Object*>(&object));
    if (!self)
        throw InvalidCast(fmt::format("fields: the fields of [{}] used on a [{}]", className_,
                                      reflect_detail::CompilerTypeName(typeid(object))));
    return self;
}

void FieldList::ReadJson(Object& object, const boost::json::object& json, JsonContext& ctx) const {
    void* self = Self(object);
    for (const Field& field : fields_) {
        const boost::json::value* value = json.if_contains(field.name_);
        // An absent key leaves the member untouched, while a key holding JSON null still reaches
        // read_. Keys that match no field are ignored.
        if (!value) continue;
        ctx.PushField(field.name_);
        field.read_(self, *value, ctx);
        ctx.Pop();
    }
}

boost::json::object FieldList::WriteJson(const Object& object, JsonContext& ctx) const {
    const void* self = Self(object);
    boost::json::object json;
    for (const Field& field : fields_) {
        // The name is on the context only while this field is written, so anything nested runs
        // beneath it; the Pop must match before the next field.
        ctx.PushField(field.name_);
        json.emplace(field.name_, field.write_(self, ctx));
        ctx.Pop();
    }
    return json;
}

void FieldList::CopyFields(const Object& from, Object& to) const {
    const void* source = Self(from);
    void* target = Self(to);
    // Copying an object onto itself ends here, even when it has a field that cannot be copied.
    if (source == target) return;
    for (const Field& field : fields_)
        if (!field.copy_(source, target))
            throw Usage(
                fmt::format("fields: [{}.{}] of type [{}] cannot be copied", className_, field.name_, field.typeName_));
}

void FieldList::ForEachRef(Object& object, const std::function<void(RefBase&)>& visit) const {
    void* self = Self(object);
    // Handles are passed by reference to the members themselves, so visit can change them in
    // place.
    for (const Field& field : fields_)
        if (field.refs_) field.refs_(self, visit);
}

Box FieldList::Get(const Object& object, std::string_view name) const {
    // The name is resolved before the object is checked, so an unknown name throws MissingKey even
    // on an object of another class.
    const Field& field = At(name);
    Box value;
    if (!field.get_(Self(object), value))
        throw Usage(
            fmt::format("fields: [{}.{}] of type [{}] cannot be boxed", className_, field.name_, field.typeName_));
    return value;
}

void FieldList::Set(Object& object, std::string_view name, const Box& value) const {
    const Field& field = At(name);
    // No conversion is tried: an int boxed for a float field makes set_ return false, and the
    // message names both types.
    if (!field.set_(Self(object), value))
        throw InvalidCast(fmt::format("fields: [{}.{}] is [{}], the value is [{}]", className_, field.name_,
                                      field.typeName_, value.TypeName()));
}

}  // namespace engine
