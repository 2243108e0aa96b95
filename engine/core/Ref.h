#pragma once

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "engine/core/RefBase.h"

#include <fmt/format.h>

#include <cstddef>
#include <functional>
#include <type_traits>
#include <typeinfo>

namespace engine {

// Handle to an engine Object of type T that may be destroyed while the handle lives: reads none (false, null
// Get) once its target is destroyed, and throws MissingObject instead of touching freed memory.
// - Copyable, comparable and hashable. Two handles are equal when they name the same live object, or the same
//   address and both read dead; a dead handle never equals a handle to a new object built at its old address.
//   NOTE: a dead handle is not equal to an empty one (test with !handle for "none or destroyed").
// - Converts implicitly from a handle to a derived type; RefCast gives a handle to a derived type or none.
// - Keep handles across frames; a plain reference got from one lives only inside the call that got it.
template <class T>
class Ref final : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // NOTE: the type check sits here rather than on the class, so that Ref<T> may name a T that is only declared.
    explicit Ref(T* target) : target_(target), life_(target ? target->Life() : WeakLife{}) {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs a T derived from engine::Object");
    }
    // A handle to an object the caller holds: always safe, the object lives during the call.
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : target_(other.target_), life_(other.life_) {}
    Ref(const Ref&) = default;
    Ref& operator=(const Ref&) = default;

    // --- state ---
    // False when empty or when the target has been destroyed.
    explicit operator bool() const { return target_ != nullptr && life_.Alive(); }
    // True for a handle that was never given a target (as opposed to one whose target is gone).
    bool Empty() const { return target_ == nullptr; }
    // The target, or null when none or destroyed.
    T* Get() const { return *this ? static_cast<T*>(target_) : nullptr; }
    // MissingObject (naming T) when none or destroyed.
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    // --- untyped side for field walkers ---
    Object* Target() const override { return *this ? target_ : nullptr; }
    bool Retarget(Object* target) override {
        if (target == nullptr) {
            *this = Ref();
            return true;
        }
        T* typed = dynamic_cast<T*>(target);
        if (typed == nullptr) return false;
        *this = Ref(typed);
        return true;
    }

    // NOTE: compares the Object addresses, never dereferencing them, so dead handles compare safely.
    friend bool operator==(const Ref& a, const Ref& b) { return a.target_ == b.target_ && a.life_.SameLife(b.life_); }

private:
    template <class U>
    friend class Ref;
    template <class U, class V>
    friend Ref<U> RefCast(const Ref<V>& from);
    friend struct std::hash<Ref<T>>;

    T& Checked() const {
        if (!*this)
            throw MissingObject(fmt::format("handle to [{}] is none or destroyed", DemangledTypeName(typeid(T))));
        return *static_cast<T*>(target_);
    }

    // NOTE: kept as the Object subobject so that conversions and comparisons of dead handles never convert a
    // pointer to freed memory; cast back to T only while the target lives.
    Object* target_ = nullptr;
    WeakLife life_;
};

// from's target as a U, or none when it is not a U (or from is none or destroyed).
template <class U, class V>
Ref<U> RefCast(const Ref<V>& from) {
    V* target = from.Get();
    if (target == nullptr) return {};
    return Ref<U>(dynamic_cast<U*>(target));
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const noexcept { return std::hash<const void*>{}(ref.target_); }
};
