#pragma once
// How loud a synthesized clip sounds, and how to bring it to a loudness: a K-weighted,
// gated meter in the manner of broadcast loudness meters (LUFS: a full-scale 1 kHz sine
// reads −3 LUFS), and a look-ahead peak limiter so a clip raised to its loudness keeps
// its peaks under a ceiling. Mono, double precision, deterministic.
#include <algorithm>
#include <cmath>
#include <vector>

namespace content::dsp {

constexpr double kSilentLufs = -120.0;

// A second-order section in direct form I, coefficients normalised by a0.
struct KStage {
  double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double operator()(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1; x1 = x; y2 = y1; y1 = y;
    return y;
  }
};

// The K-weighting curve at `rate`: a +4 dB shelf above ~1.7 kHz (the head's effect) and a
// high-pass at ~38 Hz (low notes weigh less).
inline std::vector<double> KWeighted(const std::vector<float>& in, int rate) {
  const double pi = 3.14159265358979323846;
  KStage shelf{}, high{};
  {  // the shelf, in the bilinear form whose 48 kHz coefficients are the standard's
    const double gainDb = 3.999843853973347, q = 0.7071752369554196, hz = 1681.974450955533;
    const double k = std::tan(pi * hz / rate), vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    shelf.b0 = (vh + vb * k / q + k * k) / a0;
    shelf.b1 = 2 * (k * k - vh) / a0;
    shelf.b2 = (vh - vb * k / q + k * k) / a0;
    shelf.a1 = 2 * (k * k - 1) / a0;
    shelf.a2 = (1 - k / q + k * k) / a0;
  }
  {
    const double q = 0.5003270373238773, hz = 38.13547087602444;
    const double k = std::tan(pi * hz / rate), a0 = 1 + k / q + k * k;
    high.b0 = 1;
    high.b1 = -2;
    high.b2 = 1;
    high.a1 = 2 * (k * k - 1) / a0;
    high.a2 = (1 - k / q + k * k) / a0;
  }
  std::vector<double> out(in.size());
  for (size_t i = 0; i < in.size(); ++i) out[i] = high(shelf(in[i]));
  return out;
}

// Integrated loudness [LUFS]: K-weighted mean square over 400 ms blocks overlapping by
// three quarters, blocks under −70 LUFS dropped, then blocks more than 10 LU under the
// mean of the rest. A clip shorter than a block is measured as heard in silence: one block.
inline double IntegratedLoudness(const std::vector<float>& in, int rate) {
  std::vector<double> k = KWeighted(in, rate);
  const size_t block = static_cast<size_t>(0.4 * rate), hop = block / 4;
  if (k.size() < block) k.resize(block, 0.0);
  std::vector<double> sums(k.size() + 1, 0.0);  // running sum of squares
  for (size_t i = 0; i < k.size(); ++i) sums[i + 1] = sums[i] + k[i] * k[i];
  std::vector<double> blocks;
  for (size_t at = 0; at + block <= k.size(); at += hop) blocks.push_back((sums[at + block] - sums[at]) / block);
  auto lufs = [](double meanSquare) { return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : kSilentLufs; };
  auto gatedMean = [&](double floorLufs) {
    double sum = 0;
    size_t n = 0;
    for (double z : blocks)
      if (lufs(z) > floorLufs) sum += z, ++n;
    return n ? sum / static_cast<double>(n) : 0.0;
  };
  const double absolute = gatedMean(-70.0);
  if (absolute <= 0) return kSilentLufs;
  return lufs(gatedMean(lufs(absolute) - 10.0));
}

inline float PeakOf(const std::vector<float>& b) {
  float m = 0;
  for (float x : b) m = std::max(m, std::fabs(x));
  return m;
}

// Keeps every sample's magnitude under `ceiling`: the gain ramps down over `lookahead`
// seconds before a peak (no step, so no click) and recovers over about `release`.
inline void LimitPeaks(std::vector<float>& b, int rate, float ceiling, float lookahead = 0.0015f, float release = 0.06f) {
  if (b.empty()) return;
  std::vector<float> g(b.size());
  for (size_t i = 0; i < b.size(); ++i) g[i] = std::fabs(b[i]) > ceiling ? ceiling / std::fabs(b[i]) : 1.0f;
  const float down = 1.0f / std::max(1.0f, lookahead * rate), up = 1.0f / std::max(1.0f, release * rate);
  for (size_t i = b.size() - 1; i-- > 0;) g[i] = std::min(g[i], g[i + 1] + down);
  for (size_t i = 1; i < b.size(); ++i) g[i] = std::min(g[i], g[i - 1] + (1.0f - g[i - 1]) * up);
  for (size_t i = 0; i < b.size(); ++i) b[i] *= g[i];
}

// Scales a clip to `targetLufs`. A one-shot is limited to `ceiling` and raised again until
// it reads its target; a loop is only scaled (a limiter would leave a step at its seam), and
// never past the ceiling. Returns the loudness reached.
inline double NormalizeLoudness(std::vector<float>& b, int rate, double targetLufs, bool loop, float ceiling = 0.89f) {
  double l = IntegratedLoudness(b, rate);
  if (l <= kSilentLufs) return l;
  for (int pass = 0; pass < 6 && std::fabs(l - targetLufs) > 0.05; ++pass) {
    float gain = static_cast<float>(std::pow(10.0, (targetLufs - l) / 20.0));
    if (loop) gain = std::min(gain, ceiling / std::max(PeakOf(b), 1e-9f));
    for (float& x : b) x *= gain;
    if (loop) return IntegratedLoudness(b, rate);
    if (PeakOf(b) > ceiling) LimitPeaks(b, rate, ceiling);
    l = IntegratedLoudness(b, rate);
  }
  return l;
}

}  // namespace content::dsp
