#pragma once
// The drawable size in pixels, kept up to date by the platform. Headless runs report the
// reference size 1920 x 1080 unless a test sets another.
namespace engine {
struct Screen {
  static inline int width = 1920;
  static inline int height = 1080;
  static inline float dpi = 96.0f;
};
}  // namespace engine
