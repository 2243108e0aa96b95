#pragma once

#include "engine/base/Failure.h"
#include "engine/core/Object.h"
#include "engine/reflect/Box.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/TypeName.h"

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

// The properties and methods of classes that by-name access (JsRef, JsRef2) may reach. Fields come from the
// class's field list in the ClassRegistry; everything else a class offers by name is listed here, explicitly, by
// the class's registration function. Nothing unlisted can be called by name, so no text from outside (a message,
// a JSON file, an HTTP body) can choose a function the class did not put on its list.
//
// Sections:
//   BindingFlags, JsAccess, AmbiguousMatch
//   JsParam, JsParamInfo, JsMethodInfo, JsPropertyInfo   what a list holds
//   JsMembers, JsMembers::Builder                        registering and finding
//   implementation
//
// Registration, next to the ClassRegistry's:
//     registry.Add<Shop>("Orvane.Shop");
//     JsMembers::Global().Add<Shop>()
//         .Property("Stock", &Shop::Stock)                                   // read-only
//         .Property("Level", [](const Shop& s) { return s.Level(); }, [](Shop& s, int v) { s.Level(v); })
//         .Method("Buy", &Shop::Buy, {"item", JsParam("count").Default(1)})
//         .Method("TryFind", &Shop::TryFind, {"id", JsParam("found").Out()})  // found: a non-const reference
//         .Static("Open", &Shop::Open, {})
//         .Private()
//         .Method("Restock", &Shop::Restock, {});
// A class inherits the lists of its registered bases (ClassEntry::Base) except their private members; a method
// with the name and parameter types of an inherited one replaces it, as an override does.
// Calls pass their arguments as Boxes of the parameters' exact types (a by-reference parameter gets its Box
// replaced by the value it holds after the call) and give the result as a Box (none for void).
// Main thread only. Lists live as long as their registry; descriptors stay valid as long.

// ==== BindingFlags, JsAccess, AmbiguousMatch ====

// Which members a lookup sees, by the bits by-name code has always used.
enum class BindingFlags : std::uint32_t {
    Default = 0,
    Instance = 4,
    Static = 8,
    Public = 16,
    NonPublic = 32,
};
constexpr BindingFlags operator|(BindingFlags a, BindingFlags b) {
    return static_cast<BindingFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(BindingFlags flags, BindingFlags bit) {
    return (static_cast<std::uint32_t>(flags) & static_cast<std::uint32_t>(bit)) != 0;
}
constexpr std::uint32_t FlagBits(BindingFlags flags) { return static_cast<std::uint32_t>(flags); }

enum class JsAccess : std::uint8_t { Public, Protected, Private };

// A lookup by name alone that found several overloads.
class AmbiguousMatch : public engine::Usage {
public:
    using engine::Usage::Usage;
};

// ==== JsParam, JsParamInfo, JsMethodInfo, JsPropertyInfo ====

// How a registration names one parameter: its name, its marks and its default value. A plain text is a parameter
// with no mark and no default.
struct JsParam {
    JsParam(const char* name) : name(name) {}             // NOLINT: implicit, so a list of names reads {"a", "b"}
    JsParam(std::string name) : name(std::move(name)) {}  // NOLINT

    // Marked input-only.
    JsParam In() const;
    // Marked as output; only a non-const reference parameter can be one.
    JsParam Out() const;
    // Shown after " = " in method lines; none stands for "no object". Of the parameter's type, or none.
    JsParam Default(engine::Box value) const;

    std::string name;
    bool in = false;
    bool out = false;
    bool hasDefault = false;
    engine::Box defaultValue;
};

struct JsParamInfo {
    std::string name;
    std::string typeName;  // short: without namespace ("int32", "string", "Shop")
    std::type_index type;  // the parameter's type without reference or const
    bool isIn = false;
    bool isOut = false;
    bool isByRef = false;  // a non-const reference: the call writes the argument back
    bool hasDefault = false;
    engine::Box defaultValue;
};

class JsMethodInfo {
public:
    using Invoker =
        std::function<engine::Box(const JsMethodInfo& self, engine::Object* target, std::vector<engine::Box>& args)>;

    const std::string& Name() const { return name_; }
    // The full name of the class that registered it.
    const std::string& DeclaringClass() const { return declaringClass_; }
    bool IsStatic() const { return isStatic_; }
    JsAccess Access() const { return access_; }
    bool IsPublic() const { return access_ == JsAccess::Public; }
    const std::vector<JsParamInfo>& Parameters() const { return params_; }
    const std::string& ReturnTypeName() const { return returnTypeName_; }
    // True when the parameter types (without reference or const) are exactly types.
    bool HasParameterTypes(const std::vector<std::type_index>& types) const;

    // Calls it on self (ignored, and may be null, for a static method) with args, one per parameter. MissingObject
    // for an instance method without self; InvalidArgument, before the call, for a wrong count or an argument not
    // of its parameter's type, and for self not of the declaring class. Failures of the method pass through.
    engine::Box Invoke(engine::Object* self, std::vector<engine::Box>& args) const;

private:
    friend class JsMembers;
    std::string name_;
    std::string declaringClass_;
    bool isStatic_ = false;
    JsAccess access_ = JsAccess::Public;
    std::vector<JsParamInfo> params_;
    std::string returnTypeName_;
    Invoker invoke_;  // holds the registered function
};

class JsPropertyInfo {
public:
    const std::string& Name() const { return name_; }
    JsAccess Access() const { return access_; }
    bool CanWrite() const { return static_cast<bool>(set_); }
    const std::string& TypeName() const { return typeName_; }

    // self must be of the declaring class (InvalidArgument otherwise).
    engine::Box Get(const engine::Object& self) const;
    // InvalidArgument for a read-only property or a value not of the property's type; nothing is written then.
    void Set(engine::Object& self, const engine::Box& value) const;

private:
    friend class JsMembers;
    std::string name_;
    std::string declaringClass_;
    JsAccess access_ = JsAccess::Public;
    std::string typeName_;
    std::function<engine::Box(const engine::Object&)> get_;
    std::function<void(engine::Object&, const engine::Box&)> set_;  // empty when read-only
};

// ==== JsMembers ====

class JsMembers {
public:
    template <class T>
    class Builder;

    // The registry JsRef and JsRef2 use.
    static JsMembers& Global();

    JsMembers() = default;
    JsMembers(const JsMembers&) = delete;
    JsMembers& operator=(const JsMembers&) = delete;

    // --- registering ---
    // Opens T's list (a class derived from engine::Object, registered in a ClassRegistry under className for its
    // fields and base), public members first. Opening it again appends to it.
    template <class T>
    Builder<T> Add(std::string className);
    template <class T>
    Builder<T> Add() {
        return Add<T>(std::string(engine::TypeName<T>()));
    }

    // --- finding (the class's own list, then its registered bases', nearest first) ---
    // Methods visible under flags, in list order; an inherited private one is never visible. name filters by exact
    // name when given.
    std::vector<const JsMethodInfo*> Methods(const engine::ClassEntry& type, BindingFlags flags,
                                             const std::string* name = nullptr) const;
    // The instance property of that name visible under flags, or null.
    const JsPropertyInfo* FindProperty(const engine::ClassEntry& type, std::string_view name, BindingFlags flags) const;

private:
    struct ClassMembers {
        std::string className;
        std::vector<std::unique_ptr<JsMethodInfo>> methods;  // registration order
        std::vector<std::unique_ptr<JsPropertyInfo>> properties;
    };

    ClassMembers& Open(std::type_index type, std::string className);
    const ClassMembers* Find(std::type_index type) const;
    void AddMethod(ClassMembers& members, std::unique_ptr<JsMethodInfo> method);
    void AddProperty(ClassMembers& members, std::unique_ptr<JsPropertyInfo> property);
    // Checks a registration's parameter list against the function's parameters.
    static void MatchParams(const std::string& method, std::vector<JsParamInfo>& params,
                            const std::vector<JsParam>& given);

    std::map<std::type_index, std::unique_ptr<ClassMembers>> classes_;  // lookup only; order lives in each list
};

// ==== implementation ====

namespace js_detail {

template <class T>
std::string ShortTypeName() {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_void_v<V>) {
        return "void";
    } else if constexpr (std::is_same_v<V, engine::Box>) {
        return "Box";
    } else {
        std::string name = engine::ReadableTypeName<V>();
        if constexpr (engine::HasTypeName<V>) {
            std::size_t dot = name.rfind('.');
            if (dot != std::string::npos) name.erase(0, dot + 1);
        } else if (name.find('<') == std::string::npos) {
            std::size_t colons = name.rfind("::");
            if (colons != std::string::npos) name.erase(0, colons + 2);
        }
        return name;
    }
}

// What a registered function looks like: its class (void for a static), result and parameters.
template <class F>
struct Signature;
template <class R, class C, class... A>
struct Signature<R (C::*)(A...)> {
    using Class = C;
    using Result = R;
    using Params = std::tuple<A...>;
};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) const> : Signature<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) noexcept> : Signature<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) const noexcept> : Signature<R (C::*)(A...)> {};
template <class R, class... A>
struct Signature<R (*)(A...)> {
    using Class = void;
    using Result = R;
    using Params = std::tuple<A...>;
};
template <class R, class... A>
struct Signature<R (*)(A...) noexcept> : Signature<R (*)(A...)> {};

template <class P>
using Stored = std::remove_cvref_t<P>;

template <class P>
constexpr bool kByRef = std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;

template <class P>
JsParamInfo ParamInfo() {
    using V = Stored<P>;
    static_assert(std::is_copy_constructible_v<V> || std::is_same_v<V, engine::Box>,
                  "JsMembers: a parameter passes through a Box, so its type must be copyable");
    JsParamInfo info{.name = {}, .typeName = ShortTypeName<V>(), .type = std::type_index(typeid(V))};
    info.isByRef = kByRef<P>;
    return info;
}

template <class Tuple, std::size_t... I>
std::vector<JsParamInfo> ParamInfos(std::index_sequence<I...>) {
    return {ParamInfo<std::tuple_element_t<I, Tuple>>()...};
}

template <class V>
const V& Unbox(const engine::Box& box, std::size_t index, const std::string& method, bool outOnly) {
    if constexpr (std::is_same_v<V, engine::Box>) {
        return box;
    } else {
        if (const V* value = box.TryAs<V>()) return *value;
        if constexpr (std::is_default_constructible_v<V>) {
            static const V empty{};
            if (outOnly && box.IsNone()) return empty;  // an output may be passed as none: it starts empty
        }
        throw engine::InvalidArgument(fmt::format("JsRef: argument {} of [{}] must be {}, not {}", index, method,
                                                  ShortTypeName<V>(), box.TypeName()));
    }
}

template <class F, std::size_t... I>
engine::Box InvokeWith(const JsMethodInfo& info, F function, engine::Object* self, std::vector<engine::Box>& args,
                       std::index_sequence<I...>) {
    using S = Signature<F>;
    using Params = typename S::Params;
    // Copies of the arguments the function works on; by-reference ones are written back afterwards.
    std::tuple<Stored<std::tuple_element_t<I, Params>>...> values{
        Unbox<Stored<std::tuple_element_t<I, Params>>>(args[I], I, info.Name(), info.Parameters()[I].isOut)...};
    auto call = [&]() -> decltype(auto) {
        if constexpr (std::is_void_v<typename S::Class>) {
            return function(static_cast<std::tuple_element_t<I, Params>&&>(std::get<I>(values))...);
        } else {
            auto* typed = dynamic_cast<typename S::Class*>(self);
            if (typed == nullptr)
                throw engine::InvalidArgument(fmt::format("JsRef: [{}] is called on an object that is not a {}",
                                                          info.Name(), info.DeclaringClass()));
            return (typed->*function)(static_cast<std::tuple_element_t<I, Params>&&>(std::get<I>(values))...);
        }
    };
    engine::Box result;
    if constexpr (std::is_void_v<typename S::Result>) {
        call();
    } else {
        using R = std::remove_cvref_t<typename S::Result>;
        static_assert(std::is_copy_constructible_v<R>,
                      "JsMembers: a result passes through a Box, so it must be copyable");
        result = engine::Box(R(call()));
    }
    ((kByRef<std::tuple_element_t<I, Params>> ? void(args[I] = engine::Box(std::get<I>(values))) : void()), ...);
    return result;
}

}  // namespace js_detail

template <class T>
class JsMembers::Builder {
public:
    // --- sections: members added after these have that access ---
    Builder& Public() {
        access_ = JsAccess::Public;
        return *this;
    }
    Builder& Protected() {
        access_ = JsAccess::Protected;
        return *this;
    }
    Builder& Private() {
        access_ = JsAccess::Private;
        return *this;
    }

    // An instance method: a member function of T (or of a base of T). params names every parameter in order
    // (Usage for a different count, for Out on a parameter that is not a non-const reference, for a default of
    // another type, and for a second method of this class with the same name and parameter types).
    template <class F>
        requires std::is_member_function_pointer_v<F>
    Builder& Method(std::string name, F function, std::vector<JsParam> params) {
        static_assert(std::is_base_of_v<typename js_detail::Signature<F>::Class, T>,
                      "JsMembers: an instance method is a member function of the class or of a base");
        return AddMethod(std::move(name), function, std::move(params), false);
    }
    // A static method: a plain function pointer (a static member function is one).
    template <class R, class... A>
    Builder& Static(std::string name, R (*function)(A...), std::vector<JsParam> params) {
        return AddMethod(std::move(name), function, std::move(params), true);
    }

    // An instance property: getter is called as getter(const T&) (a const member function, a lambda), setter as
    // setter(T&, value) with a value of the getter's result type.
    template <class G>
    Builder& Property(std::string name, G getter) {
        return AddProperty<G, std::nullptr_t>(std::move(name), std::move(getter), nullptr);
    }
    template <class G, class S>
    Builder& Property(std::string name, G getter, S setter) {
        return AddProperty<G, S>(std::move(name), std::move(getter), std::move(setter));
    }

private:
    friend class JsMembers;
    Builder(JsMembers& owner, ClassMembers& members) : owner_(owner), members_(members) {}

    template <class F>
    Builder& AddMethod(std::string name, F function, std::vector<JsParam> params, bool isStatic) {
        using S = js_detail::Signature<F>;
        auto info = std::make_unique<JsMethodInfo>();
        info->name_ = std::move(name);
        info->declaringClass_ = members_.className;
        info->isStatic_ = isStatic;
        info->access_ = access_;
        info->returnTypeName_ = js_detail::ShortTypeName<typename S::Result>();
        using Indexes = std::make_index_sequence<std::tuple_size_v<typename S::Params>>;
        info->params_ = js_detail::ParamInfos<typename S::Params>(Indexes{});
        JsMembers::MatchParams(info->name_, info->params_, params);
        info->invoke_ = [function](const JsMethodInfo& method, engine::Object* target, std::vector<engine::Box>& args) {
            return js_detail::InvokeWith(method, function, target, args, Indexes{});
        };
        owner_.AddMethod(members_, std::move(info));
        return *this;
    }

    template <class G, class S>
    Builder& AddProperty(std::string name, G getter, S setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<G&, const T&>>;
        static_assert(std::is_copy_constructible_v<V>,
                      "JsMembers: a property passes through a Box, so it must be copyable");
        auto info = std::make_unique<JsPropertyInfo>();
        info->name_ = std::move(name);
        info->declaringClass_ = members_.className;
        info->access_ = access_;
        info->typeName_ = js_detail::ShortTypeName<V>();
        std::string propertyName = info->name_;
        std::string className = members_.className;
        info->get_ = [getter, propertyName, className](const engine::Object& self) {
            const T* typed = dynamic_cast<const T*>(&self);
            if (typed == nullptr)
                throw engine::InvalidArgument(
                    fmt::format("JsRef: [{}] is read from an object that is not a {}", propertyName, className));
            return engine::Box(V(std::invoke(getter, *typed)));
        };
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            static_assert(std::is_invocable_v<S&, T&, const V&>, "JsMembers: a setter takes (T&, value)");
            info->set_ = [setter, propertyName, className](engine::Object& self, const engine::Box& value) {
                T* typed = dynamic_cast<T*>(&self);
                if (typed == nullptr)
                    throw engine::InvalidArgument(
                        fmt::format("JsRef: [{}] is written on an object that is not a {}", propertyName, className));
                const V* v = value.TryAs<V>();
                if (v == nullptr)
                    throw engine::InvalidArgument(fmt::format("JsRef: property [{}] holds {}, not {}", propertyName,
                                                              js_detail::ShortTypeName<V>(), value.TypeName()));
                std::invoke(setter, *typed, *v);
            };
        }
        owner_.AddProperty(members_, std::move(info));
        return *this;
    }

    JsMembers& owner_;
    ClassMembers& members_;
    JsAccess access_ = JsAccess::Public;
};

template <class T>
JsMembers::Builder<T> JsMembers::Add(std::string className) {
    static_assert(std::is_base_of_v<engine::Object, T>,
                  "JsMembers: a class reached by name derives from engine::Object");
    return Builder<T>(*this, Open(std::type_index(typeid(T)), std::move(className)));
}
