/*
 * Renders floating-point values as text and supplies Box's non-template parts: comparison, and the
 * exception that a mismatched As ends in.
 */
#include "engine/reflect/Box.h"

namespace engine {
namespace {

// fmt's shortest round-trip text, spelled the invariant way: "1E+16" rather than "1e+16", "NaN", "Infinity".
template <class F>
std::string FloatText(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    std::string text = fmt::format("{}", value);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

}  // namespace

std::string TextOf(double value) { return FloatText(value); }
std::string TextOf(float value) { return FloatText(value); }

bool operator==(const Box& a, const Box& b) {
    // Covers two empty boxes, and copies sharing a holder even if its value is unequal to itself,
    // like a vector holding NaN.
    if (a.holder_ == b.holder_) return true;
    // EqualsSameType casts the other holder unchecked, so differing types must stop here.
    if (!a.holder_ || !b.holder_ || a.holder_->Type() != b.holder_->Type()) return false;
    return a.holder_->EqualsSameType(*b.holder_);
}

void Box::ThrowCast(const std::string& wantedName) const {
    throw InvalidCast(fmt::format("box: the value is [{}], read as [{}]", TypeName(), wantedName));
}

}  // namespace engine
