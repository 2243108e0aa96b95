#pragma once

#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/MessageBus.h"
#include "engine/reflect/TypeName.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace callback_detail {
// "2026/12/27 17:05:09 [tag] - msg" in local time: the receivers' log line form.
std::string LogLine(std::string_view tag, std::string_view msg);
// The short class name: the last part of a dotted or scoped name.
std::string ShortName(std::string name);
// Puts (object, method) on the platform's message allow-list.
void AllowMessage(const std::string& object, const std::string& method);
// Warns that a second receiver was asked for and the first is kept.
void WarnSecondCreate(std::string_view tag);
}  // namespace callback_detail

// Base of the scene components that take the Android side's answers: messages sent to a scene object by name with
// a method name and one string. T is the concrete receiver itself (class R : public CallBackListenerBase<R>).
// - The receiver lives on a persistent object renamed to GAME_OBJECT_NAME() when it wakes; the Android side
//   addresses it by that name.
// - A receiver accepts only the messages it declares with AcceptMessage (its allow-list; each pair is also put on
//   the message bus's allow-list at wake, so that the platform lets it travel). Anything else is left to the bus,
//   which drops and warns. A message that comes while the object goes by another name is not taken.
// - Messages arrive on the frame-loop thread, at the end of a frame; failures of a handler reach the bus, which
//   logs them.
template <class T>
class CallBackListenerBase : public engine::Behaviour, public engine::MessageReceiver {
public:
    using Handler = void (T::*)(const std::string& argument);

    // The receiver: a new persistent object "CallBackListenerBase" with a T on it, renamed as it wakes. A receiver
    // that is still alive is kept and returned, with a warning: a second object of the same name would split
    // the deliveries.
    static engine::Ref<T> Create() {
        if (instance_) {
            callback_detail::WarnSecondCreate(callback_detail::ShortName(engine::ReadableTypeName<T>()));
            return instance_;
        }
        engine::Ref<engine::SceneObject> go = engine::SceneObject::Create("CallBackListenerBase");
        engine::Engine::Current().Scenes().KeepAcrossLoads(go);
        instance_ = go->AddComponent<T>();
        return instance_;
    }

    // The object name under which the Android side sends to this receiver.
    virtual std::string GAME_OBJECT_NAME() const = 0;

    bool ReceiveMessage(std::string_view method, const std::string& argument) override {
        auto it = messages_.find(method);
        if (it == messages_.end() || Owner().Name() != GAME_OBJECT_NAME()) return false;
        (static_cast<T&>(*this).*(it->second))(argument);
        return true;
    }

protected:
    // Declares message method as taken by handler; call from T's constructor.
    void AcceptMessage(std::string method, Handler handler) { messages_.insert_or_assign(std::move(method), handler); }

    void Awake() override {
        typeName = callback_detail::ShortName(engine::ReadableTypeName<T>());
        Log("[Awake]");
        Owner().Name(GAME_OBJECT_NAME());
        for (const auto& entry : messages_) callback_detail::AllowMessage(GAME_OBJECT_NAME(), entry.first);
    }
    // One information line, straight to the engine log: local date and time, " [", the class name, "] - ", msg.
    virtual void Log(const std::string& msg);

    void OnDestroy() override {
        if (instance_ == engine::Ref<T>(static_cast<T*>(this))) instance_ = {};
    }

private:
    static inline engine::Ref<T> instance_;

    std::string typeName;
    std::map<std::string, Handler, std::less<>> messages_;
};

template <class T>
void CallBackListenerBase<T>::Log(const std::string& msg) {
    engine::Log::Info(callback_detail::LogLine(typeName, msg));
}
