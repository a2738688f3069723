// The music loops. Each is rendered over two periods of its loop and the second period is
// kept, so notes ringing over the end and the reverb's tail arrive again at the start and
// the loop has no seam.
#include "content/audio/Recipes.h"

namespace content::recipes {
using namespace dsp;

const char* const kMusicStamp = __DATE__ " " __TIME__;
namespace {

// Schedules a part in both periods of a two-period render.
struct Loop {
  int length;  // one period [samples]
  Buffer b;
  explicit Loop(float seconds) : length(Samples(seconds)), b(static_cast<size_t>(2 * length), 0.0f) {}
  void Add(const Buffer& part, float atSeconds, float gain) {
    const int at = Samples(atSeconds);
    MixLooped(b, part, at, gain);
    MixLooped(b, part, at + length, gain);
  }
  Buffer Finish(float reverbWet, float size = 1.2f) {
    if (reverbWet > 0) Reverb(b, reverbWet, size, 0.4f);
    Buffer out(b.begin() + length, b.end());
    Normalize(out, 0.8f);
    return out;
  }
};

// A soft pad chord: detuned saws through a gentle low-pass, swelling in and out.
Buffer Pad(const std::vector<float>& notes, float seconds, float cutoff, float attack, float release) {
  Buffer b(static_cast<size_t>(Samples(seconds)), 0.0f);
  for (float note : notes) {
    Osc a, c;
    Biquad lp(Biquad::Low, cutoff, 0.7f);
    const float hz = Note(note);
    for (size_t i = 0; i < b.size(); ++i)
      b[i] += lp(a.Saw(hz * 0.997f) + c.Saw(hz * 1.003f)) * Window(Seconds(static_cast<int>(i)), attack, release, seconds);
  }
  for (float& x : b) x /= static_cast<float>(notes.size());
  return b;
}

Buffer Kick(float seconds = 0.4f) {
  Osc o;
  Buffer b(static_cast<size_t>(Samples(seconds)));
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    b[i] = o.Sine(48.0f + 110.0f * std::exp(-t / 0.03f)) * AttackDecay(t, 0.001f, 0.12f);
  }
  return b;
}
Buffer Tom(float hz, uint32_t seed) {
  Osc o;
  Noise n(seed);
  Buffer b(static_cast<size_t>(Samples(0.45f)));
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    b[i] = (o.Sine(hz * (1.0f + 0.6f * std::exp(-t / 0.02f))) + 0.15f * n() * Decay(t, 0.01f)) * AttackDecay(t, 0.001f, 0.16f);
  }
  return b;
}
Buffer Snare(uint32_t seed) {
  Noise n(seed);
  Biquad bp(Biquad::Band, 1900.0f, 0.8f);
  Osc o;
  Buffer b(static_cast<size_t>(Samples(0.3f)));
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    b[i] = bp(n()) * 1.6f * Decay(t, 0.06f) + 0.5f * o.Sine(190.0f) * Decay(t, 0.03f);
  }
  return b;
}
Buffer Hat(uint32_t seed, float tau = 0.02f) {
  Noise n(seed);
  Biquad hp(Biquad::High, 7000.0f, 0.7f);
  Buffer b(static_cast<size_t>(Samples(0.12f)));
  for (size_t i = 0; i < b.size(); ++i) b[i] = hp(n()) * Decay(Seconds(static_cast<int>(i)), tau);
  return b;
}
// A struck bell of four partials, each ringing `decay`/(2 + k) seconds, rendered for
// `seconds` (long enough that it has rung out) with a short release. Each partial is a
// rotating phasor with a per-sample decay: no sine or exponential per sample.
Buffer Bell(float hz, float decay, float seconds) {
  Buffer b(static_cast<size_t>(Samples(seconds)), 0.0f);
  const double ratios[4] = {1.0, 2.0, 2.76, 5.4};
  const size_t attack = static_cast<size_t>(Samples(0.004f)), release = static_cast<size_t>(Samples(0.3f));
  for (int k = 0; k < 4; ++k) {
    const double w = 2.0 * 3.14159265358979323846 * hz * ratios[k] / kRate;
    const double cr = std::cos(w), ci = std::sin(w), fall = std::exp(-1.0 / (decay / (2.0 + k) * kRate));
    double re = 1.0, im = 0.0, env = 1.0 / (1.0 + k);
    for (size_t i = 0; i < b.size(); ++i) {
      const double ramp = std::min({1.0, static_cast<double>(i) / attack, static_cast<double>(b.size() - i) / release});
      b[i] += static_cast<float>(im * env * ramp);
      const double r = re * cr - im * ci;
      im = re * ci + im * cr;
      re = r;
      env *= fall;
      if ((i & 1023) == 0) {  // keep the phasor on the unit circle
        const double m = 1.0 / std::sqrt(re * re + im * im);
        re *= m;
        im *= m;
      }
    }
  }
  return b;
}
// A low synth bass note with a filter that closes after the attack.
Buffer Bass(float note, float seconds) {
  Osc o;
  Biquad lp;
  Buffer b(static_cast<size_t>(Samples(seconds)));
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    if (i % 32 == 0) lp.Set(Biquad::Low, 200.0f + 1600.0f * std::exp(-t / 0.05f), 2.0f);
    b[i] = lp(o.Saw(Note(note))) * Window(t, 0.004f, 0.03f, seconds);
  }
  return b;
}

}  // namespace

Buffer StartWind() {
  // Wind over the plain: noise through two wandering band-passes, gusts, a faint whistle.
  const float seconds = 12.0f, tail = 2.0f;
  const int length = Samples(seconds);
  Buffer b(static_cast<size_t>(Samples(seconds + tail)), 0.0f);
  Noise n(401);
  Biquad low, high, whistle;
  OnePole rumble(120.0f);
  for (size_t i = 0; i < b.size(); ++i) {
    const float ph = kTau * Seconds(static_cast<int>(i)) / seconds;  // whole cycles per loop
    const float gust = 0.55f + 0.25f * std::sin(ph + 0.5f) + 0.15f * std::sin(2 * ph + 2.0f) + 0.08f * std::sin(5 * ph);
    if (i % 64 == 0) {
      low.Set(Biquad::Band, 380.0f + 220.0f * std::sin(ph * 2 + 1.0f), 0.9f);
      high.Set(Biquad::Band, 1300.0f + 500.0f * std::sin(ph * 3), 2.5f);
      whistle.Set(Biquad::Band, 900.0f + 260.0f * std::sin(ph * 4 + 0.3f), 40.0f);
    }
    const float x = n();
    b[i] = gust * (low(x) * 1.0f + high(x) * 0.35f * gust + whistle(x) * 1.2f * gust * gust + rumble.Low(x) * 0.8f);
  }
  // The noise is not periodic: cross-fade the tail into the start with equal power.
  const int over = Samples(tail);
  for (int i = 0; i < over; ++i) {
    const float t = static_cast<float>(i) / over;
    b[static_cast<size_t>(i)] = b[static_cast<size_t>(i)] * std::sin(0.5f * kPi * t) +
                                b[static_cast<size_t>(length + i)] * std::cos(0.5f * kPi * t);
  }
  b.resize(static_cast<size_t>(length));
  Normalize(b, 0.8f);
  return b;
}

Buffer Night() {
  // A low drone in A minor, its filter breathing once per loop, with a far bell now and then.
  const float seconds = 16.0f;
  Loop loop(seconds);
  Buffer drone(static_cast<size_t>(2 * loop.length));
  Osc a1, a2, e1, sub;
  Biquad lp;
  // Frequencies rounded to whole cycles per loop, so the drone itself is periodic.
  auto whole = [&](float hz) { return std::round(hz * seconds) / seconds; };
  const float fa = whole(55.0f), fa2 = whole(55.3f), fe = whole(82.41f), fs = whole(27.5f);
  for (size_t i = 0; i < drone.size(); ++i) {
    const float ph = kTau * Seconds(static_cast<int>(i)) / seconds;
    if (i % 64 == 0) lp.Set(Biquad::Low, 260.0f + 180.0f * std::sin(ph), 1.4f);
    drone[i] = lp(a1.Saw(fa) + a2.Saw(fa2) + 0.7f * e1.Saw(fe)) * 0.5f + 0.15f * sub.Sine(fs) * (0.8f + 0.2f * std::sin(2 * ph));
  }
  MixLooped(loop.b, drone, 0, 1.0f);
  // An upper voice a small speaker can play: a hushed A minor chord an octave and more over
  // the drone, swelling in two overlapping halves so it never quite goes.
  loop.Add(Pad({57, 64, 72}, 10.0f, 1100.0f, 3.5f, 3.5f), 0.0f, 0.75f);
  loop.Add(Pad({57, 60, 69}, 10.0f, 1100.0f, 3.5f, 3.5f), 8.0f, 0.75f);
  const struct { float at, note; } bells[] = {{1.5f, 76}, {5.0f, 72}, {9.5f, 71}, {12.0f, 69}, {13.2f, 64}};
  for (auto& bell : bells) loop.Add(Bell(Note(bell.note), 4.0f, 12.0f), bell.at, 0.12f);  // rung out whole
  return loop.Finish(0.5f, 1.5f);
}

Buffer ChaseBandits() {
  // Galloping drums at 140 beats a minute and a twanging riff in E minor.
  const float beat = 60.0f / 140.0f;
  Loop loop(16 * beat);
  const Buffer kick = Kick(), snare = Snare(501), tomLow = Tom(95.0f, 502), tomHigh = Tom(140.0f, 503);
  for (int i = 0; i < 16; ++i) {
    const float t = i * beat;
    loop.Add(kick, t, i % 4 == 0 ? 1.0f : 0.7f);
    if (i % 2 == 1) loop.Add(snare, t, 0.55f);
    loop.Add(tomLow, t + beat * 0.5f, 0.45f);       // the gallop: da-da-DUM
    loop.Add(tomHigh, t + beat * 0.75f, 0.35f);
    for (int s = 0; s < 4; ++s) loop.Add(Hat(510 + static_cast<uint32_t>(i * 4 + s), s == 2 ? 0.04f : 0.015f), t + s * beat / 4, 0.12f);
  }
  const float riff[16] = {40, 40, 43, 40, 45, 40, 47, 45, 40, 40, 43, 40, 38, 40, 35, 38};
  for (int bar = 0; bar < 2; ++bar)
    for (int i = 0; i < 16; ++i)
      loop.Add(Pluck(600 + static_cast<uint32_t>(bar * 16 + i), Note(riff[i]), beat * 1.2f, 0.7f, 0.994f), (bar * 16 + i) * beat / 2, 0.5f);
  return loop.Finish(0.2f);
}

Buffer ZombieChase() {
  // Dread at 120: a pulsing bass in D minor, a heavy kick, claps and a swelling cluster.
  const float beat = 0.5f;
  Loop loop(16 * beat);
  const Buffer kick = Kick(0.5f), clap = Snare(701);
  const float bassNotes[4] = {38, 38, 41, 37};  // D D F C#
  for (int i = 0; i < 16; ++i) {
    const float t = i * beat;
    loop.Add(kick, t, 1.0f);
    if (i % 2 == 1) loop.Add(clap, t, 0.5f);
    for (int s = 0; s < 4; ++s) loop.Add(Bass(bassNotes[i / 4], beat / 4 * 0.9f), t + s * beat / 4, s == 0 ? 0.6f : 0.4f);
  }
  loop.Add(Pad({62, 63, 69}, 8 * beat, 900.0f, 2.5f, 1.0f), 0.0f, 0.35f);
  loop.Add(Pad({61, 62, 68}, 8 * beat, 900.0f, 2.5f, 1.0f), 8 * beat, 0.35f);
  return loop.Finish(0.25f);
}

Buffer End() {
  // The end theme: D major at 92, pad chords, a plucked melody, a soft pulse.
  const float beat = 60.0f / 92.0f;
  Loop loop(32 * beat);
  const std::vector<std::vector<float>> chords = {{62, 66, 69}, {61, 64, 69}, {59, 62, 66}, {59, 62, 67},
                                                  {62, 66, 69}, {61, 64, 69}, {59, 62, 67}, {61, 64, 69}};
  const float roots[8] = {38, 33, 35, 31, 38, 33, 31, 33};
  for (int bar = 0; bar < 8; ++bar) {
    loop.Add(Pad(chords[static_cast<size_t>(bar)], 4 * beat + 0.3f, 1400.0f, 0.25f, 0.6f), bar * 4 * beat, 0.35f);
    loop.Add(Pluck(800 + static_cast<uint32_t>(bar), Note(roots[bar]), 2 * beat, 0.3f, 0.998f), bar * 4 * beat, 0.7f);
    loop.Add(Pluck(820 + static_cast<uint32_t>(bar), Note(roots[bar] + 7), 2 * beat, 0.3f, 0.998f), (bar * 4 + 2) * beat, 0.5f);
    loop.Add(Kick(), bar * 4 * beat, 0.35f);
    loop.Add(Kick(), (bar * 4 + 2) * beat, 0.25f);
  }
  // Melody: (beat, note, length in beats).
  const struct { float at, note, len; } melody[] = {
      {0, 78, 1}, {1, 81, 1}, {2, 79, 1}, {3, 78, 1}, {4, 76, 2}, {6, 73, 1}, {7, 76, 1},
      {8, 74, 1}, {9, 78, 1}, {10, 83, 2}, {12, 81, 1}, {13, 79, 1}, {14, 78, 2},
      {16, 78, 1}, {17, 81, 1}, {18, 86, 1}, {19, 83, 1}, {20, 81, 2}, {22, 79, 1}, {23, 76, 1},
      {24, 79, 1}, {25, 78, 1}, {26, 76, 1}, {27, 74, 1}, {28, 76, 2}, {30, 73, 1}, {31, 69, 1}};
  uint32_t seed = 850;
  for (auto& m : melody) loop.Add(Pluck(seed++, Note(m.note), m.len * beat + 0.8f, 0.55f, 0.997f), m.at * beat, 0.45f);
  return loop.Finish(0.35f, 1.3f);
}

}  // namespace content::recipes
