#pragma once
// Pure helpers shared by the train, the world, the end zone and the adaptive layout: easing
// curves, random draws, vector, angle and colour helpers, and time and money formatting.
// Stateless; reads only the engine's random source, the pointer position and screen size.
#include <string>

#include "engine/core/Math.h"

namespace game {

class MathExtra {
 public:
  using Vector2 = engine::Vector2;
  using Vector3 = engine::Vector3;
  using Color = engine::Color;

  // A sine ease over one whole period: a at t = 0, b at t = 0.5, a again at t = 1.
  static float SmoothSinLerp(float a, float b, float t);
  static Vector3 SmoothSinLerp(const Vector3& a, const Vector3& b, float t);
  static Color SmoothSinLerp(const Color& a, const Color& b, float t);
  // Linear, with t clamped to 0..1; all four channels.
  static Color LerpColor(const Color& a, const Color& b, float t);

  static bool BoolRandom();
  static bool BoolRandom(float trueChance);
  static Vector3 SetVector3(float a) { return {a, a, a}; }
  static Vector2 SetVector2(float v) { return {v, v}; }

  static std::string SecondsToTimeRound(float seconds, bool addMinuteZero);
  static std::string SecondsToTime(float seconds);
  static std::string NumericMoney(float money);

  static float Rand1(float max);
  static float R2(float min, float max);
  static int IR2(int min, int max);
  static float ClampFromLerp(float a, float b, float c);
  static float FromLerp(float a, float b, float c) { return (c - a) / (b - a); }
  static double FromLerpDouble(double a, double b, double c) { return (c - a) / (b - a); }
  static double DoubleClamp01(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }
  static Vector2 FromLerpVector2(const Vector2& a, const Vector2& b, const Vector2& c);
  static float DistanceFloat(float a, float b);
  static float ToPlaneDistanceVector3(const Vector3& a, const Vector3& b);
  static Vector2 ToPlaneVector2(const Vector3& a) { return {a.x, a.z}; }
  static Vector3 Y0(const Vector3& a) { return {a.x, 0.0f, a.z}; }
  static float SinLerp(float a, float b, float t);
  static Color SinLerp(const Color& a, const Color& b, float t);
  static Vector3 SmoothSteepVector3(const Vector3& a, const Vector3& b, float t);
  static float RotationLimitX(float rot, float max, float min);
  static Vector2 RotationLimitXY(const Vector2& rot, const Vector2& max, const Vector2& min);
  static Vector3 ExclusionRotationTo(const Vector3& from, const Vector3& to);
  static float DirToAngle(const Vector2& dir);
  static float DirToSheerAngle(const Vector2& dir);
  static float AngelBetweenTwoPoints(const Vector2& p1, const Vector2& p2);
  static Vector2 AngleToDir(float angle);
  static Vector2 RotateVectorRight(const Vector2& a) { return {a.y, -a.x}; }
  static Vector2 RotateVectorLeft(const Vector2& a) { return {-a.y, a.x}; }
  static int Vector3ToSeconds(const Vector3& time);
  static bool Vector3AxisIsInfinity(const Vector3& a);
  static Vector2 RandomVector2(float max);
  static Vector3 RandomVector3(float max);
  static Vector2 GetMouseScreenPosition();
  static Color SetColor(int r, int g, int b, int a);
  static Color SetColor(int r, int g, int b) { return SetColor(r, g, b, 255); }
  static Color FillColor(int c);
  static Color FillColor(int c, int a);
  static Vector3 ColorToVector3(const Color& a) { return {a.r, a.g, a.b}; }
  static Color Vector3ToColor(const Vector3& a) { return {a.x, a.y, a.z, 1.0f}; }
  static Color MultiplyRGB(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
};

}  // namespace game
