#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A component that takes messages from the Android side: the bus calls it for each message addressed to its
// object. Implement it on a Component (usually a Behaviour); a component that is not one never gets messages.
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    // Handles method with its one argument (maybe empty); false when this receiver has no such method.
    virtual bool ReceiveMessage(std::string_view method, const std::string& argument) = 0;
};

// Messages from the Android side to a scene object named by the sender, with a method name and one string.
// - Only allowed (object, method) pairs travel: anything else is dropped with a warning when sent.
// - Queued and delivered between frames, at the end of the frame (after the end-of-frame routines), in the order
//   sent; one sent during delivery waits for the next frame. Delayed sends (the simulated Android side's answers)
//   become due after that many seconds of real (unscaled) time.
// - Delivery finds the object as SceneObject::Find does (active objects, loaded scene first, then the persistent
//   set) and calls every MessageReceiver component on it in component order. No object, or no receiver that has
//   the method: dropped with a warning. A receiver that throws is logged; delivery goes on.
class MessageBus {
public:
    // --- allow-list ---
    void Allow(std::string object, std::string method);
    bool IsAllowed(std::string_view object, std::string_view method) const;

    // --- sending ---
    // False (and a warning) when the pair is not allowed.
    bool Send(std::string object, std::string method, std::string argument);
    // The same, due seconds of unscaled time from now (>= 0, finite; else InvalidArgument).
    bool SendAfter(double seconds, std::string object, std::string method, std::string argument);
    // Messages waiting to be delivered.
    std::size_t Pending() const { return queue_.size(); }

    // Delivers every message that is due; the platform calls it at the end of each frame.
    void Deliver();

private:
    struct Message {
        double due = 0;  // unscaled time
        std::uint64_t order = 0;
        std::string object;
        std::string method;
        std::string argument;
    };

    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> allowed_;  // object -> methods
    std::vector<Message> queue_;                                                      // in order sent
    std::vector<Message> batch_;  // the messages of one delivery; kept for its capacity
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
