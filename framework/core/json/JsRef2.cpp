/*
 * Builds chains that go from a registry to a class, to a method and finally to a call, with each
 * proxy carrying what the next step needs. A missing class or, on some paths, a missing method is
 * stored as a null pointer and reported only when the proxy is used, by Held or by Call. Lookups
 * made through a class proxy include non-public methods, whereas the listings and the lookup made
 * directly from an object see public ones only.
 */
#include "framework/core/json/JsRef2.h"

#include "framework/core/json/JsRef.h"
#include "engine/base/Failure.h"

#include <fmt/format.h>

namespace {

constexpr BindingFlags kPublicMethods = BindingFlags::Static | BindingFlags::Instance | BindingFlags::Public;

// Gate for the class proxy's methods: a name that AssemblyProxy::Class failed to find surfaces
// here, at first use.
const engine::ClassEntry& Held(const engine::ClassEntry* type) {
    if (type == nullptr) throw engine::MissingObject("JsRef2: the class proxy holds no class");
    return *type;
}

}  // namespace

// ==== AssemblyProxy ====

JsRef2::ClassProxy JsRef2::AssemblyProxy::Class(std::string_view classFullName) const {
    if (assembly == nullptr) throw engine::MissingObject("JsRef2: the module proxy holds no module");
    return ClassProxy{assembly->Find(classFullName), {}};
}

// ==== ClassProxy ====

JsRef2::MethodProxy JsRef2::ClassProxy::Method(const std::string& methodName) const {
    const engine::ClassEntry& t = Held(type);
    std::vector<const JsMethodInfo*> found = JsMembers::Global().Methods(t, BF_SIBN, &methodName);
    if (found.empty()) throw engine::MissingObject(fmt::format("JsRef2: {} has no method [{}]", t.Name(), methodName));
    // A sole match is returned whatever parameters it takes; the parameterless rule below matters
    // only between overloads. With Buy() and Buy(int) the first is chosen, with Buy(int) and
    // Buy(int, int) the call throws.
    if (found.size() == 1) return MethodProxy(found.front(), instance);
    for (const JsMethodInfo* m : found)
        if (m->HasParameterTypes(EmptyTypes)) return MethodProxy(m, instance);
    throw AmbiguousMatch(fmt::format("JsRef2: {} has {} methods named [{}] and none without parameters", t.Name(),
                                     found.size(), methodName));
}

JsRef2::MethodProxy JsRef2::ClassProxy::Method(const std::string& methodName,
                                               const std::vector<std::type_index>& argTypes) const {
    // This call has already thrown if type is null, so the message below can dereference it.
    MethodProxy proxy = StaticMethod_Overloaded(methodName, argTypes);
    if (proxy.methodInfo == nullptr)
        throw engine::MissingObject(
            fmt::format("JsRef2: {} has no method [{}] with those parameter types", type->Name(), methodName));
    // Bind returns a reference to the local proxy, and the by-value return type copies it before
    // the local goes away.
    return proxy.Bind(instance);
}

JsRef2::MethodProxy JsRef2::ClassProxy::StaticMethod_Overloaded(const std::string& methodName,
                                                                const std::vector<std::type_index>& argTypes) const {
    const engine::ClassEntry& t = Held(type);
    // The first match in list order wins, with no ambiguity check. Parameter types alone decide,
    // so static and instance methods are both candidates.
    for (const JsMethodInfo* m : JsMembers::Global().Methods(t, BF_SIBN, &methodName))
        if (m->HasParameterTypes(argTypes)) return MethodProxy(m);
    return MethodProxy(nullptr);
}

std::string JsRef2::ClassProxy::GetLog_AllMethods() const {
    const engine::ClassEntry& t = Held(type);
    return Listing(t, "AllMethods in \"" + t.Name() + "\" :\n", nullptr);
}

std::string JsRef2::ClassProxy::GetLog_OverloadedWithMethod(const std::string& methodName) const {
    const engine::ClassEntry& t = Held(type);
    return Listing(t, "Overloaded with Method \"" + methodName + "\" :\n", &methodName);
}

// ==== MethodProxy ====

JsRef2::MethodProxy::MethodProxy(engine::Object* obj, const std::string& name) {
    // ClassOf is private to JsRef and is reached through its friend declaration. It throws for a
    // null obj before anything is stored.
    const engine::ClassEntry& t = JsRef::ClassOf(obj);
    std::vector<const JsMethodInfo*> found = JsMembers::Global().Methods(t, kPublicMethods, &name);
    if (found.size() > 1)
        throw AmbiguousMatch(fmt::format("JsRef2: {} has {} public methods named [{}]", t.Name(), found.size(), name));
    // No match is not an error yet; Call throws for the null methodInfo.
    methodInfo = found.empty() ? nullptr : found.front();
    caller = engine::Ref<engine::Object>(obj);
}

engine::Box JsRef2::MethodProxy::Call(std::vector<engine::Box>& args) const {
    if (methodInfo == nullptr) throw engine::MissingObject("JsRef2: the method proxy holds no method");
    // Tested before the caller, so a static method still runs when the proxy's object is none or
    // destroyed.
    if (methodInfo->IsStatic()) return methodInfo->Invoke(nullptr, args);
    if (!caller)
        throw engine::MissingObject(
            fmt::format("JsRef2: [{}] is an instance method and its caller is none or destroyed", methodInfo->Name()));
    return methodInfo->Invoke(caller.Get(), args);
}

// The named args is an lvalue, so this forwards to the overload above; written-back values are
// lost to a caller that passed a temporary.
engine::Box JsRef2::MethodProxy::Call(std::vector<engine::Box>&& args) const { return Call(args); }

// ==== JsRef2 ====

JsRef2::AssemblyProxy JsRef2::Assembly(const engine::ClassEntry& type, const engine::ClassRegistry& registry) {
    // Compares addresses, not names: an entry of the same name that belongs to another registry is
    // rejected, as is a name the registry lacks.
    if (registry.Find(type.Name()) != &type)
        throw engine::InvalidArgument(fmt::format("JsRef2: [{}] is not a class of the given registry", type.Name()));
    return AssemblyProxy{&registry};
}

JsRef2::ClassProxy JsRef2::Class(engine::Object* obj) {
    const engine::ClassEntry& t = JsRef::ClassOf(obj);
    return ClassProxy{&t, engine::Ref<engine::Object>(obj)};
}

// A null name lists every public method, otherwise only those with that name. The header is taken
// by value and moved, so the lines are appended to the same string.
std::string JsRef2::Listing(const engine::ClassEntry& type, std::string header, const std::string* name) {
    std::string sb = std::move(header);
    for (const JsMethodInfo* m : JsMembers::Global().Methods(type, kPublicMethods, name)) CollectMethod(*m, sb);
    return sb;
}

void JsRef2::CollectMethod(const JsMethodInfo& mi, std::string& sb) {
    sb += mi.Name();
    // Needs its own exit because the trimming at the end assumes a trailing ", ". With no
    // parameters, "Buy(" would lose "y(" there.
    if (mi.Parameters().empty()) {
        sb += "();\n";
        return;
    }
    sb += '(';
    for (const JsParamInfo& p : mi.Parameters()) {
        if (p.isIn) sb += "in ";
        if (p.isOut) sb += "out ";
        // "ref " is written only when neither "in " nor "out " was, so a by-reference parameter
        // flagged as in reads "in int x" and not "in ref int x".
        if (p.isByRef && !p.isIn && !p.isOut) sb += "ref ";
        sb += p.typeName;
        sb += ' ';
        sb += p.name;
        if (p.hasDefault) {
            sb += " = ";
            sb += p.defaultValue.ToText();
        }
        sb += ", ";
    }
    // Drops the ", " left by the last parameter: "Buy(int id, int count = 1, " becomes "Buy(int
    // id, int count = 1" before the closing text is added.
    sb.erase(sb.size() - 2);
    sb += ");\n";
}
