#pragma once

#include "engine/base/Failure.h"

#include <memory>
#include <vector>

// A single, lazily made instance of a plain class T, reached through T::Instance(). T derives from Singleton<T>.
// - The instance is made on the first access with T's parameterless constructor. That constructor may be private
//   when T befriends Singleton<T>; a T without one does not compile, so the fault can not wait for a run.
// - OnInit runs once on each new instance, after it has been stored: code inside OnInit may use Instance() and
//   gets the same object. A failure of OnInit reaches the code that accessed Instance(); the instance stays.
// - Dispose forgets the instance, and the next access makes a new one with a new OnInit. Nothing else is
//   released: code may still hold a reference to the old object, so it is kept until the process ends.
// - Main thread only.
template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T& Instance() {
        if (!_instance) {
            _instance = CreateInstance();
            // Through the base, so that T may override OnInit in any section.
            static_cast<Singleton&>(*_instance).OnInit();
        }
        return *_instance;
    }
    // Never makes the instance.
    static bool HasInstance() { return _instance != nullptr; }

    virtual void Dispose() {
        if (_instance) disposed_.push_back(std::move(_instance));
    }

protected:
    Singleton() = default;

    virtual void OnInit() {}

    static inline std::unique_ptr<T> _instance;

private:
    static std::unique_ptr<T> CreateInstance() {
        static_assert(
            requires { new T(); },
            "a Singleton<T> is made with T's parameterless constructor: declare one (it may be private "
            "when T befriends Singleton<T>)");
        // A constructor that reads Instance() would otherwise make instances without end.
        if (creating_) throw engine::Usage("[Singleton][CreateInstance] Instance read while its own constructor runs");
        creating_ = true;
        struct Done {
            ~Done() { creating_ = false; }
        } done;
        return std::unique_ptr<T>(new T());
    }

    static inline bool creating_ = false;
    static inline std::vector<std::unique_ptr<T>> disposed_;
};
