/*
 * Carries messages from the senders to the handlers on the one static channel. Lv3 passes on its
 * fixed message, Lv2 first rewrites its third level, and SendError builds a temporary one; they
 * all go out through SendMsg.
 */
#include "game/shell/analytics/UBDASender.h"

#include "framework/core/log/Console.h"

#include <exception>
#include <utility>

namespace UBDA {

// ==== Sender ====

void Sender::Listen(bool isOn, Handler handler) {
    if (isOn)
        onUbdaEventSend.Add(std::move(handler));
    else
        onUbdaEventSend.Remove(handler);
}

void Sender::SendMsg(const Msg& message) {
    if (onUbdaEventSend.Count() == 0) return;
    // Listener exceptions are caught here, so a match start, which sends several messages in a
    // row, goes on to the next one.
    try {
        onUbdaEventSend.Raise(message);
    } catch (const std::exception& e) {
        Console::Error(e);
    } catch (...) {
        Console::Error(std::current_exception());
    }
}

void Sender::SendError(const std::string& lv3) { SendError("Error", lv3); }

void Sender::SendError(const std::string& lv2, const std::string& lv3) {
    SendMsg(Msg{.lv1e = "Error", .lv1c = "Error", .lv2e = lv2, .lv2c = lv2, .lv3e = lv3, .lv3c = lv3});
}

// ==== Lv3 ====

Lv3::Lv3(std::string lv1e, std::string lv2e, std::string lv3e, std::string lv1c, std::string lv2c, std::string lv3c)
    : Sender(Msg{.lv1e = std::move(lv1e),
                 .lv1c = std::move(lv1c),
                 .lv2e = std::move(lv2e),
                 .lv2c = std::move(lv2c),
                 .lv3e = std::move(lv3e),
                 .lv3c = std::move(lv3c)}) {}

void Lv3::Send() const { SendMsg(msg); }

// ==== Lv2 ====

Lv2::Lv2(std::string lv1e, std::string lv2e, std::string lv1c, std::string lv2c)
    : Sender(Msg{.lv1e = std::move(lv1e),
                 .lv1c = std::move(lv1c),
                 .lv2e = std::move(lv2e),
                 .lv2c = std::move(lv2c),
                 .lv3e = {},
                 .lv3c = {}}) {}

void Lv2::Send(const engine::Box& lv3) {
    // Stored before the send and kept afterwards, even when nobody listens: msg holds the latest
    // value until the next Send.
    msg.lv3e = lv3.ToText();
    msg.lv3c = msg.lv3e;
    SendMsg(msg);
}

}  // namespace UBDA
