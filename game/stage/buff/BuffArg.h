#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/Box.h"

#include <memory>

namespace Orvane::Model::ItemCard {
class Base;
}

namespace Orvane::PlayStage {
class RoleBase;
}

namespace Orvane::PlayStage::Buff {

// Reading the arguments that callers hand to the kinds, held exactly as given (Box matches types exactly).

// The card model of kind T in arg, held as a shared pointer to T, to const T or to the card model base; null for
// anything else.
template <class T>
std::shared_ptr<const T> CardArg(const engine::Box& arg) {
    if (const auto* p = arg.TryAs<std::shared_ptr<T>>()) return *p;
    if (const auto* p = arg.TryAs<std::shared_ptr<const T>>()) return *p;
    if (const auto* p = arg.TryAs<std::shared_ptr<Model::ItemCard::Base>>())
        return std::dynamic_pointer_cast<const T>(*p);
    if (const auto* p = arg.TryAs<std::shared_ptr<const Model::ItemCard::Base>>())
        return std::dynamic_pointer_cast<const T>(*p);
    return nullptr;
}

// The role in arg (a Ref<RoleBase>); none for anything else, and when it is destroyed.
engine::Ref<RoleBase> RoleArg(const engine::Box& arg);

// True only when arg holds the boolean true.
inline bool IsTrue(const engine::Box& arg) {
    const bool* b = arg.TryAs<bool>();
    return b != nullptr && *b;
}

}  // namespace Orvane::PlayStage::Buff
