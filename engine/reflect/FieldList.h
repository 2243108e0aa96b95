#pragma once

#include "engine/base/Failure.h"
#include "engine/core/Object.h"
#include "engine/core/RefBase.h"
#include "engine/reflect/Box.h"
#include "engine/reflect/Described.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/TypeName.h"

#include <boost/json.hpp>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

// The fields of one Object class, reachable by name: the members its Boost.Describe list names (see Described.h
// for which ones and in what order). This one list drives templates (JSON), cloning (copy, handle remapping) and
// access by name; nothing outside it can be reached by name.
// - Every operation checks that the object is of the list's class (or derived from it) and throws InvalidCast
//   otherwise.
// - Main thread only.

namespace engine {

// One field: its name, the type it holds and type-erased access to it.
class Field {
public:
    std::string_view Name() const { return name_; }
    // Readable type name ("float", "vector<int32>", "Ref<Transform>"), for inspectors and messages.
    const std::string& TypeName() const { return typeName_; }
    const std::type_info& Type() const { return *type_; }

private:
    friend class FieldList;
    // self always points at an object of the list's class.
    using ReadFn = void (*)(void* self, const boost::json::value& json, JsonContext& ctx);
    using WriteFn = boost::json::value (*)(const void* self, JsonContext& ctx);
    using CopyFn = bool (*)(const void* from, void* to);  // false when the type cannot be copied
    using RefsFn = void (*)(void* self, const std::function<void(RefBase&)>& visit);
    using GetFn = bool (*)(const void* self, Box& out);    // false when a Box cannot hold the type
    using SetFn = bool (*)(void* self, const Box& value);  // false when the value is of another type

    std::string_view name_;
    std::string typeName_;
    const std::type_info* type_ = nullptr;
    ReadFn read_ = nullptr;
    WriteFn write_ = nullptr;
    CopyFn copy_ = nullptr;
    RefsFn refs_ = nullptr;  // null when the type cannot hold a handle
    GetFn get_ = nullptr;
    SetFn set_ = nullptr;
};

class FieldList {
public:
    // The list of T (an Object class); empty when T is not described. className names T in messages.
    template <class T>
    static FieldList Of(std::string className);
    template <class T>
    static FieldList Of() {
        return Of<T>(ReadableTypeName<T>());
    }

    // --- the list ---
    const std::string& ClassName() const { return className_; }
    // In field-list order; valid while the list lives.
    std::span<const Field> Fields() const { return fields_; }
    std::size_t Count() const { return fields_.size(); }
    const Field* Find(std::string_view name) const;

    // --- JSON ---
    // Reads the fields present in json by the walker's rules (Json.h); others keep their values.
    void ReadJson(Object& object, const boost::json::object& json, JsonContext& ctx) const;
    boost::json::object WriteJson(const Object& object, JsonContext& ctx) const;

    // --- cloning ---
    // Assigns every field of from to to (a unique_ptr field gets a copy of its target); both must be of the
    // list's class. Throws Usage for a field whose type cannot be copied.
    void CopyFields(const Object& from, Object& to) const;
    // Calls visit for every handle in the fields: handle members, handles inside lists, arrays, optionals, tables
    // and described records held by value (not behind pointers, whose targets may be shared).
    void ForEachRef(Object& object, const std::function<void(RefBase&)>& visit) const;

    // --- by name ---
    // A copy of the field's value. Throws MissingKey for an unknown name, Usage for a type a Box cannot hold.
    Box Get(const Object& object, std::string_view name) const;
    // Assigns the boxed value, which must be of the field's exact type; none empties a handle, optional or
    // pointer field. Throws MissingKey for an unknown name, InvalidCast for a value of another type.
    void Set(Object& object, std::string_view name, const Box& value) const;

private:
    FieldList() = default;
    void* Self(const Object& object) const;
    const Field& At(std::string_view name) const;

    std::string className_;
    void* (*cast_)(Object*) = nullptr;  // dynamic_cast to the list's class, as void*
    std::vector<Field> fields_;
};

// ==== implementation ====

namespace reflect_detail {

// True when a value of T may contain a handle that ForEachRef must visit.
template <class T>
constexpr bool MayHoldRefs() {
    if constexpr (std::is_base_of_v<RefBase, T>) {
        return true;
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value || IsOptional<T>::value) {
        return MayHoldRefs<typename T::value_type>();
    } else if constexpr (IsMap<T>::value) {
        return MayHoldRefs<typename T::mapped_type>();
    } else if constexpr (DescribedClass<T>) {
        bool any = false;
        boost::mp11::mp_for_each<FieldsOf<T>>([&](auto field) {
            using D = typename decltype(field)::Desc;
            using U = std::remove_cvref_t<decltype(std::declval<T&>().*D::pointer)>;
            if (MayHoldRefs<U>()) any = true;
        });
        return any;
    } else {
        return false;
    }
}

template <class T>
void VisitRefs(T& value, const std::function<void(RefBase&)>& visit) {
    if constexpr (std::is_base_of_v<RefBase, T>) {
        visit(value);
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        for (auto& element : value) VisitRefs(element, visit);
    } else if constexpr (IsOptional<T>::value) {
        if (value) VisitRefs(*value, visit);
    } else if constexpr (IsMap<T>::value) {
        for (auto& entry : value) VisitRefs(entry.second, visit);
    } else if constexpr (DescribedClass<T>) {
        ForEachDescribedField<T>([&](auto field) {
            using D = typename decltype(field)::Desc;
            VisitRefs(value.*D::pointer, visit);
        });
    }
}

template <class U>
constexpr bool kNullable =
    std::is_base_of_v<RefBase, U> || IsOptional<U>::value || IsSharedPtr<U>::value || IsUniquePtr<U>::value;

}  // namespace reflect_detail

template <class T>
FieldList FieldList::Of(std::string className) {
    static_assert(std::is_base_of_v<Object, T>, "FieldList: T must derive from engine::Object");
    FieldList list;
    list.className_ = std::move(className);
    list.cast_ = [](Object* object) -> void* { return dynamic_cast<T*>(object); };
    if constexpr (DescribedClass<T>) {
        ForEachDescribedField<T>([&](auto fieldOf) {
            using D = typename decltype(fieldOf)::Desc;
            using U = std::remove_cvref_t<decltype(std::declval<T&>().*D::pointer)>;
            Field field;
            field.name_ = D::name;
            field.typeName_ = ReadableTypeName<U>();
            field.type_ = &typeid(U);
            field.read_ = [](void* self, const boost::json::value& json, JsonContext& ctx) {
                JsonRead(json, static_cast<T*>(self)->*D::pointer, ctx);
            };
            field.write_ = [](const void* self, JsonContext& ctx) {
                return JsonWrite(static_cast<const T*>(self)->*D::pointer, ctx);
            };
            field.copy_ = [](const void* from, void* to) {
                const U& source = static_cast<const T*>(from)->*D::pointer;
                U& target = static_cast<T*>(to)->*D::pointer;
                if constexpr (std::is_copy_assignable_v<U>) {
                    target = source;
                    return true;
                } else if constexpr (reflect_detail::IsUniquePtr<U>::value) {
                    using P = typename U::element_type;
                    if constexpr (std::is_copy_constructible_v<P> && !std::is_polymorphic_v<P>) {
                        target = source ? std::make_unique<P>(*source) : nullptr;
                        return true;
                    } else {
                        return false;
                    }
                } else {
                    return false;
                }
            };
            if constexpr (reflect_detail::MayHoldRefs<U>()) {
                field.refs_ = [](void* self, const std::function<void(RefBase&)>& visit) {
                    reflect_detail::VisitRefs(static_cast<T*>(self)->*D::pointer, visit);
                };
            }
            field.get_ = [](const void* self, Box& out) {
                if constexpr (std::is_copy_constructible_v<U>) {
                    out = Box(static_cast<const T*>(self)->*D::pointer);
                    return true;
                } else {
                    return false;
                }
            };
            field.set_ = [](void* self, const Box& value) {
                U& target = static_cast<T*>(self)->*D::pointer;
                if (value.IsNone()) {
                    if constexpr (std::is_base_of_v<RefBase, U>) {
                        return target.Retarget(nullptr);
                    } else if constexpr (reflect_detail::kNullable<U>) {
                        target.reset();
                        return true;
                    }
                }
                if constexpr (std::is_copy_assignable_v<U>) {
                    if (const U* source = value.TryAs<U>()) {
                        target = *source;
                        return true;
                    }
                }
                return false;
            };
            list.fields_.push_back(std::move(field));
        });
    }
    return list;
}

}  // namespace engine
