/*
 * Random booleans, signs and signed magnitudes built from draws on the shared generator.
 */
#include "framework/core/util/UtilRandom.h"

namespace Util::Random {

namespace {

// The magnitude is an argument, so its draw comes before the sign's; swapping them would change
// seeded results.
float WithRandomSign(float magnitude) { return engine::Random::Range(0.0f, 1.0f) > 0.5f ? -magnitude : magnitude; }

}  // namespace

bool Bool() { return engine::Random::Range(0.0f, 1.0f) > 0.5f; }

float Signum1() { return engine::Random::Range(0.0f, 1.0f) > 0.5f ? -1.0f : 1.0f; }

float Signum(float value) { return WithRandomSign(engine::Random::Range(0.0f, value)); }

float Signum(float from, float to) { return WithRandomSign(engine::Random::Range(from, to)); }

float Split(float value, float split) { return WithRandomSign(engine::Random::Range(value * split, value)); }

}  // namespace Util::Random
