#pragma once
// Small building blocks for the sounds and music the game synthesizes at start-up
// (the game ships no recorded audio): noise, oscillators, filters, envelopes, a reverb,
// and helpers to place, normalise and loop mono buffers. All at kRate, all deterministic.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace content::dsp {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265358979f;
constexpr float kTau = 2.0f * kPi;

using Buffer = std::vector<float>;

inline int Samples(float seconds) { return static_cast<int>(seconds * kRate); }
inline float Seconds(int i) { return static_cast<float>(i) / kRate; }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
// Frequency of a MIDI note (69 = A4 = 440 Hz).
inline float Note(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// White noise in [-1, 1] from a seeded xorshift; each sound seeds its own.
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) { if (!state) state = 1; }
  float operator()() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) * (2.0f / 4294967295.0f) - 1.0f;
  }
  float Uniform(float lo, float hi) { return lo + (hi - lo) * (0.5f * ((*this)() + 1.0f)); }
};

// Phase-accumulating oscillator; saw and square are band-limited with polyBLEP.
struct Osc {
  float phase = 0.0f;  // [0, 1)
  static float Blep(float t, float dt) {
    if (t < dt) { t /= dt; return t + t - t * t - 1.0f; }
    if (t > 1.0f - dt) { t = (t - 1.0f) / dt; return t * t + t + t + 1.0f; }
    return 0.0f;
  }
  float Advance(float hz) {
    const float p = phase;
    phase += hz / kRate;
    phase -= std::floor(phase);
    return p;
  }
  float Sine(float hz) { return std::sin(kTau * Advance(hz)); }
  float Tri(float hz) { const float p = Advance(hz); return 4.0f * std::fabs(p - 0.5f) - 1.0f; }
  float Saw(float hz) {
    const float dt = std::max(hz / kRate, 1e-6f);
    const float p = Advance(hz);
    return 2.0f * p - 1.0f - Blep(p, dt);
  }
  float Square(float hz, float width = 0.5f) {
    const float dt = std::max(hz / kRate, 1e-6f);
    const float p = Advance(hz);
    float v = p < width ? 1.0f : -1.0f;
    v += Blep(p, dt);
    float q = p - width;
    q -= std::floor(q);
    v -= Blep(q, dt);
    return v;
  }
};

// One-pole low-pass (and its high-pass complement).
struct OnePole {
  float a = 1.0f, z = 0.0f;
  explicit OnePole(float hz = 1000.0f) { Set(hz); }
  void Set(float hz) { a = 1.0f - std::exp(-kTau * std::clamp(hz, 1.0f, kRate * 0.49f) / kRate); }
  float Low(float x) { return z += a * (x - z); }
  float High(float x) { return x - Low(x); }
};

// RBJ biquad: low-pass, high-pass, band-pass (0 dB peak); coefficients can change per sample.
struct Biquad {
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
  enum Kind { Low, High, Band };
  Biquad() = default;
  Biquad(Kind k, float hz, float q) { Set(k, hz, q); }
  void Set(Kind k, float hz, float q) {
    const float w = kTau * std::clamp(hz, 10.0f, kRate * 0.45f) / kRate;
    const float c = std::cos(w), alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
    const float a0 = 1.0f + alpha;
    switch (k) {
      case Low: b0 = (1 - c) / 2; b1 = 1 - c; b2 = (1 - c) / 2; break;
      case High: b0 = (1 + c) / 2; b1 = -(1 + c); b2 = (1 + c) / 2; break;
      case Band: b0 = alpha; b1 = 0; b2 = -alpha; break;
    }
    a1 = -2 * c;
    a2 = 1 - alpha;
    b0 /= a0; b1 /= a0; b2 /= a0; a1 /= a0; a2 /= a0;
  }
  float operator()(float x) {  // transposed direct form II
    const float y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// Envelopes over time t in seconds.
inline float Decay(float t, float tau) { return t < 0 ? 0.0f : std::exp(-t / tau); }
inline float AttackDecay(float t, float attack, float tau) {
  if (t < 0) return 0.0f;
  return t < attack ? t / attack : std::exp(-(t - attack) / tau);
}
// Rises over `attack`, holds, falls over `release` to end at `length`.
inline float Window(float t, float attack, float release, float length) {
  if (t < 0 || t > length) return 0.0f;
  return std::min({1.0f, t / std::max(attack, 1e-4f), (length - t) / std::max(release, 1e-4f)});
}

// Adds `src` × gain into `dst` from sample `at`, growing `dst` when needed.
inline void Mix(Buffer& dst, const Buffer& src, int at, float gain = 1.0f) {
  if (at < 0) return;
  if (dst.size() < static_cast<size_t>(at) + src.size()) dst.resize(static_cast<size_t>(at) + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[static_cast<size_t>(at) + i] += gain * src[i];
}

// Adds `src` into a loop of dst.size() samples, wrapping around its end.
inline void MixLooped(Buffer& dst, const Buffer& src, int at, float gain = 1.0f) {
  const size_t n = dst.size();
  if (!n) return;
  size_t k = static_cast<size_t>(at) % n;
  for (float x : src) {
    dst[k] += gain * x;
    if (++k == n) k = 0;
  }
}

// Scales so the largest magnitude is `peak`.
inline void Normalize(Buffer& b, float peak = 0.89f) {
  float m = 0.0f;
  for (float x : b) m = std::max(m, std::fabs(x));
  if (m > 1e-9f) for (float& x : b) x *= peak / m;
}

// Short fades at both ends so a one-shot starts and ends without a click.
inline void FadeEdges(Buffer& b, float inSeconds = 0.002f, float outSeconds = 0.02f) {
  const int in = std::min<int>(Samples(inSeconds), static_cast<int>(b.size()));
  const int out = std::min<int>(Samples(outSeconds), static_cast<int>(b.size()));
  for (int i = 0; i < in; ++i) b[static_cast<size_t>(i)] *= static_cast<float>(i) / in;
  for (int i = 0; i < out; ++i) b[b.size() - 1 - static_cast<size_t>(i)] *= static_cast<float>(i) / out;
}

// Makes a seamless loop of `length` samples from a longer render: the part past `length`
// is cross-faded into the beginning.
inline void CloseLoop(Buffer& b, int length) {
  const int tail = static_cast<int>(b.size()) - length;
  for (int i = 0; i < tail; ++i) {
    const float t = static_cast<float>(i) / tail;
    b[static_cast<size_t>(i)] = b[static_cast<size_t>(i)] * t + b[static_cast<size_t>(length + i)] * (1.0f - t);
  }
  b.resize(static_cast<size_t>(length));
}

// A plucked string (Karplus-Strong): guitar and banjo-like notes. Around the loop a sample
// spends the line's length, less half a sample in the averaging of each value with the
// one written after it, plus a fractional rest in an all-pass: the note sounds at `hz`,
// not sharp by a rounded-down period and that half sample.
inline Buffer Pluck(uint32_t seed, float hz, float seconds, float brightness = 0.5f, float decay = 0.996f) {
  Noise n(seed);
  const double delay = static_cast<double>(kRate) / hz + 0.5;  // what the line and all-pass make up
  const size_t period = std::max<size_t>(2, static_cast<size_t>(std::floor(delay - 0.1)));
  const float frac = static_cast<float>(delay - static_cast<double>(period));  // in [0.1, 1.1)
  const float ap = (1.0f - frac) / (1.0f + frac);  // first-order all-pass of that delay
  std::vector<float> line(period);
  OnePole shape(1000.0f + 6000.0f * brightness);
  for (float& x : line) x = shape.Low(n());
  Buffer b(static_cast<size_t>(Samples(seconds)));
  float apIn = 0.0f, apOut = 0.0f;
  size_t k = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const size_t next = (k + 1) % period;
    const float y = line[k];
    const float avg = decay * 0.5f * (y + line[next]);
    apOut = ap * avg + apIn - ap * apOut;
    apIn = avg;
    line[k] = apOut;
    b[i] = y;
    k = next;
  }
  FadeEdges(b, 0.001f, 0.05f);
  return b;
}

inline float SoftClip(float x) { return std::tanh(x); }

// A small Schroeder reverb (four combs, two all-passes), mixed in with `wet`.
inline void Reverb(Buffer& b, float wet, float size = 1.0f, float damping = 0.3f) {
  const int combs[4] = {1557, 1617, 1491, 1422}, allpasses[2] = {225, 556};
  Buffer out(b.size(), 0.0f);
  for (int c : combs) {
    std::vector<float> line(static_cast<size_t>(c * size) + 1, 0.0f);
    size_t k = 0;
    float lp = 0.0f;
    for (size_t i = 0; i < b.size(); ++i) {
      const float y = line[k];
      lp = y * (1.0f - damping) + lp * damping;
      line[k] = b[i] + lp * 0.82f;
      out[i] += y * 0.25f;
      if (++k == line.size()) k = 0;
    }
  }
  for (int a : allpasses) {
    std::vector<float> line(static_cast<size_t>(a * size) + 1, 0.0f);
    size_t k = 0;
    for (float& x : out) {
      const float y = line[k];
      line[k] = x + y * 0.5f;
      x = y - x * 0.5f;
      if (++k == line.size()) k = 0;
    }
  }
  for (size_t i = 0; i < b.size(); ++i) b[i] = b[i] * (1.0f - wet * 0.5f) + out[i] * wet;
}

}  // namespace content::dsp
