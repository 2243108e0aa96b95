#pragma once

#include "framework/core/json/JsMembers.h"
#include "engine/core/Object.h"
#include "engine/reflect/Box.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/FieldList.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Members of an object reached by their names, the way a script indexes an object by a member name: fields and
// properties read and written, fields listed, methods called.
// - What is reachable: the fields of the object's run-time class in the global ClassRegistry (its field list,
//   inherited fields included) and the properties and methods that class and its registered bases list in
//   JsMembers::Global(), seen through InstanceFlag(): instance members of any access of the class itself and the
//   non-private ones it inherits. Nothing else can be reached, whatever name is asked for.
// - Values travel as Boxes of the member's exact type. Writing a value of another type throws
//   engine::InvalidArgument and writes nothing.
// - Every operation but GetTypeName throws engine::MissingObject for a null object, and engine::Usage for an object
//   whose run-time class is not in the registry.
// - Main thread only; objects are borrowed for the call.
class JsRef {
public:
    // The accessors' declarations.
    class _ {
    public:
        // A field, else a property, else nothing.
        struct FP {
            // The field's value, else the property's, else none.
            engine::Box Item(const engine::Object* o, std::string_view key) const;
            // Writes the field, else the property, else does nothing.
            void Item(engine::Object* o, std::string_view key, const engine::Box& value) const;
        };
        struct Field {
            engine::Box Item(const engine::Object* o, std::string_view key) const;
            void Item(engine::Object* o, std::string_view key, const engine::Box& value) const;
        };
        struct Property {
            engine::Box Item(const engine::Object* o, std::string_view key) const;
            // InvalidArgument for a read-only property.
            void Item(engine::Object* o, std::string_view key, const engine::Box& value) const;
        };
        struct Method {
            // Calls the method named key with args (by-reference arguments are written back into args) and gives
            // its result (none for void). MissingObject when there is no such method, AmbiguousMatch when several
            // have the name; the method's own failures pass through.
            engine::Box Item(engine::Object* o, const std::string& key, std::vector<engine::Box>& args) const;
            engine::Box Item(engine::Object* o, const std::string& key, std::vector<engine::Box>&& args) const;
            // The method named key, or null. AmbiguousMatch when several have the name.
            const JsMethodInfo* Item(const engine::Object* o, const std::string& key) const;
        };
    };

    static constexpr _::FP fp{};
    static constexpr _::Field field{};
    static constexpr _::Method method{};
    static constexpr _::Property property{};

    // The member filter of every lookup here: instance members, public or not.
    static constexpr BindingFlags InstanceFlag() { return _ipnp; }

    // The short name of o's run-time class (its registered name without namespace); "null" for none.
    static std::string GetTypeName(const engine::Object* o);
    // The short name of a value that is not an engine object ("vector<int32>").
    template <class T>
        requires(!std::is_base_of_v<engine::Object, T> && !std::is_pointer_v<T> && !std::is_null_pointer_v<T>)
    static std::string GetTypeName(const T&) {
        return js_detail::ShortTypeName<T>();
    }

    // The field's value; none when the class has no field of that name.
    static engine::Box Get(const engine::Object* o, std::string_view key) { return field.Item(o, key); }
    // Writes the field; nothing when the class has no field of that name.
    static void Set(engine::Object* o, std::string_view key, const engine::Box& value) { field.Item(o, key, value); }
    // onForin with every field of o's class, in field-list order.
    static void ForIn(const engine::Object* o, const std::function<void(const engine::Field&)>& onForin);

private:
    static constexpr BindingFlags _ipnp = BindingFlags::Instance | BindingFlags::Public | BindingFlags::NonPublic;

    friend class JsRef2;
    // The registry entry of o's run-time class; MissingObject for null, Usage when not registered.
    static const engine::ClassEntry& ClassOf(const engine::Object* o);
    static const JsMethodInfo* FindMethod(const engine::ClassEntry& type, const std::string& key, BindingFlags flags);
};
