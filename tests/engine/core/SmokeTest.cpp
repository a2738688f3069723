/*
 * Steps a fresh engine through three frames and checks the frame counter.
 */
#include <gtest/gtest.h>
#include "tests/support/TestEngine.h"
TEST(Smoke, Steps) { testing_support::TestEngine t; t.Frames(3); EXPECT_EQ(engine::Time::frameCount, 3); }
