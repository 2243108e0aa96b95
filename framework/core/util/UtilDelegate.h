#pragma once

#include "engine/base/Failure.h"
#include "engine/core/Delegate.h"

#include <functional>
#include <type_traits>

// Conversions between callback types. Main thread only.

namespace Util::Delegate {

// Between a plain no-argument callback and the UI toolkit's no-argument event callback. Both are
// engine::Delegate<void()> here, so the result is the same handler (it compares equal, and removing it from a
// subscriber list removes the original). MissingObject for an empty delegate.
inline engine::Delegate<void()> Conver(const engine::Delegate<void()>& dlg) {
    if (!dlg) throw engine::MissingObject("Util.Delegate.Conver: the callback is none");
    return dlg;
}

// A callback of type T (a Delegate or a std::function) calling dlg. To a Delegate of the same signature it is
// dlg itself; any other T wraps it, and a Delegate made that way is a handler of its own. A signature that does
// not fit T does not compile; an empty dlg throws MissingObject.
template <class T, class R, class... A>
T Conver(const engine::Delegate<R(A...)>& dlg) {
    static_assert(std::is_constructible_v<T, engine::Delegate<R(A...)>>,
                  "Util.Delegate.Conver<T>: the callback's signature does not fit T");
    if (!dlg) throw engine::MissingObject("Util.Delegate.Conver: the callback is none");
    if constexpr (std::is_same_v<T, engine::Delegate<R(A...)>>)
        return dlg;
    else
        return T(dlg);
}

}  // namespace Util::Delegate
