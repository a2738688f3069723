// The one-shot effects and the train's engine loop, built from the dsp blocks.
#include "content/audio/Recipes.h"

namespace content::recipes {
using namespace dsp;

// The time this file was compiled. It is part of the clip cache's folder name, so recompiling the
// recipes retires the cached sounds.
const char* const kEffectsStamp = __DATE__ " " __TIME__;
namespace {

// Filtered noise with an exponential decay.
Buffer NoiseHit(uint32_t seed, float seconds, Biquad::Kind kind, float hz, float q, float tau, float attack = 0.0005f) {
  // The seed fixes the noise, so the same arguments give the same samples; layers of one sound
  // take different seeds to stay unrelated.
  Noise n(seed);
  Biquad f(kind, hz, q);
  Buffer b(static_cast<size_t>(Samples(seconds)));
  // The default attack of 0.5 ms is about 22 samples, enough to avoid a step at the start. After
  // it, loudness falls to 37% in each `tau`.
  for (size_t i = 0; i < b.size(); ++i) b[i] = f(n()) * AttackDecay(Seconds(static_cast<int>(i)), attack, tau);
  return b;
}

// A sine whose pitch falls from f0 to f1 (a drum body, a thud, a boom).
Buffer Thump(float f0, float f1, float drop, float tau, float seconds) {
  Osc o;
  Buffer b(static_cast<size_t>(Samples(seconds)));
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    // `drop` sets how fast the pitch falls and `tau` how fast the sound fades. For 160 to 70 Hz
    // with a drop of 0.03 s, the pitch at 30 ms is 70 + 90 × 0.37, about 103 Hz. The oscillator
    // accumulates phase, so the glide has no jumps.
    b[i] = o.Sine(f1 + (f0 - f1) * std::exp(-t / drop)) * AttackDecay(t, 0.001f, tau);
  }
  return b;
}

// Struck metal or glass: inharmonic partials, the higher ones dying sooner.
Buffer Ring(const std::vector<float>& partials, float tau, float seconds, float glide = 0.0f) {
  Buffer b(static_cast<size_t>(Samples(seconds)));
  for (size_t k = 0; k < partials.size(); ++k) {
    Osc o;
    // Partial k = 3 starts at 1 / 2.8, or 0.36 of the first one's level, and its decay time is
    // divided by 2.05, so the ring grows duller as it fades.
    const float g = 1.0f / (1.0f + static_cast<float>(k) * 0.6f);
    const float pt = tau / (1.0f + static_cast<float>(k) * 0.35f);
    for (size_t i = 0; i < b.size(); ++i) {
      const float t = Seconds(static_cast<int>(i));
      // `glide` is the share of the pitch that is lost in the end, approached with a time constant
      // of 0.15 s: 0.25 pulls 1850 Hz towards 1387.5 Hz. At 0 the pitch stays put.
      b[i] += g * o.Sine(partials[k] * (1.0f - glide * (1.0f - std::exp(-t / 0.15f)))) * AttackDecay(t, 0.0005f, pt);
    }
  }
  return b;
}

// Air moved by a swing: band-passed noise whose centre and loudness rise and fall.
Buffer Whoosh(uint32_t seed, float seconds, float lowHz, float highHz, float q = 1.2f) {
  Noise n(seed);
  Biquad f;
  Buffer b(static_cast<size_t>(Samples(seconds)));
  for (size_t i = 0; i < b.size(); ++i) {
    const float x = static_cast<float>(i) / static_cast<float>(b.size());
    const float bell = std::sin(kPi * x) * std::sin(kPi * x);
    // The coefficients are refreshed each 32 samples, under a millisecond, to save the sine and
    // cosine in Set. Set leaves the filter's memory alone, so the sweep does not click. The pass
    // at i = 0 is needed too: a default Biquad lets the noise through unfiltered.
    if (i % 32 == 0) f.Set(Biquad::Band, lowHz + (highHz - lowHz) * bell, q);
    // The bell counts twice, so loudness is more peaked than the sweep: a quarter of the way in,
    // the centre is halfway up but the level is only 0.25.
    b[i] = f(n()) * bell * bell;
  }
  return b;
}

// A mechanical click: a very short noise tick with a resonant ping.
Buffer Click(uint32_t seed, float hz, float tau = 0.012f) {
  const float seconds = std::max(0.08f, tau * 9.0f);  // long enough to ring out
  Buffer b = NoiseHit(seed, seconds, Biquad::Band, hz, 4.0f, tau * 0.5f);
  Mix(b, Ring({hz * 0.9f, hz * 1.63f}, tau, seconds), 0, 0.6f);
  return b;
}

// A voiced cry: a band-limited pulse through three vowel formants, with vibrato and a
// rough, irregular amplitude (growls) set by `rough`.
struct VoiceShape {
  float seconds;
  // A plain function pointer: a lambda passed here must capture nothing. Callers fill the struct
  // by position, so the order of the fields matters.
  float (*pitch)(float x);  // [Hz] over x = 0..1 of the length
  float f1, f2, f3;         // formants at the start [Hz]
  float g1, g2, g3;         // … and at the end
  float rough;              // 0 smooth … 1 a snarl
  float breath;             // noise mixed into the source
  float attack, release;    // [s]
};
Buffer Voice(uint32_t seed, const VoiceShape& v) {
  Noise n(seed);
  Osc glottis, vib;
  Biquad a, b, c;
  OnePole roughLp(30.0f);
  Buffer out(static_cast<size_t>(Samples(v.seconds)));
  for (size_t i = 0; i < out.size(); ++i) {
    const float x = static_cast<float>(i) / static_cast<float>(out.size());
    const float t = Seconds(static_cast<int>(i));
    // The formants slide from the f to the g values, updated each 64 samples (about 1.5 ms)
    // because three filter set-ups per sample would be costly.
    if (i % 64 == 0) {
      a.Set(Biquad::Band, Lerp(v.f1, v.g1, x), 6.0f);
      b.Set(Biquad::Band, Lerp(v.f2, v.g2, x), 8.0f);
      c.Set(Biquad::Band, Lerp(v.f3, v.g3, x), 10.0f);
    }
    // Noise below 30 Hz comes out of the filter very small, hence the factor of 8. This one slow
    // signal disturbs both pitch and loudness; at rough = 0 it is zero and the voice stays even.
    const float jitter = roughLp.Low(n()) * 8.0f * v.rough;
    const float hz = v.pitch(x) * (1.0f + 0.02f * vib.Sine(5.5f)) * (1.0f + 0.15f * jitter);
    // Jitter can push the pitch very low, so the oscillator is held at 20 Hz or more.
    const float src = glottis.Saw(std::max(hz, 20.0f)) + v.breath * n();
    // At rough = 0 this is a constant 1. At rough = 1 it is 0.4 + 1.8 × |jitter|, which may pass
    // 1; the soft clip after the loop bounds it.
    const float amp = (1.0f - v.rough * 0.6f) + v.rough * 0.6f * std::fabs(jitter) * 3.0f;
    out[i] = (a(src) * 1.0f + b(src) * 0.7f + c(src) * 0.35f) * amp * Window(t, v.attack, v.release, v.seconds);
  }
  // Drive rises with roughness from 1 to 3, so a snarl is also more distorted. tanh keeps the
  // samples within -1 and 1.
  for (float& s : out) s = SoftClip(s * (1.0f + 2.0f * v.rough));
  return out;
}

// A creature's cry built from its harmonics rather than a filtered sawtooth (which buzzes
// like a reed): each harmonic's level follows the vowel's two formants at its frequency,
// falling away above them, so the sound comes from a throat. `rough` shakes pitch and
// level irregularly (a snarl), `sub` adds a growl an octave down, and nothing sounds
// above `top` Hz (no hiss of harmonics up where only harshness lives).
struct CryShape {
  float seconds;
  float (*pitch)(float x);  // [Hz] over x = 0..1 of the length
  float (*level)(float x);  // 0..1 over the length (sobs, breaks), before attack and release
  float f1, f2;             // formants at the start [Hz]
  float g1, g2;             // … and at the end
  float rough, sub, breath;
  float attack, release;    // [s]
  float top = 6000.0f;      // [Hz]
};
Buffer Cry(uint32_t seed, const CryShape& c) {
  constexpr int kHarmonics = 24;
  Noise n(seed);
  OnePole shake(18.0f), breathLp(2500.0f), breathHp(500.0f);
  Osc vib;
  float phase[kHarmonics + 1] = {};
  float gain[kHarmonics + 1] = {};
  Buffer out(static_cast<size_t>(Samples(c.seconds)));
  for (size_t i = 0; i < out.size(); ++i) {
    const float x = static_cast<float>(i) / static_cast<float>(out.size());
    const float t = Seconds(static_cast<int>(i));
    const float jitter = shake.Low(n()) * 6.0f * c.rough;
    const float hz = std::max(40.0f, c.pitch(x) * (1.0f + 0.025f * vib.Sine(6.0f)) * (1.0f + 0.08f * jitter));
    if (i % 32 == 0) {
      const float f1 = Lerp(c.f1, c.g1, x), f2 = Lerp(c.f2, c.g2, x);
      for (int h = 1; h <= kHarmonics; ++h) {
        const float f = hz * static_cast<float>(h);
        const float d1 = (f - f1) / (0.25f * f1 + 60.0f), d2 = (f - f2) / (0.2f * f2 + 80.0f);
        gain[h] = f > c.top ? 0.0f : (0.12f + 1.0f / (1.0f + d1 * d1) + 0.6f / (1.0f + d2 * d2)) / std::pow(float(h), 0.8f);
      }
    }
    float v = 0.0f;
    for (int h = 1; h <= kHarmonics; ++h) {
      if (gain[h] == 0.0f) continue;
      phase[h] += hz * static_cast<float>(h) / kRate;
      phase[h] -= std::floor(phase[h]);
      v += gain[h] * std::sin(kTau * phase[h]);
    }
    phase[0] += 0.5f * hz / kRate;  // the growl under it
    phase[0] -= std::floor(phase[0]);
    v += c.sub * std::sin(kTau * phase[0]) * (0.6f + 0.4f * std::fabs(jitter));
    v += c.breath * breathLp.Low(breathHp.High(n())) * 3.0f;
    const float amp = c.level(x) * (1.0f - 0.5f * c.rough + 0.5f * c.rough * std::min(1.0f, std::fabs(jitter) * 2.5f));
    out[i] = v * amp * Window(t, c.attack, c.release, c.seconds);
  }
  return out;
}

// A gunshot: a bright crack, the blast's mid-range body (what a small speaker plays), a
// low boom under it and a room tail.
Buffer Gunshot(uint32_t seed, float crackHz, float boomHz, float body, float seconds, float roomWet) {
  Buffer b = NoiseHit(seed, seconds, Biquad::High, crackHz, 0.7f, 0.012f);
  Mix(b, NoiseHit(seed + 1, seconds, Biquad::Band, crackHz * 0.3f, 0.7f, body), 0, 2.2f);
  Mix(b, NoiseHit(seed + 2, seconds, Biquad::Band, crackHz * 0.7f, 1.2f, body * 0.5f), 0, 1.2f);
  Mix(b, Thump(boomHz * 2.5f, boomHz, 0.02f, body, seconds), 0, 0.35f);
  for (float& s : b) s = SoftClip(s * 2.5f);
  Reverb(b, roomWet, 1.1f, 0.45f);
  FadeEdges(b, 0.0005f, 0.08f);
  return b;
}

// Finishes a one-shot: a 1 ms fade in, and a release: a smooth (raised-cosine) ramp over
// `fadeOut` seconds that reaches silence 10 ms before the end, so whatever still rings is
// let go gently rather than cut (a cut while ringing clicks).
Buffer Done(Buffer b, float fadeOut = 0.02f) {
  FadeEdges(b, 0.001f, 0.0f);
  const size_t quiet = static_cast<size_t>(Samples(0.01f));
  b.resize(b.size() + quiet, 0.0f);
  const size_t ramp = std::min(static_cast<size_t>(Samples(fadeOut)), b.size() - quiet);
  const size_t end = b.size() - quiet;
  for (size_t i = 0; i < ramp; ++i) {
    const float x = static_cast<float>(i) / static_cast<float>(ramp);  // 0 at the ramp's start
    b[end - ramp + i] *= 0.5f + 0.5f * std::cos(kPi * x);
  }
  std::fill(b.begin() + static_cast<long>(end), b.end(), 0.0f);
  Normalize(b, 0.89f);
  return b;
}

}  // namespace

Buffer ShovelSwing() { return Done(Whoosh(11, 0.42f, 300.0f, 1800.0f)); }

Buffer ShovelHit() {
  Buffer b = Thump(160.0f, 70.0f, 0.03f, 0.08f, 0.6f);
  Mix(b, Ring({520.0f, 1310.0f, 2150.0f, 3480.0f}, 0.18f, 0.6f), 0, 0.35f);
  Mix(b, NoiseHit(12, 0.6f, Biquad::Band, 900.0f, 1.0f, 0.03f), 0, 0.7f);
  return Done(b);
}

Buffer RevolverShot() { return Done(Gunshot(21, 2500.0f, 70.0f, 0.06f, 1.0f, 0.35f), 0.1f); }
Buffer ShotgunShot() { return Done(Gunshot(22, 1400.0f, 52.0f, 0.12f, 1.4f, 0.45f), 0.15f); }
Buffer RifleShot() {
  Buffer b = Gunshot(23, 3800.0f, 85.0f, 0.05f, 1.3f, 0.5f);
  return Done(b, 0.15f);
}
Buffer TurretShoot() {
  Buffer b = Gunshot(24, 3000.0f, 110.0f, 0.03f, 0.35f, 0.15f);
  Osc o;
  // A short 180 Hz buzz under the shot, down to 37% after 30 ms.
  for (size_t i = 0; i < b.size(); ++i) b[i] += 0.15f * o.Square(180.0f) * Decay(Seconds(static_cast<int>(i)), 0.03f);
  return Done(b, 0.05f);
}

Buffer RevolverReload() {
  Buffer b(static_cast<size_t>(Samples(1.0f)), 0.0f);
  Mix(b, Click(31, 2400.0f), Samples(0.02f), 0.8f);               // the gate opens
  // Six clicks 70 ms apart, from 0.18 to 0.53 s, so the last is over before the cylinder shuts at
  // 0.7 s. Each has its own seed, so they are not exact copies.
  for (int k = 0; k < 6; ++k) Mix(b, Click(32 + k, 3100.0f, 0.006f), Samples(0.18f + 0.07f * k), 0.45f);  // the cylinder turns
  Mix(b, Click(40, 1800.0f, 0.02f), Samples(0.7f), 1.0f);         // and shuts
  Mix(b, Thump(300.0f, 180.0f, 0.01f, 0.03f, 0.1f), Samples(0.7f), 0.4f);
  return Done(b);
}

Buffer ShotgunReload() {
  Buffer b(static_cast<size_t>(Samples(0.85f)), 0.0f);
  // The 20 ms attack makes this a slide rather than a knock. It runs to 0.2 s, and the click at
  // 0.16 s lands on its end; the forward stroke repeats the pattern at 0.36 and 0.5 s.
  Mix(b, NoiseHit(51, 0.18f, Biquad::Band, 900.0f, 1.5f, 0.05f, 0.02f), Samples(0.02f), 0.8f);  // pump back
  Mix(b, Click(52, 1500.0f, 0.02f), Samples(0.16f), 1.0f);
  Mix(b, NoiseHit(53, 0.18f, Biquad::Band, 1200.0f, 1.5f, 0.04f, 0.02f), Samples(0.36f), 0.8f);  // and forward
  Mix(b, Click(54, 1100.0f, 0.025f), Samples(0.5f), 1.0f);
  Mix(b, Thump(220.0f, 120.0f, 0.01f, 0.04f, 0.15f), Samples(0.5f), 0.5f);
  return Done(b);
}

Buffer RifleReload() {
  Buffer b(static_cast<size_t>(Samples(0.95f)), 0.0f);
  Mix(b, Click(61, 2000.0f, 0.02f), Samples(0.02f), 1.0f);                  // bolt up
  // Starts at 0.12 s and lasts 0.22 s, so it ends exactly where the next click begins. The second
  // slide meets its click at 0.68 s in the same way; change these times together.
  Mix(b, Whoosh(62, 0.22f, 1500.0f, 4000.0f, 3.0f), Samples(0.12f), 0.5f);  // slides back
  Mix(b, Click(63, 2600.0f), Samples(0.34f), 0.9f);
  Mix(b, Whoosh(64, 0.18f, 1800.0f, 4500.0f, 3.0f), Samples(0.5f), 0.45f);  // and home
  Mix(b, Click(65, 1700.0f, 0.03f), Samples(0.68f), 1.0f);
  return Done(b);
}

Buffer MolotovSwing() {
  Buffer b = Whoosh(71, 0.5f, 200.0f, 1100.0f, 0.8f);
  Noise n(72);
  OnePole lp(8.0f);
  // The factor never falls below 0.7, so the flutter rides on the swing without breaking it up.
  for (size_t i = 0; i < b.size(); ++i) b[i] *= 0.7f + 0.6f * std::fabs(lp.Low(n()) * 20.0f);  // the rag flutters
  return Done(b);
}

Buffer MolotovBreak() {
  Buffer b = NoiseHit(81, 1.1f, Biquad::High, 2500.0f, 0.7f, 0.06f);
  Noise n(82);
  for (int k = 0; k < 26; ++k) {  // shards
    const float hz = n.Uniform(2200.0f, 7500.0f);
    Mix(b, Ring({hz, hz * 1.47f}, n.Uniform(0.04f, 0.2f), 1.2f), Samples(n.Uniform(0.0f, 0.35f)), n.Uniform(0.15f, 0.45f));
  }
  Mix(b, Thump(180.0f, 90.0f, 0.02f, 0.05f, 0.3f), 0, 0.6f);
  Reverb(b, 0.2f);
  return Done(b, 0.3f);
}

Buffer MolotovBurningGround() {
  // A fire on the ground, looped for as long as it burns: a low, breathing roar of flames
  // with a little air over it, and crackles and pops all through. Rendered past the loop's
  // length and closed on itself, the crackles laid round the seam, so it runs seamlessly.
  const int length = Samples(4.0f);
  const int overlap = Samples(0.5f);
  Buffer b(static_cast<size_t>(length + overlap), 0.0f);
  Noise n(91);
  Biquad roarLp(Biquad::Low, 260.0f, 0.7f), bodyBp(Biquad::Band, 520.0f, 0.9f), airLp(Biquad::Low, 5000.0f, 0.7f);
  Biquad rumbleHp(Biquad::High, 45.0f, 0.7f);
  OnePole flicker(2.5f), lick(9.0f), airHp(1800.0f);
  for (size_t i = 0; i < b.size(); ++i) {
    const float breathe = 0.65f + 0.35f * std::tanh(flicker.Low(n()) * 40.0f);  // the flames' slow surge
    const float tongue = 0.8f + 0.2f * std::tanh(lick.Low(n()) * 25.0f);       // faster licks
    const float roar = rumbleHp(roarLp(n())) * 3.0f * breathe;
    const float body = bodyBp(n()) * 0.9f * breathe * tongue;
    const float air = airLp(airHp.High(n())) * 0.08f * tongue;
    b[i] = roar + body + air;
  }
  CloseLoop(b, length);
  // Crackles: wood and spirit popping, a few a second, now and then a sharper snap.
  for (float at = 0.02f; at < 4.0f; at += n.Uniform(0.04f, 0.3f)) {
    const bool snap = n.Uniform(0.0f, 1.0f) < 0.2f;
    const float hz = snap ? n.Uniform(2500.0f, 4500.0f) : n.Uniform(900.0f, 2600.0f);
    MixLooped(b, NoiseHit(92 + static_cast<uint32_t>(at * 1000.0f), 0.05f, Biquad::Band, hz, 2.5f, snap ? 0.003f : 0.006f),
              Samples(at), n.Uniform(0.3f, snap ? 1.6f : 0.9f));
  }
  Normalize(b, 0.85f);
  return b;
}

Buffer BulletMetalHit() {
  Buffer b = Ring({1850.0f, 2930.0f, 4120.0f, 5230.0f}, 0.22f, 0.7f, 0.25f);  // the ricochet whines down
  Mix(b, NoiseHit(101, 0.1f, Biquad::High, 4000.0f, 0.7f, 0.005f), 0, 0.8f);
  return Done(b, 0.08f);
}

Buffer TrainFuelAdded() {
  Buffer b(static_cast<size_t>(Samples(1.2f)), 0.0f);
  Noise n(111);
  for (int k = 0; k < 18; ++k)  // lumps of coal tumbling in
    Mix(b, NoiseHit(112 + k, 0.06f, Biquad::Band, n.Uniform(600.0f, 2500.0f), 2.5f, 0.012f),
        Samples(0.02f + n.Uniform(0.0f, 0.3f)), n.Uniform(0.3f, 0.8f));
  // and the fire taking them with a whoomph
  Noise m(130);
  OnePole lp(250.0f);
  for (size_t i = 0; i < b.size(); ++i) {
    // Time is shifted by 0.3 s. AttackDecay is 0 for negative times, so the fire is silent until
    // the coal lands, then swells for 0.12 s and is loudest near 0.42 s.
    const float t = Seconds(static_cast<int>(i)) - 0.3f;
    b[i] += lp.Low(m()) * 5.0f * AttackDecay(t, 0.12f, 0.3f);
  }
  return Done(b, 0.1f);
}

Buffer TrainEngine() {
  // Two seconds of the loop: four chuffs (steam through the chimney, one a stroke) over
  // the rumble of the firebox and the clank of the rods, wrapped so the loop has no seam.
  // Played at 1 it beats twice a second; the manager speeds it up with the wheels
  // (trainEnginePitch in audio.json): slow, separate chuffs pulling away, a quick rhythm
  // at full speed.
  const int length = Samples(2.0f);
  Buffer b(static_cast<size_t>(length), 0.0f);
  for (int k = 0; k < 4; ++k) {
    Noise n(141 + k);
    Biquad f(Biquad::Band, k % 2 ? 650.0f : 520.0f, 0.9f);
    OnePole body(180.0f);
    Buffer chuff(static_cast<size_t>(Samples(0.45f)));
    for (size_t i = 0; i < chuff.size(); ++i) {
      const float t = Seconds(static_cast<int>(i));
      const float x = n();
      chuff[i] = (f(x) * 1.2f + body.Low(x) * 1.5f) * AttackDecay(t, 0.02f, 0.09f);
    }
    MixLooped(b, chuff, k * length / 4, k % 2 ? 0.8f : 1.0f);
    MixLooped(b, Ring({340.0f, 910.0f}, 0.05f, 0.2f), k * length / 4 + Samples(0.2f), 0.12f);  // rod clank
  }
  Noise n(150);
  OnePole rumble(90.0f);
  Osc o;
  for (int i = 0; i < length; ++i)  // the fire and the wheels (whole cycles in the loop)
    b[static_cast<size_t>(i)] += rumble.Low(n()) * 0.6f + 0.05f * o.Sine(48.0f);
  Normalize(b, 0.85f);
  return b;
}

Buffer WeldingToTheTrain() {
  const float seconds = 1.1f;
  Buffer b(static_cast<size_t>(Samples(seconds)), 0.0f);
  Noise n(161);
  Osc hum;
  Biquad buzz(Biquad::Band, 1200.0f, 1.5f);
  OnePole sputter(40.0f);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    // Clamping at 0 cuts the arc off completely whenever the filtered noise drops below about
    // -0.033; these gaps are the sputter. The same value scales hum and hiss, so they break off
    // together.
    const float arc = std::max(0.0f, sputter.Low(n()) * 12.0f + 0.4f);  // the arc sputters
    b[i] = (buzz(hum.Square(100.0f) * 0.5f + n() * 0.8f) * arc + 0.1f * n() * arc) * Window(t, 0.01f, 0.15f, seconds);
  }
  // Sparks are mixed in after the arc is shaped, so they can also fall into its gaps. They start
  // before 0.9 s.
  for (int k = 0; k < 25; ++k)  // sparks
    Mix(b, NoiseHit(170 + k, 0.02f, Biquad::High, 5000.0f, 0.7f, 0.003f), Samples(n.Uniform(0.0f, seconds - 0.2f)), 0.5f);
  return Done(b, 0.1f);
}

Buffer ZombieVampireBanditDeath() {
  return Done(Voice(181, {1.4f, [](float x) { return 120.0f - 55.0f * x; }, 700, 1100, 2500, 400, 800, 2300,
                          0.35f, 0.15f, 0.03f, 0.5f}), 0.2f);
}
Buffer ZombieAttack() {
  return Done(Voice(182, {0.9f, [](float x) { return 85.0f + 30.0f * std::sin(kPi * x); }, 600, 1000, 2400, 500, 900, 2300,
                          0.75f, 0.3f, 0.05f, 0.25f}), 0.1f);
}
Buffer VampireAttack() {
  // A hiss through bared teeth that tears into a screech and breaks off in a snarl: a
  // throat, not a whistle; the hiss stays in the teeth's band, off the top.
  const float seconds = 0.95f;
  Buffer b(static_cast<size_t>(Samples(seconds)), 0.0f);
  Buffer hiss = NoiseHit(184, 0.3f, Biquad::Band, 3400.0f, 1.6f, 0.12f, 0.12f);
  Mix(b, hiss, 0, 0.5f);
  Buffer screech = Cry(183, {0.72f,
                             [](float x) { return x < 0.35f ? 300.0f + 420.0f * std::sin(kPi * 0.5f * x / 0.35f) : 720.0f - 380.0f * (x - 0.35f) / 0.65f; },
                             [](float x) { return x < 0.7f ? 1.0f : 0.55f + 0.45f * std::cos(kPi * (x - 0.7f) / 0.3f * 3.0f); },
                             700, 2300, 850, 1500, 0.55f, 0.35f, 0.12f, 0.03f, 0.2f, 6500.0f});
  Mix(b, screech, Samples(0.16f), 1.0f);
  for (float& v : b) v = SoftClip(v * 1.4f);
  Reverb(b, 0.12f, 0.8f, 0.5f);
  return Done(b, 0.12f);
}
Buffer WerewolfAttack() {
  return Done(Voice(185, {1.0f, [](float x) { return 62.0f + 25.0f * std::sin(kPi * x); }, 450, 850, 2200, 380, 750, 2000,
                          1.0f, 0.35f, 0.04f, 0.3f}), 0.1f);
}
Buffer WerewolfDeath() {
  // A howl that breaks into a groan.
  return Done(Voice(186, {2.2f, [](float x) { return x < 0.6f ? 330.0f + 220.0f * std::sin(kPi * x / 0.6f) : 330.0f - 230.0f * (x - 0.6f) / 0.4f; },
                          500, 900, 2400, 350, 700, 2000, 0.25f, 0.12f, 0.15f, 0.6f}), 0.3f);
}
Buffer WolfAttack() {
  Buffer b(static_cast<size_t>(Samples(0.75f)), 0.0f);
  auto bark = [](float x) { return 330.0f + 160.0f * std::sin(kPi * x); };
  Mix(b, Voice(187, {0.18f, bark, 700, 1300, 2800, 600, 1100, 2600, 0.5f, 0.3f, 0.005f, 0.08f}), 0, 1.0f);
  Mix(b, Voice(188, {0.22f, bark, 750, 1350, 2900, 600, 1100, 2600, 0.55f, 0.3f, 0.005f, 0.1f}), Samples(0.3f), 0.9f);
  return Done(b, 0.05f);
}
Buffer WolfDeath() {
  // A hurt dog's whimper: two sharp yelps, then a thin whine that falls and sobs away into
  // a last breath. Nearly pure tones with a nasal formant; no buzz under them.
  const float seconds = 1.7f;
  Buffer b(static_cast<size_t>(Samples(seconds)), 0.0f);
  auto yelp = [](float x) { return 1250.0f - 450.0f * x; };
  auto steady = [](float) { return 1.0f; };
  Mix(b, Cry(189, {0.13f, yelp, steady, 1300, 2600, 1100, 2400, 0.1f, 0.0f, 0.04f, 0.004f, 0.06f, 5000.0f}), 0, 1.0f);
  Mix(b, Cry(190, {0.15f, yelp, steady, 1300, 2600, 1100, 2400, 0.1f, 0.0f, 0.04f, 0.004f, 0.07f, 5000.0f}), Samples(0.2f), 0.85f);
  Buffer whine = Cry(191, {1.1f, [](float x) { return 980.0f - 430.0f * x * (2.0f - x); },
                           [](float x) { return x < 0.35f ? 1.0f : 0.35f + 0.65f * std::pow(0.5f + 0.5f * std::cos(kTau * 3.5f * (x - 0.35f)), 1.5f) * (1.0f - 0.6f * x); },
                           1200, 2500, 900, 2100, 0.12f, 0.0f, 0.06f, 0.04f, 0.35f, 5000.0f});
  Mix(b, whine, Samples(0.45f), 0.8f);
  Mix(b, NoiseHit(192, 0.4f, Biquad::Band, 900.0f, 0.8f, 0.12f, 0.08f), Samples(1.3f), 0.12f);  // the last breath
  return Done(b, 0.15f);
}

Buffer Footstep(int variant) {
  // Boot on gravel: a soft thump and a crunch of many small stones.
  // The clip's length sets the pace (a step starts when the last one ends): 0.47 s is about
  // two steps a second walking and three running (played 1.35 times faster).
  Buffer b = Thump(110.0f + 8.0f * variant, 60.0f, 0.02f, 0.04f, 0.46f);
  for (float& s : b) s *= 0.5f;
  Noise n(200 + static_cast<uint32_t>(variant) * 17);
  const float centre = 1800.0f + 450.0f * static_cast<float>(variant);
  for (int k = 0; k < 34; ++k)
    Mix(b, NoiseHit(210 + static_cast<uint32_t>(variant) * 50 + k, 0.03f, Biquad::Band, centre * n.Uniform(0.6f, 1.6f), 1.8f, 0.004f),
        Samples(n.Uniform(0.0f, 0.12f) * n.Uniform(0.3f, 1.0f)), n.Uniform(0.2f, 0.7f));
  return Done(b, 0.05f);
}

Buffer Jumping() {
  Buffer b = Voice(220, {0.25f, [](float x) { return 160.0f - 40.0f * x; }, 600, 1100, 2500, 500, 1000, 2400, 0.2f, 0.5f, 0.01f, 0.12f});
  // The rush of air is longer than the voice, so the mix extends the sound from 0.25 to 0.3 s.
  Mix(b, Whoosh(221, 0.3f, 400.0f, 1400.0f), 0, 0.6f);
  return Done(b);
}

Buffer PlayerHurt() {
  // A sharp grunt through the teeth over the dull thud of the blow.
  Buffer b = Voice(224, {0.28f, [](float x) { return 210.0f - 90.0f * x; }, 650, 1150, 2500, 480, 950, 2300, 0.45f, 0.45f, 0.005f, 0.12f});
  Mix(b, Thump(70.0f, 40.0f, 0.003f, 0.12f, 0.2f), 0, 0.7f);
  return Done(b);
}

Buffer Death() {
  // A sting: a low drum and a falling minor chord that rings out.
  const float seconds = 2.8f;
  Buffer b = Thump(90.0f, 45.0f, 0.05f, 0.35f, seconds);
  // 220, about 262 and about 330 Hz.
  const float chord[3] = {Note(57), Note(60), Note(64)};  // A minor …
  for (int k = 0; k < 3; ++k) {
    Osc o1, o2;
    OnePole lp(1800.0f);
    for (size_t i = 0; i < b.size(); ++i) {
      const float t = Seconds(static_cast<int>(i));
      // The exponent reaches -0.25 at the end, a factor of 0.84 or three semitones: the 220 Hz
      // note ends at 185 Hz.
      const float fall = std::pow(2.0f, -t / seconds * 0.25f);  // … sagging a third of a tone
      // The second saw is 0.4% sharp, so the pair drifts in and out of phase, slightly under once
      // a second for the lowest note, and the chord shimmers.
      const float v = o1.Saw(chord[k] * fall) + o2.Saw(chord[k] * fall * 1.004f);
      b[i] += 0.22f * lp.Low(v) * AttackDecay(t, 0.02f, 0.9f);
    }
  }
  Reverb(b, 0.4f, 1.3f);
  return Done(b, 0.4f);
}

static Buffer Rustle(uint32_t seed, float seconds, bool rising) {
  Noise n(seed);
  Biquad f(Biquad::Band, 1400.0f, 0.8f);
  OnePole wobble(14.0f);
  Buffer b(static_cast<size_t>(Samples(seconds)));
  for (size_t i = 0; i < b.size(); ++i) {
    const float x = static_cast<float>(i) / static_cast<float>(b.size());
    // The rising shape is 4x²(1 - x): it builds slowly and peaks two thirds of the way through.
    // The other is loud almost at once, after a ramp over the first 5% that avoids a click, and
    // then dies away.
    const float shape = rising ? x * (1.0f - x) * 4.0f * x : (1.0f - x) * (1.0f - x) * std::min(1.0f, x * 20.0f);
    b[i] = f(n()) * shape * (0.4f + std::fabs(wobble.Low(n()) * 12.0f));
  }
  return b;
}
Buffer PuttingItemIntoBag() {
  Buffer b = Rustle(230, 0.45f, false);
  Mix(b, Thump(140.0f, 80.0f, 0.02f, 0.05f, 0.2f), Samples(0.05f), 0.5f);
  return Done(b);
}
Buffer TakingItemOutBag() { return Done(Rustle(231, 0.45f, true)); }

static Buffer Blip(float f0, float f1, float seconds) {
  Osc o;
  Buffer b(static_cast<size_t>(Samples(seconds * 2.5f)));  // the sweep, then its ring-out
  for (size_t i = 0; i < b.size(); ++i) {
    const float x = std::min(1.0f, Seconds(static_cast<int>(i)) / seconds);
    b[i] = (o.Sine(Lerp(f0, f1, std::sqrt(x))) * 0.8f + 0.2f * o.Tri(Lerp(f0, f1, x) * 2.0f)) * AttackDecay(Seconds(static_cast<int>(i)), 0.003f, seconds * 0.3f);
  }
  return b;
}
Buffer TakingItemToInventory() {
  Buffer b = Blip(620.0f, 880.0f, 0.12f);
  Mix(b, Blip(880.0f, 1180.0f, 0.14f), Samples(0.07f), 0.8f);
  Mix(b, Click(240, 1600.0f), 0, 0.4f);
  return Done(b);
}

Buffer UsedSnakeOil() {
  Buffer b(static_cast<size_t>(Samples(1.0f)), 0.0f);
  Mix(b, Thump(900.0f, 500.0f, 0.01f, 0.015f, 0.1f), 0, 0.8f);  // the cork
  Mix(b, NoiseHit(250, 0.1f, Biquad::Band, 2500.0f, 1.0f, 0.01f), 0, 0.6f);
  Noise n(251);
  for (int k = 0; k < 5; ++k) {  // gulps
    Osc o;
    Buffer g(static_cast<size_t>(Samples(0.09f)));
    const float base = n.Uniform(260.0f, 360.0f);
    for (size_t i = 0; i < g.size(); ++i) {
      const float t = Seconds(static_cast<int>(i));
      // Each gulp slides up from its base to 3.5 times that pitch in 0.09 s, for example from 300
      // to 1050 Hz; the random base keeps the five from sounding alike.
      g[i] = o.Sine(base * (1.0f + 2.5f * t / 0.09f)) * Window(t, 0.005f, 0.03f, 0.09f);
    }
    Mix(b, g, Samples(0.25f + 0.13f * k), 0.7f);
  }
  return Done(b, 0.05f);
}

Buffer Pin() {
  Buffer b = Thump(240.0f, 120.0f, 0.01f, 0.05f, 0.35f);
  Mix(b, Ring({1250.0f, 2710.0f}, 0.06f, 0.35f), 0, 0.4f);
  Osc o;
  for (size_t i = 0; i < b.size(); ++i) b[i] += 0.15f * o.Square(60.0f) * Decay(Seconds(static_cast<int>(i)), 0.06f);  // the clamp takes hold
  return Done(b);
}

static Buffer Coin(uint32_t seed, float hz) {
  Buffer b = Ring({hz, hz * 1.51f, hz * 2.36f, hz * 3.13f}, 0.25f, 1.6f);
  Mix(b, Click(seed, hz * 1.2f, 0.004f), 0, 0.3f);
  return b;
}
Buffer SellItem() {
  Buffer b(static_cast<size_t>(Samples(1.0f)), 0.0f);
  Mix(b, NoiseHit(260, 0.12f, Biquad::Band, 700.0f, 1.5f, 0.03f), 0, 0.7f);  // the drawer: ka-
  Mix(b, Thump(200.0f, 110.0f, 0.01f, 0.05f, 0.2f), Samples(0.08f), 0.7f);    // -chunk
  Mix(b, Ring({Note(88), Note(88) * 2.0f, Note(88) * 2.76f}, 0.4f, 2.4f), Samples(0.16f), 0.6f);  // and the bell
  Mix(b, Ring({Note(93), Note(93) * 2.0f}, 0.4f, 2.3f), Samples(0.26f), 0.5f);
  return Done(b, 0.3f);
}
Buffer BuyItem() {
  Buffer b = Coin(270, 2100.0f);
  Mix(b, Blip(Note(76), Note(76), 0.12f), Samples(0.08f), 0.5f);
  Mix(b, Blip(Note(83), Note(83), 0.2f), Samples(0.18f), 0.5f);
  return Done(b, 0.3f);
}
Buffer CollectMoney() {
  Buffer b(static_cast<size_t>(Samples(1.9f)), 0.0f);
  Noise n(280);
  for (int k = 0; k < 6; ++k) Mix(b, Coin(281 + k, n.Uniform(2300.0f, 3600.0f)), Samples(0.05f * k + n.Uniform(0.0f, 0.03f)), 0.6f);
  return Done(b, 0.3f);
}

Buffer StartMoveObject() {
  Buffer b = Whoosh(290, 0.2f, 500.0f, 2200.0f);
  Mix(b, Click(291, 1300.0f), 0, 0.5f);
  return Done(b);
}
Buffer DropObject() {
  Buffer b = Thump(130.0f, 55.0f, 0.02f, 0.07f, 0.35f);
  // Low-passed noise adds the dull contact with the ground; it is as long as the thump but fades
  // much sooner.
  Mix(b, NoiseHit(300, 0.35f, Biquad::Low, 700.0f, 0.7f, 0.03f), 0, 0.7f);
  return Done(b);
}

}  // namespace content::recipes
