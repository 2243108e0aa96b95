#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

// Names of types: the declared, stable name that saved keys and class lookups are made from (TypeName), and a
// readable name for messages and inspectors (ReadableTypeName).
//
// - A type declares its name once, after its definition, in the namespace that holds it:
//       namespace Orvane { class DataMgr { ... }; ENGINE_TYPE_NAME(DataMgr, "Orvane.DataMgr") }
//   The name is found through the type's namespace, so the macro works in any namespace, not only in engine.
// - TypeName<T>() of a type that declares none does not compile. The compiler's own names differ between
//   compilers and versions, so they must never reach a saved key.

namespace engine {

// Tag whose template argument brings the type's namespace into the lookup of its declared name.
template <class T>
struct TypeTag {};

// Declares the stable full name of Type. Place it at namespace scope, in Type's namespace, after Type.
#define ENGINE_TYPE_NAME(Type, FullName) \
    [[maybe_unused]] constexpr std::string_view EngineDeclaredTypeName(::engine::TypeTag<Type>) { return FullName; }

namespace reflect_detail {

template <class T>
concept DeclaresTypeName = requires {
    { EngineDeclaredTypeName(TypeTag<T>{}) } -> std::convertible_to<std::string_view>;
};

}  // namespace reflect_detail

// True when T declares a name with ENGINE_TYPE_NAME.
template <class T>
inline constexpr bool HasTypeName = reflect_detail::DeclaresTypeName<std::remove_cv_t<T>>;

// The declared full name of T ("Orvane.DataMgr"); static storage, valid for the whole run.
template <class T>
constexpr std::string_view TypeName() {
    static_assert(HasTypeName<T>,
                  "TypeName<T>: T declares no type name; add ENGINE_TYPE_NAME(T, \"Full.Name\") after T, "
                  "at namespace scope in T's namespace");
    return EngineDeclaredTypeName(TypeTag<std::remove_cv_t<T>>{});
}

// The part of a full type name after its last "." ("Orvane.UI.HomePage" -> "HomePage"); the whole name when it has
// no dot. A view into fullName.
constexpr std::string_view SimpleTypeName(std::string_view fullName) {
    const std::size_t dot = fullName.rfind('.');
    return dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
}

namespace reflect_detail {
// The demangled compiler name with every "engine::" and "std::" (and libstdc++'s inline namespaces) dropped.
std::string CompilerTypeName(const std::type_info& type);
}  // namespace reflect_detail

// A readable name of T for messages and inspectors, never for saved data: the declared name when there is one,
// fixed names for the scalars ("int32", "float", "string"), the standard containers spelled with the names of
// their elements ("vector<int32>", "map<string, Orvane.Item>"), else the compiler's name, shortened.
template <class T>
std::string ReadableTypeName();

namespace reflect_detail {

template <class T>
struct ReadableName {
    static std::string Get() {
        if constexpr (HasTypeName<T>) {
            return std::string(TypeName<T>());
        } else if constexpr (std::is_same_v<T, bool>) {
            return "bool";
        } else if constexpr (std::is_same_v<T, char>) {
            return "char";
        } else if constexpr (std::is_integral_v<T>) {
            return std::string(std::is_signed_v<T> ? "int" : "uint") + std::to_string(sizeof(T) * 8);
        } else if constexpr (std::is_same_v<T, float>) {
            return "float";
        } else if constexpr (std::is_same_v<T, double>) {
            return "double";
        } else if constexpr (std::is_same_v<T, std::string>) {
            return "string";
        } else {
            return CompilerTypeName(typeid(T));
        }
    }
};

template <class T>
struct ReadableName<const T> : ReadableName<T> {};
template <class T, class A>
struct ReadableName<std::vector<T, A>> {
    static std::string Get() { return "vector<" + ReadableTypeName<T>() + ">"; }
};
template <class T, std::size_t N>
struct ReadableName<std::array<T, N>> {
    static std::string Get() { return "array<" + ReadableTypeName<T>() + ", " + std::to_string(N) + ">"; }
};
template <class K, class V, class C, class A>
struct ReadableName<std::map<K, V, C, A>> {
    static std::string Get() { return "map<" + ReadableTypeName<K>() + ", " + ReadableTypeName<V>() + ">"; }
};
template <class K, class V, class H, class E, class A>
struct ReadableName<std::unordered_map<K, V, H, E, A>> {
    static std::string Get() { return "unordered_map<" + ReadableTypeName<K>() + ", " + ReadableTypeName<V>() + ">"; }
};
template <class T>
struct ReadableName<std::optional<T>> {
    static std::string Get() { return "optional<" + ReadableTypeName<T>() + ">"; }
};
template <class T>
struct ReadableName<std::shared_ptr<T>> {
    static std::string Get() { return "shared_ptr<" + ReadableTypeName<T>() + ">"; }
};
template <class T, class D>
struct ReadableName<std::unique_ptr<T, D>> {
    static std::string Get() { return "unique_ptr<" + ReadableTypeName<T>() + ">"; }
};

}  // namespace reflect_detail

template <class T>
std::string ReadableTypeName() {
    return reflect_detail::ReadableName<T>::Get();
}

}  // namespace engine
