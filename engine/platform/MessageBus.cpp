/*
 * Queues messages addressed by object and method name and hands them to the receivers on that
 * object once they are due. The allow-list is checked when a message is sent, not again at
 * delivery. Deliver first moves the due messages from the queue into a separate batch, then sorts
 * the batch and calls the receivers, so sends made by a receiver touch only the queue.
 */
#include "engine/platform/MessageBus.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>

namespace engine {

void MessageBus::Allow(std::string object, std::string method) {
    allowed_[std::move(object)].insert(std::move(method));
}

bool MessageBus::IsAllowed(std::string_view object, std::string_view method) const {
    auto it = allowed_.find(object);
    return it != allowed_.end() && it->second.find(method) != it->second.end();
}

bool MessageBus::Send(std::string object, std::string method, std::string argument) {
    return SendAfter(0, std::move(object), std::move(method), std::move(argument));
}

bool MessageBus::SendAfter(double seconds, std::string object, std::string method, std::string argument) {
    // An infinite delay would never come due, and a NaN would break the ordering that the sort in
    // Deliver relies on.
    if (!(std::isfinite(seconds) && seconds >= 0))
        throw InvalidArgument(
            fmt::format("platform: message delay [{}] is not a number of seconds of at least 0", seconds));
    if (!IsAllowed(object, method)) {
        Log::Warning("platform: message [{}].[{}] is not on the allow-list, dropping it", object, method);
        return false;
    }
    // The due time is fixed now, and nextOrder_ keeps messages with equal due times in sending
    // order.
    queue_.push_back(
        {Time::UnscaledTime() + seconds, nextOrder_++, std::move(object), std::move(method), std::move(argument)});
    return true;
}

void MessageBus::Deliver() {
    if (queue_.empty()) return;
    const double now = Time::UnscaledTime();
    batch_.clear();
    // Due messages leave the queue before any is delivered, so that what the receivers send waits a frame.
    auto due =
        std::stable_partition(queue_.begin(), queue_.end(), [now](const Message& m) { return m.due > now + 1e-9; });
    // Waiting messages were moved to the front: at now = 10, dues of 12, 10 and 11 leave 12 and 11
    // queued and move 10 to the batch.
    std::move(due, queue_.end(), std::back_inserter(batch_));
    queue_.erase(due, queue_.end());
    // Due time goes before sending order: a message due at 5.0 with order 7 precedes one due at
    // 5.2 with order 3.
    std::sort(batch_.begin(), batch_.end(),
              [](const Message& a, const Message& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    std::vector<Ref<Component>> components;
    for (const Message& m : batch_) {
        Ref<SceneObject> object = SceneObject::Find(m.object);
        if (!object) {
            Log::Warning("platform: no object [{}] for message [{}], dropping it", m.object, m.method);
            continue;
        }
        // A snapshot of the receivers: a handler may add or remove components.
        components.clear();
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) components.push_back(object->ComponentAt(i));
        bool handled = false;
        for (const Ref<Component>& component : components) {
            auto* receiver = dynamic_cast<MessageReceiver*>(component.Get());
            if (receiver == nullptr) continue;
            try {
                // The call stands left of ||, so later receivers still get the message after one
                // has handled it.
                handled = receiver->ReceiveMessage(m.method, m.argument) || handled;
            } catch (...) {
                // A throw counts as handled, which avoids a second, misleading warning about a
                // missing receiver.
                handled = true;
                Log::Exception(std::current_exception());
            }
        }
        if (!handled) Log::Warning("platform: [{}] has no receiver for message [{}], dropping it", m.object, m.method);
    }
    batch_.clear();
}

}  // namespace engine
