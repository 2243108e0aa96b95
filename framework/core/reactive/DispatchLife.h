#pragma once

// Lets a running dispatch learn that a handler destroyed the notifier it walks, so that it stops touching it.
// - The notifier keeps one DispatchLife member; each dispatch opens a DispatchScope on it.
// - The outermost scope owns the flag (on its own stack frame); nested dispatches share it.
// - When the notifier is destroyed mid-dispatch, the flag reads dead and every open walk returns at once.
// Costs nothing beyond a pointer test per dispatch: no allocation, no reference counting.

namespace Reactive {

class DispatchLife {
public:
    DispatchLife() = default;
    DispatchLife(const DispatchLife&) = delete;
    DispatchLife& operator=(const DispatchLife&) = delete;
    ~DispatchLife() {
        if (flag_ != nullptr) *flag_ = false;
    }

private:
    friend class DispatchScope;
    bool* flag_ = nullptr;  // the outermost running dispatch's flag; null between dispatches
};

class DispatchScope {
public:
    explicit DispatchScope(DispatchLife& life) : life_(&life) {
        if (life.flag_ == nullptr) {
            life.flag_ = &alive_;
            outermost_ = true;
        }
        flag_ = life.flag_;
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
    ~DispatchScope() {
        if (outermost_ && alive_) life_->flag_ = nullptr;
    }

    // False once the notifier was destroyed; then neither it nor its members may be touched.
    bool Alive() const { return *flag_; }
    const bool* Flag() const { return flag_; }
    bool Outermost() const { return outermost_; }

private:
    DispatchLife* life_;
    bool* flag_ = nullptr;
    bool alive_ = true;
    bool outermost_ = false;
};

}  // namespace Reactive
