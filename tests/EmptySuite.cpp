// Stands in for a layer whose tests have not been written yet, so the layer's suite still links and runs.
#include <gtest/gtest.h>

TEST(EmptySuite, LayerHasNoTestsYet) { SUCCEED(); }
