// The loudness meter against tones of known loudness, the peak limiter, and a listen to
// every clip of the sound library: each at its kind's loudness, one-shots that end in
// silence (a clip cut while ringing clicks), loops without a step at the seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/audio/Dsp.h"
#include "content/audio/Loudness.h"
#include "content/audio/SoundLibrary.h"

namespace {

using content::dsp::Buffer;
constexpr int kRate = content::dsp::kRate;

Buffer Sine(float hz, float amplitude, float seconds) {
  Buffer b(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < b.size(); ++i) b[i] = amplitude * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / kRate);
  return b;
}
Buffer Then(Buffer a, const Buffer& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
float Db(float x) { return 20.0f * std::log10(std::max(x, 1e-12f)); }

}  // namespace

TEST(Loudness, TheMeterReadsTonesOfKnownLoudness) {
  const struct { const char* what; Buffer b; double lufs, tolerance; } cases[] = {
      {"a full-scale 1 kHz sine", Sine(1000, 1.0f, 3.0f), -3.01, 0.05},
      {"the same 20 dB down", Sine(1000, 0.1f, 3.0f), -23.01, 0.05},
      // Silence is gated out: it does not water the tone down (only the three blocks
      // across the tone's end count, a third of a dB).
      {"a tone, then silence", Then(Sine(1000, 0.1f, 2.0f), Buffer(kRate * 4, 0.0f)), -23.35, 0.05},
      // A part more than 10 LU under the rest is gated out too.
      {"a tone, then a far quieter one", Then(Sine(1000, 0.1f, 2.0f), Sine(1000, 0.01f, 4.0f)), -23.35, 0.05},
      // … but one only 3 dB under counts.
      {"a tone, then a little quieter one", Then(Sine(1000, 0.1f, 2.0f), Sine(1000, 0.0708f, 2.0f)), -24.26, 0.05},
      // A clip shorter than a block is heard in silence: a tenth of the block's energy.
      {"a 40 ms blip", Sine(1000, 1.0f, 0.04f), -13.01, 0.2},
      {"nothing", Buffer(kRate, 0.0f), content::dsp::kSilentLufs, 0.0},
  };
  for (const auto& c : cases) EXPECT_NEAR(content::dsp::IntegratedLoudness(c.b, kRate), c.lufs, c.tolerance) << c.what;
}

TEST(Loudness, KWeightingFavoursThePresenceBandOverTheBass) {
  const double mid = content::dsp::IntegratedLoudness(Sine(1000, 0.1f, 2.0f), kRate);
  const double high = content::dsp::IntegratedLoudness(Sine(6000, 0.1f, 2.0f), kRate);
  const double low = content::dsp::IntegratedLoudness(Sine(30, 0.1f, 2.0f), kRate);
  EXPECT_NEAR(high - mid, 3.7, 0.6);  // the head's shelf: about +4 dB up high
  EXPECT_LT(low - mid, -1.5);         // and deep bass weighs less
}

TEST(Loudness, NormalisingReachesTheTargetWithPeaksUnderTheCeiling) {
  // A gunshot-like burst: a spike far above its body, so the target needs the limiter.
  Buffer b = Sine(200, 0.05f, 1.0f);
  for (int i = 0; i < 300; ++i) b[static_cast<size_t>(1000 + i)] += (i % 2 ? 1.0f : -1.0f) * 0.9f;
  Buffer shot = b;
  EXPECT_NEAR(content::dsp::NormalizeLoudness(shot, kRate, -14.0, false, 0.89f), -14.0, 0.1);
  EXPECT_NEAR(content::dsp::IntegratedLoudness(shot, kRate), -14.0, 0.1);
  EXPECT_LE(content::dsp::PeakOf(shot), 0.89f + 1e-6f);
  // The limiter's gain moves in ramps: no sample-to-sample jump beyond the signal's own.
  float jump = 0;
  for (size_t i = 1; i < shot.size(); ++i) jump = std::max(jump, std::fabs(shot[i] - shot[i - 1]));
  EXPECT_LT(jump, 1.8f);

  // A loop is only scaled, never past the ceiling, so its seam stays whole.
  Buffer loop = b;
  const double reached = content::dsp::NormalizeLoudness(loop, kRate, -10.0, true, 0.89f);
  EXPECT_LT(reached, -10.0);
  EXPECT_NEAR(content::dsp::PeakOf(loop), 0.89f, 1e-4f);
  for (size_t i = 0; i < b.size(); i += 997) EXPECT_NEAR(loop[i] / 0.89f * content::dsp::PeakOf(b), b[i], 1e-4f);
}

TEST(Loudness, EveryClipSitsAtItsKindsLoudnessAndEndsCleanly) {
  const std::vector<std::string>& names = content::SoundLibrary::Names();
  for (const std::string& name : names) {
    const engine::AudioClipPtr clip = content::SoundLibrary::Synthesize(name);
    ASSERT_TRUE(clip) << name;
    const Buffer& s = clip->samples();
    const double lufs = content::dsp::IntegratedLoudness(s, kRate);
    EXPECT_NEAR(lufs, content::SoundLibrary::TargetLufs(name), 2.0) << name;
    EXPECT_LE(content::dsp::PeakOf(s), 0.9f) << name;
    const size_t tail = static_cast<size_t>(0.01 * kRate);
    if (!content::SoundLibrary::IsLoop(name)) {
      // The last 10 ms is silence (under −60 dBFS): the sound rang out or was released.
      const float end = content::dsp::PeakOf(Buffer(s.end() - static_cast<long>(tail), s.end()));
      EXPECT_LT(Db(end), -60.0f) << name << " is cut off while it still sounds";
      std::printf("%-24s %6.1f LUFS  peak %5.1f dBFS  end %6.1f dBFS  %.2f s\n", name.c_str(), lufs,
                  Db(content::dsp::PeakOf(s)), Db(end), clip->length());
    } else {
      // Across the seam the wave moves no more than it does either side of it.
      float around = 0;
      for (size_t i = 1; i < tail; ++i)
        around = std::max({around, std::fabs(s[i] - s[i - 1]), std::fabs(s[s.size() - i] - s[s.size() - i - 1])});
      const float seam = std::fabs(s.front() - s.back());
      EXPECT_LE(seam, around) << name << " steps at its seam";
      std::printf("%-24s %6.1f LUFS  peak %5.1f dBFS  seam %.4f around %.4f  %.2f s\n", name.c_str(), lufs,
                  Db(content::dsp::PeakOf(s)), seam, around, clip->length());
    }
  }
}

namespace {
// The fundamental of a periodic stretch: the lag of the autocorrelation's peak near the
// expected period, refined between samples with a parabola.
double PitchOf(const Buffer& b, double expectHz) {
  const size_t from = static_cast<size_t>(0.05 * kRate), span = static_cast<size_t>(0.2 * kRate);
  const double expect = kRate / expectHz;
  auto corr = [&](int lag) {
    double sum = 0;
    for (size_t i = from; i < from + span; ++i) sum += static_cast<double>(b[i]) * b[i + static_cast<size_t>(lag)];
    return sum;
  };
  int best = 0;
  double bestC = -1e30;
  for (int lag = static_cast<int>(expect * 0.9); lag <= static_cast<int>(expect * 1.1) + 1; ++lag)
    if (const double c = corr(lag); c > bestC) bestC = c, best = lag;
  const double l = corr(best - 1), m = bestC, r = corr(best + 1);
  const double shift = 0.5 * (l - r) / (l - 2 * m + r);
  return kRate / (best + shift);
}
}  // namespace

TEST(Loudness, PluckedNotesSoundAtTheirPitch) {
  // The end theme's melody and bass over their whole range: within 10 cents of the chords
  // (tuned to equal temperament) they are played against.
  for (float note : {31.0f, 38.0f, 45.0f, 57.0f, 69.0f, 73.0f, 76.0f, 78.0f, 81.0f, 83.0f, 86.0f}) {
    const double hz = content::dsp::Note(note);
    const Buffer b = content::dsp::Pluck(900, static_cast<float>(hz), 0.6f, 0.55f, 0.997f);
    const double cents = 1200.0 * std::log2(PitchOf(b, hz) / hz);
    EXPECT_NEAR(cents, 0.0, 10.0) << "MIDI note " << note;
  }
}

namespace {
// The share of a clip's energy between `lo` and `hi` Hz (fourth-order band edges).
double BandShare(const Buffer& b, float lo, float hi) {
  using content::dsp::Biquad;
  Biquad h1(Biquad::High, lo, 0.707f), h2(Biquad::High, lo, 0.707f), l1(Biquad::Low, hi, 0.707f), l2(Biquad::Low, hi, 0.707f);
  double all = 0, band = 0;
  for (float x : b) {
    const float y = l2(l1(h2(h1(x))));
    all += static_cast<double>(x) * x;
    band += static_cast<double>(y) * y;
  }
  return all > 0 ? band / all : 0.0;
}
}  // namespace

TEST(Loudness, GunsAndTheNightCarryOnSmallSpeakers) {
  // A laptop or phone speaker plays little under 300 Hz: what reaches it must carry the
  // sound. And no voice may be mostly harsh top.
  const struct { const char* name; float lo, hi; double atLeast, atMost; } cases[] = {
      {"revolver_shot", 300, 4000, 0.3, 1.0}, {"shotgun_shot", 300, 4000, 0.3, 1.0},
      {"rifle_shot", 300, 4000, 0.3, 1.0},    {"turret_shoot", 300, 4000, 0.3, 1.0},
      {"music_night", 200, 4000, 0.2, 1.0},
      {"vampire_attack", 8000, 20000, 0.0, 0.05},
  };
  for (const auto& c : cases) {
    const double share = BandShare(content::SoundLibrary::Synthesize(c.name)->samples(), c.lo, c.hi);
    std::printf("%-16s %5.0f-%5.0f Hz: %4.1f %%\n", c.name, c.lo, c.hi, share * 100);
    EXPECT_GE(share, c.atLeast) << c.name;
    EXPECT_LE(share, c.atMost) << c.name;
  }
}

namespace {
// Silences of at least 30 ms (10 ms blocks 30 dB under the loudest) with sound after them:
// the breaths between separate cries.
int GapsBetweenCries(const Buffer& b) {
  const size_t block = static_cast<size_t>(0.01 * kRate);
  std::vector<double> rms;
  for (size_t i = 0; i + block <= b.size(); i += block) {
    double sum = 0;
    for (size_t k = i; k < i + block; ++k) sum += static_cast<double>(b[k]) * b[k];
    rms.push_back(std::sqrt(sum / block));
  }
  const double loudest = *std::max_element(rms.begin(), rms.end());
  int gaps = 0, quiet = 0;
  for (double r : rms) {
    if (r < loudest * 0.03) {
      ++quiet;
    } else {
      if (quiet >= 3) ++gaps;
      quiet = 0;
    }
  }
  return gaps;
}
}  // namespace

TEST(Loudness, CreatureVoicesComeFromAThroat) {
  // The vampire screeches from a throat, with body under the shriek, not a whistle high
  // up alone, and its hiss kept off the top.
  const struct { const char* name; float lo, hi; double atLeast, atMost; } cases[] = {
      {"vampire_attack", 40, 700, 0.25, 1.0},
      {"vampire_attack", 8000, 20000, 0.0, 0.05},
      {"wolf_death", 6000, 20000, 0.0, 0.01},
  };
  for (const auto& c : cases) {
    const double share = BandShare(content::SoundLibrary::Synthesize(c.name)->samples(), c.lo, c.hi);
    std::printf("%-16s %5.0f-%5.0f Hz: %4.1f %%\n", c.name, c.lo, c.hi, share * 100);
    EXPECT_GE(share, c.atLeast) << c.name << " " << c.lo << "-" << c.hi << " Hz";
    EXPECT_LE(share, c.atMost) << c.name << " " << c.lo << "-" << c.hi << " Hz";
  }
  // A dying wolf yelps twice, then whines away: separate cries with breaths between them,
  // not one held note.
  EXPECT_GE(GapsBetweenCries(content::SoundLibrary::Synthesize("wolf_death")->samples()), 2);
}
