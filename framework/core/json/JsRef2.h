#pragma once

#include "framework/core/json/JsMembers.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Box.h"
#include "engine/reflect/ClassRegistry.h"

#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

// Classes by full name and their methods by name and parameter types, in chains:
//     JsRef2::Assembly(knownClass).Class("Orvane.Shop").Method("Open", {}).Call(args);
//     JsRef2::Class(shop).Method("Buy", {typeid(std::string), typeid(int)}).Bind(otherShop).Call(args);
// - A module is a ClassRegistry; a class is its ClassEntry; methods are those the class lists in
//   JsMembers::Global() (see JsMembers.h for what a list holds and how it is inherited). Nothing that is not on
//   a list can be found or called.
// - Parameter types are given without reference or const: typeid(int) for an int, const int& or int&.
// - Proxies hold their object through a handle: a proxy whose object was destroyed fails its call with
//   engine::MissingObject instead of reaching freed memory.
// - Main thread only.
class JsRef2 {
public:
    class ClassProxy;
    class MethodProxy;

    // Every member, static and instance, public or not.
    static constexpr BindingFlags BF_SIBN =
        BindingFlags::Static | BindingFlags::Instance | BindingFlags::Public | BindingFlags::NonPublic;
    // The parameter types of a method that takes none.
    static inline const std::vector<std::type_index> EmptyTypes{};

    class AssemblyProxy {
    public:
        // The class of that full name in the module; the proxy holds no class when there is none.
        ClassProxy Class(std::string_view classFullName) const;

        const engine::ClassRegistry* assembly = nullptr;
    };

    class ClassProxy {
    public:
        // --- finding methods (MissingObject when the proxy holds no class) ---
        // The method of that name: the only one, or of several the one without parameters (AmbiguousMatch when
        // there is none). MissingObject when no method has the name. The proxy's instance is its caller.
        MethodProxy Method(const std::string& methodName) const;
        // The method of that name whose parameter types are exactly argTypes; MissingObject when there is none.
        MethodProxy Method(const std::string& methodName, const std::vector<std::type_index>& argTypes) const;
        MethodProxy StaticMethod(const std::string& methodName) const { return Method(methodName); }
        MethodProxy StaticMethod(const std::string& methodName, const std::vector<std::type_index>& argTypes) const {
            return Method(methodName, argTypes);
        }
        // The same exact search without a caller; the proxy holds no method when none matches.
        MethodProxy StaticMethod_Overloaded(const std::string& methodName,
                                            const std::vector<std::type_index>& argTypes) const;

        // --- listings for the log ---
        // "AllMethods in \"<full name>\" :\n" and a line per public method, declared or inherited, in list order.
        std::string GetLog_AllMethods() const;
        // "Overloaded with Method \"<name>\" :\n" and a line per public method of exactly that name.
        std::string GetLog_OverloadedWithMethod(const std::string& methodName) const;
        void Log_AllMethods() const {}
        void Log_OverloadedWithMethod(const std::string& methodName) const {}

        const engine::ClassEntry* type = nullptr;
        engine::Ref<engine::Object> instance;  // none when made from a class
    };

    class MethodProxy {
    public:
        explicit MethodProxy(const JsMethodInfo* methodInfo) : methodInfo(methodInfo) {}
        MethodProxy(const JsMethodInfo* methodInfo, engine::Ref<engine::Object> caller)
            : methodInfo(methodInfo), caller(std::move(caller)) {}
        // The public method, static or instance, of obj's class named name (none when there is none), with obj as
        // caller. MissingObject for a null obj, AmbiguousMatch when several public methods have the name.
        MethodProxy(engine::Object* obj, const std::string& name);

        // Calls the method on caller, or as a static method, with args (by-reference arguments are written back)
        // and gives its result. MissingObject when the proxy holds no method, or for an instance method without a
        // live caller; the method's own failures pass through.
        engine::Box Call(std::vector<engine::Box>& args) const;
        engine::Box Call(std::vector<engine::Box>&& args = {}) const;
        // Sets the caller; gives this same proxy, for chains.
        MethodProxy& Bind(engine::Ref<engine::Object> newCaller) {
            caller = std::move(newCaller);
            return *this;
        }

        const JsMethodInfo* methodInfo = nullptr;
        engine::Ref<engine::Object> caller;
    };

    JsRef2() = default;

    // The module that holds type: registry, which must hold it (InvalidArgument otherwise).
    static AssemblyProxy Assembly(const engine::ClassEntry& type,
                                  const engine::ClassRegistry& registry = engine::ClassRegistry::Global());
    static ClassProxy Class(const engine::ClassEntry& type) { return ClassProxy{&type, {}}; }
    // obj's run-time class with obj as instance; MissingObject for null, Usage for an unregistered class.
    static ClassProxy Class(engine::Object* obj);
    static MethodProxy Method(engine::Object* obj, const std::string& name) { return MethodProxy(obj, name); }

private:
    static std::string Listing(const engine::ClassEntry& type, std::string header, const std::string* name);
    // Appends one method line: Name(type name, ...);
    static void CollectMethod(const JsMethodInfo& mi, std::string& sb);
};
