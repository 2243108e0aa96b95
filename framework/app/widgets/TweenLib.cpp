/*
 * Provides an endless scale pulse driven by a shared easing curve, and a logger that prints a
 * curve as source text. BreathAC builds its curve once, on first use, and Breath eases with it.
 */
#include "framework/app/widgets/TweenLib.h"

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Enum.h"
#include "engine/tween/Tweens.h"

#include <fmt/format.h>

#include <string>

const engine::EaseCurve& TweenLib::BreathAC() {
    constexpr float w = 1.0f / 3.0f;
    // Value and slope (0 and -2) match at both ends, so a restarted loop joins without a jump or
    // kink.
    static const engine::EaseCurve curve({
        {0.0f, 0.0f, -2.0f, -2.0f, w, w},
        {0.25f, -0.5f, 0.0f, 0.0f, w, w},
        {0.75f, 0.5f, 0.0f, 0.0f, w, w},
        {1.0f, 0.0f, -2.0f, -2.0f, w, 0.0f},
    });
    return curve;
}

engine::Tween TweenLib::Breath(const engine::Ref<engine::Transform>& tsf, float value, float time) {
    tsf->LocalScale({1, 1, 1});
    // The curve peaks at half the way to value: 1.2 dips to 0.9, then rises to 1.1.
    engine::Tween tn = engine::Tweens::Scale(tsf, engine::Vector3(value, value, value), time);
    tn.SetEase(BreathAC()).SetLoops(-1, engine::LoopType::Restart);
    return tn;
}

namespace {
// A float literal that compiles: "0.0f", never "0f".
std::string F(float v) {
    std::string text = fmt::format("{}", v);
    // Text without a point or exponent, such as 1, becomes 1.0f, while 1e-05 just gains the
    // suffix.
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text + "f";
}
}  // namespace

void TweenLib::LogAnimationCurve(const engine::EaseCurve& ac) {
    std::string text = "engine::EaseCurve ac;\n";
    for (const engine::CurveKey& k : ac.Keys())
        text += fmt::format("ac.AddKey({{{}, {}, {}, {}, {}, {}, engine::WeightedMode::{}, {}}});\n", F(k.time),
                            F(k.value), F(k.inTangent), F(k.outTangent), F(k.inWeight), F(k.outWeight),
                            engine::EnumName(k.weightedMode), k.tangentMode);
    text += "return ac;";  // closes the listing
    engine::Log::Info(text);
}
