#pragma once

#include <memory>

namespace engine {

class Lifetime;

// A weak view of a Lifetime: handles and delegates keep one to learn that their target is gone.
class WeakLife {
public:
    WeakLife() = default;

    bool Alive() const {
        // NOTE: single-threaded: while the token is not expired its owner is alive, so reading its flag is safe.
        return !token_.expired() && *flag_ != 0;
    }
    // True when made from no Lifetime at all (a free function's delegate, an empty handle).
    bool Unbound() const { return !bound_; }
    // True when both views were taken from the same Lifetime (or both from none), alive or not.
    bool SameLife(const WeakLife& other) const {
        return bound_ == other.bound_ && !token_.owner_before(other.token_) && !other.token_.owner_before(token_);
    }

private:
    friend class Lifetime;
    explicit WeakLife(const std::shared_ptr<int>& token) : token_(token), flag_(token.get()), bound_(true) {}

    std::weak_ptr<int> token_;
    const int* flag_ = nullptr;  // read only while token_ has not expired
    bool bound_ = false;
};

// The life of one object as seen from outside: ends when the object is destroyed (or when End is called earlier),
// after which every WeakLife taken from it reads dead. Views taken after End read dead too, but still name the same
// life, so a handle made during destruction finds the handles made before it.
// NOTE: copying an object gives the copy a life of its own; a copied Lifetime never shares a token.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<int>(1)) {}
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime() = default;

    WeakLife Weak() const { return WeakLife(token_); }
    bool Ended() const { return *token_ == 0; }
    // Marks the object dead now, before its memory goes (deferred destruction, scene unload).
    void End() { *token_ = 0; }

private:
    std::shared_ptr<int> token_;
};

}  // namespace engine
