/*
 * Points each listed relay's event at one of this component's three virtual operations when it
 * starts, so an override in a derived class receives the collider.
 */
#include "framework/app/physics/Base.h"

#include "engine/base/Failure.h"

#include <fmt/format.h>

namespace PhysicsEx {

namespace {

using Handler = engine::Event<engine::Ref<engine::Collider>>::Handler;

template <class R>
void TakeOver(const std::vector<engine::Ref<R>>& relays, const Handler& handler, const char* field) {
    for (std::size_t i = 0; i < relays.size(); ++i) {
        if (!relays[i]) throw engine::MissingObject(fmt::format("PhysicsEx: Base.{} [{}] is none", field, i));
        // Clearing first drops handlers added before this Start, and lets a relay listed twice
        // still call the handler only once.
        relays[i]->on.Clear();
        relays[i]->on.Add(handler);
    }
}

}  // namespace

void Base::Start() {
    TakeOver(triggerEnters, Handler::Bind<&Base::OnAnyTriggerEnter>(*this), "triggerEnters");
    TakeOver(triggerStays, Handler::Bind<&Base::OnAnyTriggerStay>(*this), "triggerStays");
    TakeOver(triggerExits, Handler::Bind<&Base::OnAnyTriggerExit>(*this), "triggerExits");
}

}  // namespace PhysicsEx
