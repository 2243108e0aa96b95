#pragma once

#include "engine/base/Failure.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// Who a delegate calls; two delegates are the same handler exactly when their targets are equal.
struct DelegateTarget {
    const void* receiver = nullptr;  // the bound object; for a wrapped callable, its shared storage
    std::uintptr_t function = 0;     // a free function's address or a member function's tag; 0 for a callable

    friend bool operator==(const DelegateTarget&, const DelegateTarget&) = default;
};

namespace detail {

// One address per member function: member pointers cannot be turned into integers, a static's address can.
// NOTE: a mutable variable, so that no linker option folds two tags into one.
template <auto M>
struct DelegateMemberTag {
    static inline char id = 0;
};

template <class C, class T>
std::type_identity<C> DelegateMemberClass(T C::*);

// The life token of a receiver that is an engine Object, seen through its own type or through an interface.
template <class T>
WeakLife DelegateLifeOf(const T& receiver) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<const Object&>(receiver).Life();
    } else if constexpr (std::is_polymorphic_v<T>) {
        if (auto* object = dynamic_cast<const Object*>(&receiver)) return object->Life();
        return {};
    } else {
        return {};
    }
}

}  // namespace detail

template <class Signature>
class Delegate;

// A callable with identity, for every subscriber list whose removal must find "the same handler".
// - Bind<&C::M>(obj): the member function M on obj. Two binds of one function on one object are equal.
// - Bind<&F>() or Delegate(&F): a free (or static member) function; equal when the function is the same.
// - Delegate(callable): a lambda or any other callable gets a fresh identity; copies of that delegate share it,
//   so unsubscribe with the delegate you kept. Two wraps of one lambda are two handlers.
// - Delegate(owner, callable): as above, but dead once the owner Object is destroyed.
// A delegate whose receiver (or owner) is an engine Object carries its weak life token: calling it after the
// receiver is destroyed throws MissingObject instead of touching freed memory.
// WARNING: a receiver that is not an Object is not watched; it must outlive every copy of the delegate.
// WARNING: a lambda converts to a delegate implicitly and gets a new identity at each conversion, so
// `event -= [this](int) {...}` removes nothing: keep the delegate you subscribed, or bind a member function.
// Member and free-function binds allocate nothing; a wrapped callable is stored once, shared by its copies (so a
// mutable lambda's state is shared too).
template <class R, class... A>
class Delegate<R(A...)> {
public:
    using Function = R (*)(A...);

    // --- making ---
    Delegate() = default;
    Delegate(std::nullptr_t) {}
    // A null pointer gives an empty delegate.
    Delegate(Function function) {
        if (function == nullptr) return;
        invoke_ = &InvokePointer;
        function_ = reinterpret_cast<std::uintptr_t>(function);
    }
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Delegate> && !std::is_same_v<std::decay_t<F>, Function> &&
                 !std::is_same_v<std::decay_t<F>, std::nullptr_t> && std::is_invocable_r_v<R, std::decay_t<F>&, A...>)
    Delegate(F&& callable) {
        Wrap(std::forward<F>(callable));
    }
    template <class F>
        requires std::is_invocable_r_v<R, std::decay_t<F>&, A...>
    Delegate(const Object& owner, F&& callable) {
        Wrap(std::forward<F>(callable));
        life_ = owner.Life();
    }
    template <class F>
        requires std::is_invocable_r_v<R, std::decay_t<F>&, A...>
    Delegate(const Object* owner, F&& callable) {
        if (owner == nullptr) throw MissingObject("delegate: binding a callable to a null owner");
        Wrap(std::forward<F>(callable));
        life_ = owner->Life();
    }

    // Member function M of receiver (a const receiver takes const member functions only).
    template <auto M, class T>
    static Delegate Bind(T& receiver) {
        static_assert(std::is_member_function_pointer_v<decltype(M)>, "Bind<&C::M>(obj) takes a member function");
        using C = typename decltype(detail::DelegateMemberClass(M))::type;
        using Q = std::conditional_t<std::is_const_v<T>, const C, C>;
        static_assert(std::is_base_of_v<C, std::remove_const_t<T>>, "the receiver is not of the member's class");
        static_assert(std::is_invocable_r_v<R, decltype(M), Q&, A...>,
                      "the member function does not fit the delegate's signature (or needs a non-const receiver)");
        Q* self = std::addressof(receiver);  // the member's own class: the same address whatever type binds it
        Delegate d;
        d.invoke_ = &InvokeMember<M, Q>;
        d.receiver_ = const_cast<void*>(static_cast<const void*>(self));
        d.function_ = reinterpret_cast<std::uintptr_t>(&detail::DelegateMemberTag<M>::id);
        d.life_ = detail::DelegateLifeOf(receiver);
        return d;
    }
    template <auto M, class T>
    static Delegate Bind(T* receiver) {
        if (receiver == nullptr) throw MissingObject("delegate: binding a member function to a null receiver");
        return Bind<M>(*receiver);
    }
    // Free or static member function F; equal to Delegate(F) when F has exactly this signature.
    template <auto F>
    static Delegate Bind() {
        static_assert(std::is_pointer_v<decltype(F)> && std::is_function_v<std::remove_pointer_t<decltype(F)>>,
                      "Bind<&F>() takes a free function");
        static_assert(std::is_invocable_r_v<R, decltype(F), A...>,
                      "the function does not fit the delegate's signature");
        Delegate d;
        d.invoke_ = &InvokeFree<F>;
        d.function_ = reinterpret_cast<std::uintptr_t>(F);
        return d;
    }

    // --- copying: a moved-from delegate is empty ---
    Delegate(const Delegate&) = default;
    Delegate(Delegate&& other) noexcept
        : invoke_(std::exchange(other.invoke_, nullptr)), receiver_(std::exchange(other.receiver_, nullptr)),
          function_(std::exchange(other.function_, 0)), callable_(std::move(other.callable_)),
          life_(std::exchange(other.life_, WeakLife{})) {}
    Delegate& operator=(const Delegate&) = default;
    Delegate& operator=(Delegate&& other) noexcept {
        if (this != &other) {
            invoke_ = std::exchange(other.invoke_, nullptr);
            receiver_ = std::exchange(other.receiver_, nullptr);
            function_ = std::exchange(other.function_, 0);
            callable_ = std::move(other.callable_);
            life_ = std::exchange(other.life_, WeakLife{});
        }
        return *this;
    }
    ~Delegate() = default;

    // --- calling ---
    // Throws MissingObject when empty or when the receiver is destroyed. The call may reassign or destroy the
    // delegate it runs from: a wrapped callable is kept alive until it returns.
    R operator()(A... args) const {
        if (invoke_ == nullptr) throw MissingObject("delegate: calling an empty delegate");
        if (!life_.Unbound() && !life_.Alive()) throw MissingObject("delegate: its receiver was destroyed");
        if (callable_) {
            std::shared_ptr<void> keep = callable_;
            return invoke_(*this, std::forward<A>(args)...);
        }
        return invoke_(*this, std::forward<A>(args)...);
    }

    // --- state ---
    explicit operator bool() const { return invoke_ != nullptr; }
    // True when a call would reach its function: not empty, and its receiver (if watched) not destroyed.
    bool IsAlive() const { return invoke_ != nullptr && (life_.Unbound() || life_.Alive()); }
    DelegateTarget Target() const { return {receiver_, function_}; }

    friend bool operator==(const Delegate& a, const Delegate& b) { return a.Target() == b.Target(); }

private:
    using Invoker = R (*)(const Delegate&, A...);

    template <class F>
    void Wrap(F&& callable) {
        using Stored = std::decay_t<F>;
        auto stored = std::make_shared<Stored>(std::forward<F>(callable));
        receiver_ = stored.get();
        callable_ = std::move(stored);
        invoke_ = &InvokeCallable<Stored>;
    }

    template <class F, class... P>
    static R Call(F&& f, P&&... args) {
        if constexpr (std::is_void_v<R>) {
            std::invoke(std::forward<F>(f), std::forward<P>(args)...);
        } else {
            return std::invoke(std::forward<F>(f), std::forward<P>(args)...);
        }
    }
    static R InvokePointer(const Delegate& d, A... args) {
        return Call(reinterpret_cast<Function>(d.function_), std::forward<A>(args)...);
    }
    template <auto F>
    static R InvokeFree(const Delegate&, A... args) {
        return Call(F, std::forward<A>(args)...);
    }
    template <auto M, class Q>
    static R InvokeMember(const Delegate& d, A... args) {
        return Call(M, *static_cast<Q*>(d.receiver_), std::forward<A>(args)...);
    }
    template <class F>
    static R InvokeCallable(const Delegate& d, A... args) {
        return Call(*static_cast<F*>(d.receiver_), std::forward<A>(args)...);
    }

    Invoker invoke_ = nullptr;        // null: empty
    void* receiver_ = nullptr;        // bound object, or the callable inside callable_
    std::uintptr_t function_ = 0;     // see DelegateTarget::function
    std::shared_ptr<void> callable_;  // owns a wrapped callable; shared by copies
    WeakLife life_;                   // unbound unless the receiver or owner is an Object
};

}  // namespace engine

template <>
struct std::hash<engine::DelegateTarget> {
    std::size_t operator()(const engine::DelegateTarget& t) const noexcept {
        std::size_t h = std::hash<const void*>{}(t.receiver);
        return h ^ (std::hash<std::uintptr_t>{}(t.function) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
    }
};

template <class R, class... A>
struct std::hash<engine::Delegate<R(A...)>> {
    std::size_t operator()(const engine::Delegate<R(A...)>& d) const noexcept {
        return std::hash<engine::DelegateTarget>{}(d.Target());
    }
};
