#pragma once

#include "game/shell/analytics/UBDAMsg.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/reflect/Box.h"

#include <string>
#include <utility>

namespace UBDA {

// The senders of analytics messages: each owns one message and hands it to whoever listens on one static channel
// (in the game, the forwarder to the analytics SDK). Two kinds: Lv3, a fixed message, and Lv2, a message whose
// third level is given at each send.
// - A send with nobody listening is dropped. A listener that throws is written to the error log and ends that
//   send; the sender goes on.
// - Main thread only: a valued sender rewrites its one message at every send.
class Sender {
public:
    using Handler = engine::Delegate<void(const Msg&)>;

    Sender(const Sender&) = delete;
    Sender& operator=(const Sender&) = delete;
    virtual ~Sender() = default;

    // --- the channel ---
    // Adds the handler when isOn, else removes it (the last equal one).
    static void Listen(bool isOn, Handler handler);
    // The handlers of every message. Add and remove through Listen.
    static inline engine::Event<const Msg&> onUbdaEventSend;

    // --- error messages (the game sends none) ---
    // A new message: level 1 "Error", levels 2 and 3 the given texts as both key and label.
    static void SendError(const std::string& lv3);
    static void SendError(const std::string& lv2, const std::string& lv3);

    Msg msg;  // built once, reused for every send

protected:
    explicit Sender(Msg message) : msg(std::move(message)) {}
    // The message is handed out by reference: handlers read it during the call and keep nothing of it.
    static void SendMsg(const Msg& message);
};

// A fixed message.
class Lv3 final : public Sender {
public:
    // Keys first, then labels.
    Lv3(std::string lv1e, std::string lv2e, std::string lv3e, std::string lv1c, std::string lv2c, std::string lv3c);
    void Send() const;
};

// A message whose third level (key and label alike) is the text of the value given at each send.
class Lv2 final : public Sender {
public:
    // Keys first, then labels; level 3 stays empty until the first send.
    Lv2(std::string lv1e, std::string lv2e, std::string lv1c, std::string lv2c);
    // The value's text form: none gives the empty text, an enumeration member its name.
    void Send(const engine::Box& lv3);
};

}  // namespace UBDA
