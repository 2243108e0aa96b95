#pragma once

#include <memory>

namespace engine {

class Lifetime;

// A weak view of a Lifetime: handles and delegates keep one to learn that their target is gone.
class WeakLife {
public:
    WeakLife() = default;

    bool Alive() const { return !token_.expired(); }
    // True when made from no Lifetime at all (a free function's delegate, an empty handle).
    bool Unbound() const { return !bound_; }
    // True when both views were taken from the same Lifetime (or both from none), alive or not.
    bool SameLife(const WeakLife& other) const {
        return bound_ == other.bound_ && !token_.owner_before(other.token_) && !other.token_.owner_before(token_);
    }

private:
    friend class Lifetime;
    explicit WeakLife(const std::shared_ptr<const int>& token) : token_(token), bound_(true) {}

    std::weak_ptr<const int> token_;
    bool bound_ = false;
};

// The life of one object as seen from outside: ends when the object is destroyed (or when End is called earlier),
// after which every WeakLife taken from it reads dead.
// NOTE: copying an object gives the copy a life of its own; a moved-from or copied Lifetime never shares a token.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<const int>(0)) {}
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime() = default;

    WeakLife Weak() const { return WeakLife(token_); }
    bool Ended() const { return token_ == nullptr; }
    // Marks the object dead now, before its memory goes (deferred destruction, scene unload).
    void End() { token_.reset(); }

private:
    std::shared_ptr<const int> token_;
};

}  // namespace engine
