/*
 * Pins the results of the static MathExtra helpers: easing and colour blending, time and money
 * text, random draws, and small angle and vector conversions. Several tests walk a local table of
 * inputs and expected results and print the input when a row fails, so a new case is usually just
 * a new row. The helpers are called directly, without building an engine. The random-draw test
 * seeds the shared engine random source first, so its counts repeat from run to run.
 */
#include "game/core/MathExtra.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Random.h"

using game::MathExtra;
using engine::Color;

TEST(MathExtra, SmoothSinLerpRunsAWholePeriod) {
  // The values fit (1 - cos(2πt)) / 2: at t = 0.25 the cosine is 0, giving 0.5, and at 0.5 it is
  // -1, giving 1. The row at 1.5 equals the one at 0.5, so t repeats with period 1 and is not
  // clamped.
  struct Case { float t, expected; } cases[] = {{0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 1.0f}, {0.75f, 0.5f}, {1.0f, 0.0f}, {1.5f, 1.0f}};
  for (auto c : cases) EXPECT_NEAR(MathExtra::SmoothSinLerp(0.0f, 1.0f, c.t), c.expected, 1e-6f) << "t=" << c.t;
  // Vectors and colours ease every component, alpha included.
  const Color half = MathExtra::SmoothSinLerp(Color(0, 0, 0, 0), Color(1, 2, 3, 4), 0.25f);
  // Alpha runs from 0 to 4 and the weight at t = 0.25 is a half, hence 2.
  EXPECT_NEAR(half.a, 2.0f, 1e-5f);
  EXPECT_NEAR(MathExtra::SmoothSinLerp(engine::Vector3(0), engine::Vector3(2), 0.5f).y, 2.0f, 1e-6f);
}

TEST(MathExtra, LerpColorClampsT) {
  const Color a(0.1f, 0.2f, 0.3f, 0.4f), b(0.9f, 0.8f, 0.7f, 0.6f);
  EXPECT_EQ(MathExtra::LerpColor(a, b, 2.0f), b);
  EXPECT_EQ(MathExtra::LerpColor(a, b, -1.0f), a);
}

TEST(MathExtra, SecondsToTimeRound) {
  // The flag pads the minutes only when there are minutes but no hours: 65 gives 01:05, while 45
  // and 3725 read the same either way. Fractions are cut, so 59.9 stays 0:59. The huge value
  // saturates at 2147483647 s, which is 596523 h, 14 min and 7 s.
  struct Case { float s; bool zero; const char* expected; } cases[] = {
      {5, false, "0:05"},     {5, true, "0:05"},      {65, false, "1:05"},      {65, true, "01:05"},
      {3725, false, "1:02:05"}, {3725, true, "1:02:05"}, {59.9f, false, "0:59"}, {3600, true, "1:00:00"},
      {125, true, "02:05"},   {45, true, "0:45"},
      // Values a plain cast cannot hold: defined, never undefined behaviour.
      {std::numeric_limits<float>::quiet_NaN(), false, "0:00"}, {1e30f, false, "596523:14:07"},
  };
  for (auto c : cases) EXPECT_EQ(MathExtra::SecondsToTimeRound(c.s, c.zero), c.expected) << c.s << " " << c.zero;
}

TEST(MathExtra, SecondsToTime) {
  struct Case { float s; const char* expected; } cases[] = {
      {5.25f, "5.25"}, {5.0f, "5"}, {65.5f, "1:05.50"}, {3725, "1:02:05"}, {0, "0"}, {60, "1:00"}, {0.5f, "0.50"}, {9.07f, "9.07"},
      // Hundredths that round up to a whole second carry into the seconds and minutes.
      {5.999f, "6"}, {59.999f, "1:00"}, {3599.997f, "1:00:00"},
      // Values a plain cast cannot hold: defined, never undefined behaviour.
      {std::numeric_limits<float>::quiet_NaN(), "0"},
  };
  for (auto c : cases) EXPECT_EQ(MathExtra::SecondsToTime(c.s), c.expected) << c.s;
}

TEST(MathExtra, NumericMoneyTruncatesAndNeverShortensNegatives) {
  // Thousands and millions are cut, not rounded, so 1999 is 1k. The oversized values saturate at
  // the 64-bit integer limits.
  struct Case { float m; const char* expected; } cases[] = {
      {999.9f, "999"}, {1000, "1k"}, {1999, "1k"}, {999999, "999k"}, {1000000, "1m"}, {12345678, "12m"}, {-5000, "-5000"}, {0, "0"},
      {std::numeric_limits<float>::quiet_NaN(), "0"}, {1e30f, "9223372036854m"}, {-1e30f, "-9223372036854775808"},
  };
  for (auto c : cases) EXPECT_EQ(MathExtra::NumericMoney(c.m), c.expected) << c.m;
}

TEST(MathExtra, RandomDrawsKeepTheirRanges) {
  engine::Random::InitState(7);
  bool sawFalse = false;
  int evenTrue = 0, halfTrue = 0;
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) {
    EXPECT_TRUE(MathExtra::BoolRandom(1.0f));
    evenTrue += MathExtra::BoolRandom() ? 1 : 0;
    const bool half = MathExtra::BoolRandom(0.5f);
    halfTrue += half ? 1 : 0;
    sawFalse |= !half;
    const int n = MathExtra::IR2(3, 6);
    EXPECT_TRUE(n >= 3 && n < 6);
    const float f = MathExtra::Rand1(2.0f);
    EXPECT_TRUE(f >= -2.0f && f <= 2.0f);
  }
  EXPECT_TRUE(sawFalse);
  // An even chance comes out even: 4000 draws stray about 0.8 % (one sigma).
  EXPECT_NEAR(evenTrue / double(kDraws), 0.5, 0.04);
  // A tolerance of 0.04 is about five sigma, so another seed should pass as well.
  EXPECT_NEAR(halfTrue / double(kDraws), 0.5, 0.04);
}

TEST(MathExtra, AngleAndVectorHelpers) {
  EXPECT_FLOAT_EQ(MathExtra::RotationLimitX(100, 80, 280), 80);   // inside the forbidden band, low side
  EXPECT_FLOAT_EQ(MathExtra::RotationLimitX(200, 80, 280), 280);  // high side
  EXPECT_FLOAT_EQ(MathExtra::RotationLimitX(30, 80, 280), 30);
  // Each target angle is shifted by a full turn when that shortens the way: from 350 to 10 becomes
  // 370, a turn of 20 instead of 340.
  EXPECT_EQ(MathExtra::ExclusionRotationTo({350, 10, 0}, {10, 350, 0}), engine::Vector3(370, -10, 0));
  // Height is ignored: the offsets 3 and 4 give 5.
  EXPECT_FLOAT_EQ(MathExtra::ToPlaneDistanceVector3({0, 5, 0}, {3, -7, 4}), 5.0f);
  EXPECT_EQ(MathExtra::Vector3ToSeconds({1, 2, 5}), 3725);
  EXPECT_TRUE(MathExtra::Vector3AxisIsInfinity({0, -INFINITY, 0}));
  EXPECT_FALSE(MathExtra::Vector3AxisIsInfinity({NAN, 0, 0}));
  EXPECT_EQ(MathExtra::FillColor(255), Color(1, 1, 1, 0));
  EXPECT_NEAR(MathExtra::DirToAngle({1, 0}), 90.0f, 1e-4f);
}
