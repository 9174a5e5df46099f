#include <cmath>

#include "engine/audio/synth.hpp"
#include "engine/audio/synthesized_clips.hpp"

namespace engine::clips {
using namespace synth;

AudioClip EngineHum() {
  // The harmonics sit on whole hertz, so they repeat exactly every second;
  // the noise rumble is made to loop by a cross-fade. A resonance around
  // 350 Hz keeps the hum audible on phone speakers, which drop the low end.
  constexpr double kLoop = 1.0;
  constexpr double kFundamental = 45;
  constexpr double kFiring = 15;  // the throb of the cylinders, also whole hertz
  constexpr double kResonance = 350;
  size_t n = SamplesFor(kLoop);
  Buffer rumble(n + SamplesFor(0.25));
  Noise noise(0x4E01);
  StateVariableFilter lowpass;
  for (float& s : rumble) s = lowpass.Process(noise.Next(), 380, 0.7).low;
  Buffer out = CrossfadeLoop(rumble, n);
  constexpr int kHarmonics = 24;
  Rng phases(0x4E02);
  std::vector<Sine> harmonics;
  double weights[kHarmonics];
  for (int h = 1; h <= kHarmonics; ++h) {
    harmonics.emplace_back(kFundamental * h, phases.Value01() * 2 * kPi);
    double octavesOff = std::log2(kFundamental * h / kResonance);
    weights[h - 1] = (0.6 + std::exp(-2 * octavesOff * octavesOff)) / std::pow(h, 0.9);
  }
  Sine throb(kFiring);
  for (size_t i = 0; i < n; ++i) {
    double tone = 0;
    for (int h = 0; h < kHarmonics; ++h) tone += harmonics[h].Next() * weights[h];
    out[i] = static_cast<float>(tone * (0.8 + 0.2 * throb.Next()) * 0.4 + out[i] * 2.5);
  }
  return ToClip("EngineHum", std::move(out), kHumPeak);
}

AudioClip Swoosh() {
  constexpr double kLength = 0.45;
  constexpr double kPeakAt = 0.17;
  Buffer out(SamplesFor(kLength));
  Noise noise(0x5301);
  StateVariableFilter band;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = TimeOf(i);
    // The band sweeps up as the air rushes past, then settles lower.
    double sweep = t < kPeakAt ? t / kPeakAt : 1 - 0.6 * (t - kPeakAt) / (kLength - kPeakAt);
    double cutoff = 350 + 2300 * sweep;
    float rise = FadeIn(t, kPeakAt);
    float fall = FadeOut(t, kLength, kLength - kPeakAt);
    out[i] = band.Process(noise.Next(), cutoff, 1.6).band * rise * fall;
  }
  return ToClip("Swoosh", std::move(out), kEffectPeak);
}

AudioClip Crash() {
  constexpr double kLength = 1.0;
  Buffer out(SamplesFor(kLength));
  Noise noise(0x4301);
  StateVariableFilter burstFilter;
  StateVariableFilter rattleFilter;
  Phase thump;
  // Inharmonic partials of bent sheet metal.
  constexpr double kRing[] = {523, 1187, 1763, 2617};
  constexpr double kRingHalfLife[] = {0.18, 0.12, 0.09, 0.06};
  Sine ring[4] = {Sine(kRing[0]), Sine(kRing[1]), Sine(kRing[2]), Sine(kRing[3])};
  Rng debris(0x4302);
  double rattleAt[6];
  for (double& r : rattleAt) r = 0.12 + 0.45 * debris.Value01();
  for (size_t i = 0; i < out.size(); ++i) {
    double t = TimeOf(i);
    float attack = FadeIn(t, 0.002);
    double cutoff = 600 + 5400 * Decay(t, 0.06);
    double burst = burstFilter.Process(noise.Next(), cutoff, 0.8).low * Decay(t, 0.09);
    double hz = 38 + 60 * Decay(t, 0.04);
    double low = std::sin(thump.Step(hz)) * Decay(t, 0.11);
    double partials = 0;
    for (int p = 0; p < 4; ++p) partials += ring[p].Next() * Decay(t, kRingHalfLife[p]);
    double shake = 0;
    for (double r : rattleAt)
      if (t > r && t < r + 0.03) shake += FadeIn(t - r, 0.002) * Decay(t - r, 0.006);
    double rattle = rattleFilter.Process(noise.Next(), 2800, 1.2).band * shake;
    double mix = 0.9 * burst + 1.0 * low + 0.12 * partials + 0.35 * rattle;
    out[i] = static_cast<float>(mix * attack * FadeOut(t, kLength, 0.3));
  }
  return ToClip("Crash", std::move(out), kEffectPeak);
}

namespace {
// A soft bell: a sine with a few harmonics and one inharmonic partial that
// fades first, so the strike is bright and the tail pure.
double Bell(double t, double hz) {
  if (t < 0) return 0;
  double w = 2 * kPi * hz * t;
  double tone = std::sin(w) + 0.35 * std::sin(2 * w) * Decay(t, 0.12) + 0.12 * std::sin(3 * w) * Decay(t, 0.08) +
                0.2 * std::sin(2.76 * w) * Decay(t, 0.05);
  return tone * FadeIn(t, 0.003) * Decay(t, 0.22);
}
}  // namespace

AudioClip Chime() {
  constexpr double kLength = 0.9;
  Buffer out(SamplesFor(kLength));
  const double first = NoteHz(84);   // C6
  const double second = NoteHz(91);  // G6
  for (size_t i = 0; i < out.size(); ++i) {
    double t = TimeOf(i);
    double mix = Bell(t, first) + 0.85 * Bell(t - 0.09, second);
    out[i] = static_cast<float>(mix * FadeOut(t, kLength, 0.25));
  }
  return ToClip("Chime", std::move(out), kEffectPeak);
}

AudioClip Coin() {
  constexpr double kLength = 0.4;
  constexpr double kStep = 0.075;  // the jump to the upper note
  Buffer out(SamplesFor(kLength));
  Phase phase;
  const double low = NoteHz(83);   // B5
  const double high = NoteHz(88);  // E6
  for (size_t i = 0; i < out.size(); ++i) {
    double t = TimeOf(i);
    double hz = t < kStep ? low : high;
    // The phase runs on through the jump, so the note change does not click.
    double p = phase.Step(hz);
    double tone = Harmonics(p, hz, 5, 1.6);
    double env = t < kStep ? 1.0 : Decay(t - kStep, 0.09);
    out[i] = static_cast<float>(tone * env * FadeIn(t, 0.002) * FadeOut(t, kLength, 0.12));
  }
  return ToClip("Coin", std::move(out), kEffectPeak);
}

AudioClip Click() {
  constexpr double kLength = 0.05;
  Buffer out(SamplesFor(kLength));
  Noise noise(0x4B01);
  StateVariableFilter high;
  Phase phase;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = TimeOf(i);
    double hz = 1200 + 700 * Decay(t, 0.006);
    double tone = std::sin(phase.Step(hz)) * Decay(t, 0.008);
    double tick = high.Process(noise.Next(), 3000, 0.7).high * Decay(t, 0.0015);
    out[i] = static_cast<float>((tone + 0.4 * tick) * FadeIn(t, 0.0008) * FadeOut(t, kLength, 0.02));
  }
  return ToClip("Click", std::move(out), kEffectPeak);
}

}  // namespace engine::clips
