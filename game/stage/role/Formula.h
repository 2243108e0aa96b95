#pragma once

#include "framework/core/reactive/Observable.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Orvane::PlayStage {

// A stat computed from a base value, a near and a far addition and a multiplier, published through a reactive
// value on every change. Buffs add their terms and take the same terms back when they end, so effects add up.
// - The multiplier is single precision on purpose: terms taken back leave the float residue of the additions
//   (1 + .3 - 100 + 100 - .3 is 1.0000031), which every reader of the stat sees.
// - Update publishes through observable, which tells nobody when the result is unchanged.
// - Main thread only. Not copyable: handlers refer to observable.
template <class T>
class Formula {
public:
    T baseValue{};
    T addN{};                  // added before the multiplier
    T addF{};                  // added after the multiplier
    float mul = 1;             // additive: SetMultiple adds to it
    Observable<T> observable;  // the result

    Formula() = default;
    Formula(const Formula&) = delete;
    Formula& operator=(const Formula&) = delete;
    virtual ~Formula() = default;

    // --- terms: each changes its term, then recomputes ---
    virtual void SetAddNear(T n) = 0;
    virtual void SetAddFar(T n) = 0;
    // Adds n to the multiplier (a change, not a factor).
    virtual void SetMultiple(float n) {
        mul += n;
        Update();
    }
    // Computes the result of the kind and publishes it.
    virtual void Update() = 0;

    T Value() const { return observable.Value(); }

protected:
    // Stores the four values and publishes the first result, with nobody listening yet.
    void Init(T base, T near, T far, float multiplier) {
        baseValue = base;
        addN = near;
        addF = far;
        mul = multiplier;
        Update();
    }
};

// (baseValue + addN) * mul + addF, in single precision.
class FormulaFloat : public Formula<float> {
public:
    FormulaFloat() = default;
    FormulaFloat(float base, float near, float far, float multiplier) { Init(base, near, far, multiplier); }
    void SetAddNear(float n) override {
        addN += n;
        Update();
    }
    void SetAddFar(float n) override {
        addF += n;
        Update();
    }
    void Update() override { observable.Value(Compute()); }

protected:
    float Compute() const { return (baseValue + addN) * mul + addF; }
};

// FormulaFloat whose result is 0 when it is not above 0 (a speed held down cannot turn negative).
class FormulaFloatUnsign : public FormulaFloat {
public:
    FormulaFloatUnsign() = default;
    FormulaFloatUnsign(float base, float near, float far, float multiplier) { Init(base, near, far, multiplier); }
    void Update() override {
        const float value = Compute();
        observable.Value(value > 0 ? value : 0.0f);
    }
};

// addF + trunc((float)(baseValue + addN) * mul): the sum is integer, the product single precision, truncated
// toward zero. Sums and products outside the 32-bit range saturate at its ends rather than being undefined.
class FormulaInt : public Formula<std::int32_t> {
public:
    FormulaInt() = default;
    FormulaInt(std::int32_t base, std::int32_t near, std::int32_t far, float multiplier) {
        Init(base, near, far, multiplier);
    }
    void SetAddNear(std::int32_t n) override {
        addN += n;
        Update();
    }
    void SetAddFar(std::int32_t n) override {
        addF += n;
        Update();
    }
    void Update() override { observable.Value(Compute()); }

protected:
    std::int32_t Compute() const {
        const float product = static_cast<float>(Saturate(std::int64_t{baseValue} + addN)) * mul;
        return Saturate(std::int64_t{addF} + Truncate(product));
    }
    static std::int32_t Saturate(std::int64_t v) {
        if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
        if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(v);
    }
    static std::int64_t Truncate(float v) {
        if (std::isnan(v)) return 0;
        if (v >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
        if (v <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int64_t>(v);
    }
};

// FormulaInt whose result is 0 when it is 0 or less.
class FormulaIntUnsign : public FormulaInt {
public:
    FormulaIntUnsign() = default;
    FormulaIntUnsign(std::int32_t base, std::int32_t near, std::int32_t far, float multiplier) {
        Init(base, near, far, multiplier);
    }
    void Update() override {
        const std::int32_t value = Compute();
        observable.Value(value > 0 ? value : 0);
    }
};

}  // namespace Orvane::PlayStage
