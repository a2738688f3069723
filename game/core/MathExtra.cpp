/*
 * Turns plain numbers, vectors and colours into eased, limited or random ones, and floats into
 * display text. The blends share one shape, a + (b - a) * weight, and differ in how t becomes the
 * weight. The text formatters first cut the float to an integer through Truncate, then take hours,
 * minutes and seconds or a digit count from that integer. Angle helpers work in degrees at their
 * interface and convert to or from radians inside.
 */
#include "game/core/MathExtra.h"

#include <cmath>
#include <limits>
#include <cstdio>

#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace game {
using engine::Mathf::Clamp01;
namespace {
constexpr float kPi = 3.1415927f;

// (sin((t - 0.25) * 2 * pi) + 1) * 0.5 in single precision, in that order, clamped.
float SineEase(float t) {
  // The quarter shift starts the wave at its lowest point: t = 0 gives sin(-pi/2) = -1 and so 0, t
  // = 0.25 gives 0.5, t = 0.5 gives 1. Since t itself is not clamped, the wave repeats for larger
  // t.
  const float phase = ((t + -0.25f) * 2.0f) * kPi;
  return Clamp01((std::sin(phase) + 1.0f) * 0.5f);
}

// Whole hours, minutes and seconds of a duration, truncated.
struct Hms {
  int hours, minutes, secs;
};
// Truncation toward zero that is defined for every float: not-a-number gives 0 and values
// beyond the integer's range give its nearest end (a plain cast is undefined there).
template <typename Int>
Int Truncate(float v) {
  // Not-a-number must go first, because it fails both range tests below and would reach the cast.
  if (std::isnan(v)) return 0;
  constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
  constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max());
  const double d = static_cast<double>(v);
  if (d <= lo) return std::numeric_limits<Int>::min();
  // For a 64-bit Int the maximum rounds up to 2^63 as a double, one past the real limit, so
  // equality has to count as out of range too.
  if (d >= hi) return std::numeric_limits<Int>::max();
  return static_cast<Int>(d);
}
Hms SplitTotal(int total) { return {total / 3600, (total % 3600) / 60, total % 60}; }
Hms Split(float seconds) { return SplitTotal(Truncate<int>(seconds)); }
std::string Padded(int v, bool pad) { return (pad ? "0" : "") + std::to_string(v); }
}  // namespace

float MathExtra::SmoothSinLerp(float a, float b, float t) { return a + (b - a) * SineEase(t); }
MathExtra::Vector3 MathExtra::SmoothSinLerp(const Vector3& a, const Vector3& b, float t) {
  return a + (b - a) * SineEase(t);
}
MathExtra::Color MathExtra::SmoothSinLerp(const Color& a, const Color& b, float t) { return a + (b - a) * SineEase(t); }
MathExtra::Color MathExtra::LerpColor(const Color& a, const Color& b, float t) { return a + (b - a) * Clamp01(t); }

bool MathExtra::BoolRandom() { return engine::Random::Range(0, 10) < 5; }
bool MathExtra::BoolRandom(float trueChance) { return engine::Random::Range(0.0f, 1.0f) <= trueChance; }

// 5 gives "0:05", 65 gives "1:05" or, with addMinuteZero, "01:05", and 3725 gives "1:02:05". Once
// hours are shown the minutes are padded regardless of the flag.
std::string MathExtra::SecondsToTimeRound(float seconds, bool addMinuteZero) {
  const Hms t = Split(seconds);
  const std::string secs = Padded(t.secs, t.secs <= 9);
  const std::string mins = Padded(t.minutes, t.minutes <= 9 && (addMinuteZero || t.hours != 0));
  std::string prefix;
  if (t.hours != 0) prefix = std::to_string(t.hours) + ":" + mins + ":";
  else if (t.minutes != 0) prefix = mins + ":";
  else prefix = "0:";
  return prefix + secs;
}

std::string MathExtra::SecondsToTime(float seconds) {
  int total = Truncate<int>(seconds);
  // The fractional part keeps the sign of `seconds`; rounding is to nearest, ties to even.
  const double fraction = static_cast<double>(std::fmod(seconds, 1.0f) * 100.0f);
  // An infinite or not-a-number input has no usable fraction, and casting it to int would be
  // undefined.
  int hundredths = std::isfinite(fraction) ? static_cast<int>(std::nearbyint(fraction)) : 0;
  // 5.999 rounds up to a whole second: carry it (6, not "5.100").
  if (hundredths >= 100 || hundredths <= -100) {
    // At either end of the int range the carry is dropped, as one more step would overflow.
    if (hundredths > 0 ? total < std::numeric_limits<int>::max() : total > std::numeric_limits<int>::min())
      total += hundredths > 0 ? 1 : -1;
    hundredths = 0;
  }
  const Hms t = SplitTotal(total);
  // Hundredths need the leading zero, or 5.07 would read as 5.7. A zero fraction is left off
  // below: 65.3 gives "1:05.30", 65 gives "1:05".
  const std::string hs = Padded(hundredths, hundredths <= 9);
  const std::string secs = Padded(t.secs, t.secs <= 9 && (t.hours != 0 || t.minutes != 0));
  const std::string mins = Padded(t.minutes, t.minutes <= 9 && t.hours != 0);
  std::string prefix;
  if (t.hours != 0) prefix = std::to_string(t.hours) + ":" + mins + ":";
  else if (t.minutes != 0) prefix = mins + ":";
  return hundredths != 0 ? prefix + secs + "." + hs : prefix + secs;
}

// Drops trailing digits instead of rounding: 12345 gives "12k" and 1999999 gives "1m". Anything
// below 1000, negatives included, is written in full.
std::string MathExtra::NumericMoney(float money) {
  const long long n = Truncate<long long>(money);
  std::string text = std::to_string(n);
  if (n < 1000) return text;
  if (n <= 999999) return text.substr(0, text.size() - 3) + "k";
  return text.substr(0, text.size() - 6) + "m";
}

float MathExtra::Rand1(float max) { return engine::Random::Range(-max, max); }
float MathExtra::R2(float min, float max) { return engine::Random::Range(min, max); }
int MathExtra::IR2(int min, int max) { return engine::Random::Range(min, max); }
float MathExtra::ClampFromLerp(float a, float b, float c) { return Clamp01((c - a) / (b - a)); }
// Where c lies between a and b, per axis and unclamped: a (0, 0), b (10, 20), c (5, 30) gives
// (0.5, 1.5). a and b must differ on both axes, since their span is the divisor.
MathExtra::Vector2 MathExtra::FromLerpVector2(const Vector2& a, const Vector2& b, const Vector2& c) {
  return {(c.x - a.x) / (b.x - a.x), (c.y - a.y) / (b.y - a.y)};
}
float MathExtra::DistanceFloat(float a, float b) { return std::abs(a - b); }
float MathExtra::ToPlaneDistanceVector3(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}
// Half a sine period: a at t = 0, b at 0.5, a again at 1. Between 1 and 2 the sine is negative and
// the clamp holds the result at a.
float MathExtra::SinLerp(float a, float b, float t) { return a + (b - a) * Clamp01(std::sin((t + 2.0f) * kPi)); }
MathExtra::Color MathExtra::SinLerp(const Color& a, const Color& b, float t) {
  return a + (b - a) * Clamp01(std::sin((t + 2.0f) * kPi));
}
MathExtra::Vector3 MathExtra::SmoothSteepVector3(const Vector3& a, const Vector3& b, float t) {
  // The clamp keeps the cubic inside 0..1, where it starts and ends flat; t = 0.25 gives a weight
  // of 0.15625.
  const float u = Clamp01(t);
  const float s = 3.0f * u * u - 2.0f * u * u * u;
  return a * (1.0f - s) + b * s;
}
// Treats the open range from max to min as a forbidden arc of the circle and pushes rot to an edge
// chosen by the 180 mark. With max 60 and min 300, 100 becomes 60 and 200 becomes 300.
float MathExtra::RotationLimitX(float rot, float max, float min) {
  if (max < rot && rot < min) return rot > 180.0f ? min : max;
  return rot;
}
MathExtra::Vector2 MathExtra::RotationLimitXY(const Vector2& rot, const Vector2& max, const Vector2& min) {
  return {RotationLimitX(rot.x, max.x, min.x), RotationLimitX(rot.y, max.y, min.y)};
}
// Shifts each target angle by one turn where that shortens the way from `from`: 350 to 10 becomes
// 370, so a plain blend covers 20 degrees and not 340.
MathExtra::Vector3 MathExtra::ExclusionRotationTo(const Vector3& from, const Vector3& to) {
  auto one = [](float f, float t) {
    if (f - t > 180.0f) return t + 360.0f;
    if (f - t < -180.0f) return t - 360.0f;
    return t;
  };
  return {one(from.x, to.x), one(from.y, to.y), one(from.z, to.z)};
}
// Measured from -y: (0, -1) gives 0 and (1, 0) gives 90. AngleToDir measures from +y, so the two
// are not inverses.
float MathExtra::DirToAngle(const Vector2& d) { return std::atan2(d.x, -d.y) * 57.29578f; }
float MathExtra::DirToSheerAngle(const Vector2& d) { return std::atan2(d.x, -d.y) * -57.29578f; }
float MathExtra::AngelBetweenTwoPoints(const Vector2& p1, const Vector2& p2) {
  return std::atan2(p1.x - p2.x, -(p1.y - p2.y)) * 57.29578f;
}
MathExtra::Vector2 MathExtra::AngleToDir(float angle) {
  return {std::sin(angle * 0.017453292f), std::cos(angle * 0.017453292f)};
}
int MathExtra::Vector3ToSeconds(const Vector3& t) { return static_cast<int>((t.z + t.y * 60.0f) + t.x * 60.0f * 60.0f); }
bool MathExtra::Vector3AxisIsInfinity(const Vector3& a) { return std::isinf(a.x) || std::isinf(a.y) || std::isinf(a.z); }
// Each axis is its own draw, so points fill a square of side 2 * max, not a disc.
MathExtra::Vector2 MathExtra::RandomVector2(float max) {
  const float x = Rand1(max);
  const float y = Rand1(max);
  return {x, y};
}
MathExtra::Vector3 MathExtra::RandomVector3(float max) {
  const float x = Rand1(max);
  const float y = Rand1(max);
  const float z = Rand1(max);
  return {x, y, z};
}
MathExtra::Vector2 MathExtra::GetMouseScreenPosition() {
  const Vector2 p = engine::Input::mousePosition();
  return {p.x / static_cast<float>(engine::Screen::width), p.y / static_cast<float>(engine::Screen::height)};
}
MathExtra::Color MathExtra::SetColor(int r, int g, int b, int a) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
          static_cast<float>(a) / 255.0f};
}
// This overload leaves alpha at 0, so the colour is fully transparent unless the caller sets
// alpha.
MathExtra::Color MathExtra::FillColor(int c) {
  const float v = static_cast<float>(c) / 255.0f;
  return {v, v, v, 0.0f};
}
MathExtra::Color MathExtra::FillColor(int c, int a) {
  const float v = static_cast<float>(c) / 255.0f;
  return {v, v, v, static_cast<float>(a) / 255.0f};
}

}  // namespace game
