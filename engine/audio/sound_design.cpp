/*
 * Turns JSON descriptions into samples in two stages. The parsers check numbers against ranges,
 * keep the defaults of absent optional fields, and hand over a patch or score only when the whole
 * document has been accepted. Rendering then adds layers into a buffer, each sample passing from
 * oscillator through filter, envelope and gain. A patch renders its layers directly, while a score
 * renders each distinct note once, caches it and mixes it into a buffer that wraps at the loop's
 * end. Both finish by scaling to the peak.
 */
#include "engine/audio/sound_design.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <tuple>

#include "engine/audio/synth.hpp"

namespace engine::sound {
namespace {
using nlohmann::json;
using synth::Buffer;
using synth::kPi;
using synth::kSampleRate;

// A sine table with linear interpolation: a fraction of the cost of sin()
// per sample, accurate to far below 16-bit resolution.
class SineTable {
 public:
  static constexpr int kSize = 4096;
  SineTable() {
    for (int i = 0; i <= kSize; ++i) table_[static_cast<size_t>(i)] = std::sin(2 * kPi * i / kSize);
  }
  // phase in cycles, [0, 1).
  double At(double phase) const {
    // Phase 0.3 gives x = 1228.8, so the result is 0.2 of entry 1228 plus 0.8 of entry 1229. The
    // table's extra last entry serves i + 1 in the final interval; a phase of 1 would read past
    // it, so callers wrap first.
    double x = phase * kSize;
    int i = static_cast<int>(x);
    double f = x - i;
    return table_[static_cast<size_t>(i)] * (1 - f) + table_[static_cast<size_t>(i) + 1] * f;
  }

 private:
  std::array<double, kSize + 1> table_{};
};

const SineTable& Sines() {
  static const SineTable table;
  return table;
}

double Wrap(double phase) { return phase - std::floor(phase); }

// The residual that removes the step of a discontinuity from a naive
// waveform (polynomial band-limited step).
double PolyBlep(double t, double dt) {
  // t is the phase and dt the phase step of one sample, so only samples within one step of the
  // jump are changed. Just after it the residual runs from -1 at t = 0 to 0 at t = dt.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// Carries the phase, in cycles, from one sample to the next, so a changing pitch bends the wave
// without a jump. The layer is held by reference and must outlive the oscillator.
class Oscillator {
 public:
  Oscillator(const Layer& layer, double phase) : layer_(layer), phase_(phase), noise_(layer.seed) {}

  double Next(double hz) {
    // A step below half a cycle keeps the two zones of PolyBlep, under dt and over 1 - dt, from
    // overlapping.
    const double dt = std::min(hz / kSampleRate, 0.49);
    double out = 0;
    switch (layer_.wave) {
      case Wave::Sine: {
        for (size_t n = 0; n < layer_.partials.size(); ++n) {
          const double harmonic = static_cast<double>(n + 1);
          // Harmonics above half the sample rate would alias, so they stop a little short of it.
          // They only get higher from here, so the first one over the limit ends the loop.
          if (harmonic * hz >= 0.45 * kSampleRate) break;
          if (layer_.partials[n] != 0) out += layer_.partials[n] * Sines().At(Wrap(phase_ * harmonic));
        }
        break;
      }
      case Wave::Triangle: out = 1 - 4 * std::fabs(phase_ - 0.5); break;
      case Wave::Square: {
        // The pulse jumps up at phase 0 and down at duty, hence one residual added and one,
        // shifted to duty, subtracted. With duty 0.25 the raw pulse averages 0.25 - 0.75 = -0.5,
        // which is the 2 * duty - 1 taken off.
        const double duty = std::clamp(layer_.duty, 0.05, 0.95);
        // Less the mean of the pulse, so an uneven duty adds no offset.
        out = (phase_ < duty ? 1.0 : -1.0) + PolyBlep(phase_, dt) - PolyBlep(Wrap(phase_ + 1 - duty), dt) -
              (2 * duty - 1);
        break;
      }
      case Wave::Saw: out = 2 * phase_ - 1 - PolyBlep(phase_, dt); break;
      case Wave::Noise: out = noise_.Next(); break;
    }
    phase_ = Wrap(phase_ + dt);
    return out;
  }

 private:
  const Layer& layer_;
  double phase_;
  synth::Noise noise_;
};

// Rise, decay and release are multiplied, so a release that overlaps the attack or decay still
// ends in silence.
double EnvelopeAt(const Envelope& e, double t, double length) {
  if (t < 0 || t >= length) return 0;
  double level = synth::FadeIn(t, std::max(e.attack, 1e-4));
  const double decayStart = e.attack + e.hold;
  if (e.decay > 0 && t > decayStart) {
    const double sustain = std::clamp(e.sustain, 0.0, 1.0);
    // The distance to sustain halves every decay seconds: with sustain 0.5 and decay 0.2, the
    // level is 0.75 after 0.2 s of decay and 0.625 after 0.4 s.
    level *= sustain + (1 - sustain) * std::exp2(-(t - decayStart) / e.decay);
  }
  return level * synth::FadeOut(t, length, std::max(std::min(e.release, length), 1e-4));
}

// Adds one layer, `noteHz` setting relative pitches (0: the pitch is in Hz),
// to `out` from sample `offset`, over `layerSeconds`.
void RenderLayer(const Layer& layer, double noteHz, double layerSeconds, Buffer& out, size_t offset) {
  const size_t count = synth::SamplesFor(layerSeconds);
  // A patch passes noteHz 0, so its pitches are in Hz. In an instrument, pitch 2 on a 220 Hz note
  // gives 440 Hz, while an absolute layer keeps its own pitch on every note.
  const double scale = layer.absolute || noteHz <= 0 ? 1 : noteHz;
  const double target = layer.pitch * scale;
  const double from = layer.glideFrom > 0 ? layer.glideFrom * scale : target;
  const double voices = layer.detune != 0 ? 2 : 1;
  Oscillator a(layer, 0), b(layer, 0.31);
  synth::StateVariableFilter filter;
  const double cutoffEnd = layer.cutoffEnd > 0 ? layer.cutoffEnd : layer.cutoff;
  const double detune = std::exp2(layer.detune / 1200.0);
  // Offset and count are rounded separately, so together they can pass the end of the buffer by a
  // sample; the size check stops that.
  for (size_t i = 0; i < count && offset + i < out.size(); ++i) {
    const double t = synth::TimeOf(i);
    const double envelope = EnvelopeAt(layer.envelope, t, layerSeconds);
    // The gap to the target halves every glideTime: gliding from 800 to 400 Hz, the pitch is 600
    // after one and 500 after two. The floor keeps a glideTime of 0 from giving 0 / 0 on the first
    // sample.
    double hz = target + (from - target) * std::exp2(-t / std::max(layer.glideTime, 1e-4));
    if (layer.vibratoDepth > 0) {
      // Until the delay is over FadeIn gets a negative time and returns 0, so the pitch holds
      // steady. At full depth, 1 swings it a semitone each way, a factor of about 1.059.
      const double fade = synth::FadeIn(t - layer.vibratoDelay, 0.15);
      hz *= std::exp2(layer.vibratoDepth / 12 * fade * std::sin(2 * kPi * layer.vibratoRate * t));
    }
    double s = a.Next(hz);
    if (voices > 1) s = (s + b.Next(hz * detune)) * 0.5;
    if (layer.filter != FilterKind::None) {
      // The sweep moves by equal ratios in equal times: from 2000 to 500 Hz it passes 1000 Hz
      // halfway. Without a cutoffEnd the ratio is 1 and the cutoff stays put.
      const double cutoff = layer.cutoff * std::pow(cutoffEnd / layer.cutoff, t / layerSeconds);
      const auto f = filter.Process(static_cast<float>(s), cutoff, std::max(layer.resonance, 0.1));
      s = layer.filter == FilterKind::LowPass ? f.low : layer.filter == FilterKind::BandPass ? f.band : f.high;
    }
    // The envelope comes after the filter, so the filter's ringing fades out with the layer too.
    out[offset + i] += static_cast<float>(s * envelope * layer.gain);
  }
}

// ----- reading -----

struct Reader {
  const json& doc;
  std::string path;
  std::string& error;

  const json* Find(const char* key) const {
    auto it = doc.find(key);
    return it == doc.end() ? nullptr : &*it;
  }
  bool Fail(const std::string& what) const {
    // The first problem wins, and a later one does not overwrite it. The constant false lets
    // callers return the result directly.
    if (error.empty()) error = path + what;
    return false;
  }
  bool Number(const char* key, double& out, double low, double high) const {
    const json* v = Find(key);
    // An absent key is no error and leaves the caller's default in out.
    if (!v) return true;
    if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < low || v->get<double>() > high)
      return Fail(std::string(key) + ": not a number from " + Text(low) + " to " + Text(high));
    out = v->get<double>();
    return true;
  }
  bool Flag(const char* key, bool& out) const {
    const json* v = Find(key);
    if (!v) return true;
    if (!v->is_boolean()) return Fail(std::string(key) + ": not true or false");
    out = v->get<bool>();
    return true;
  }
  static std::string Text(double v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
};

template <class E>
bool ReadChoice(const Reader& r, const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
  const json* v = r.Find(key);
  if (!v) return true;
  if (v->is_string())
    for (const auto& [name, value] : names)
      if (v->get<std::string>() == name) {
        out = value;
        return true;
      }
  std::string list;
  for (const auto& n : names) list += std::string(list.empty() ? "" : ", ") + n.first;
  return r.Fail(std::string(key) + ": not one of " + list);
}

// Overwrites only the fields that doc names, so layer must come in with its defaults. After the
// first bad field ok skips the remaining checks.
bool ReadLayer(const json& doc, const std::string& path, Layer& layer, std::string& error) {
  if (!doc.is_object()) {
    error = path + ": not an object";
    return false;
  }
  Reader r{doc, path + ".", error};
  bool ok = ReadChoice(r, "wave", layer.wave,
                       {{"sine", Wave::Sine},
                        {"triangle", Wave::Triangle},
                        {"square", Wave::Square},
                        {"saw", Wave::Saw},
                        {"noise", Wave::Noise}});
  ok = ok && r.Number("start", layer.start, 0, 600) && r.Number("length", layer.length, -1, 600) &&
       r.Number("gain", layer.gain, 0, 8) && r.Number("pitch", layer.pitch, 0.001, 20000) &&
       r.Flag("absolute", layer.absolute) && r.Number("glideFrom", layer.glideFrom, 0, 20000) &&
       r.Number("glideTime", layer.glideTime, 0, 60) && r.Number("vibratoRate", layer.vibratoRate, 0, 100) &&
       r.Number("vibratoDepth", layer.vibratoDepth, 0, 24) && r.Number("vibratoDelay", layer.vibratoDelay, 0, 60) &&
       r.Number("duty", layer.duty, 0.05, 0.95) && r.Number("detune", layer.detune, -1200, 1200) &&
       r.Number("cutoff", layer.cutoff, 10, 20000) && r.Number("cutoffEnd", layer.cutoffEnd, 0, 20000) &&
       r.Number("resonance", layer.resonance, 0.1, 20);
  ok = ok && ReadChoice(r, "filter", layer.filter,
                        {{"none", FilterKind::None},
                         {"lowpass", FilterKind::LowPass},
                         {"bandpass", FilterKind::BandPass},
                         {"highpass", FilterKind::HighPass}});
  if (const json* seed = r.Find("seed"); ok && seed) {
    if (!seed->is_number_integer() || seed->get<long long>() < 0) return r.Fail("seed: not a whole number");
    layer.seed = seed->get<uint64_t>();
  }
  if (const json* partials = r.Find("partials"); ok && partials) {
    if (!partials->is_array() || partials->empty() || partials->size() > 32)
      return r.Fail("partials: not 1 to 32 numbers");
    layer.partials.clear();
    for (const json& p : *partials) {
      if (!p.is_number() || !std::isfinite(p.get<double>())) return r.Fail("partials: not 1 to 32 numbers");
      layer.partials.push_back(p.get<double>());
    }
  }
  if (const json* env = r.Find("envelope"); ok && env) {
    if (!env->is_object()) return r.Fail("envelope: not an object");
    Reader e{*env, path + ".envelope.", error};
    ok = e.Number("attack", layer.envelope.attack, 0, 60) && e.Number("hold", layer.envelope.hold, 0, 600) &&
         e.Number("decay", layer.envelope.decay, 0, 60) && e.Number("sustain", layer.envelope.sustain, 0, 1) &&
         e.Number("release", layer.envelope.release, 0, 60);
  }
  return ok;
}

// Stops at the first bad entry, whose index goes into the path, as in layers[2].cutoff. On failure
// out may hold the layers read so far; the parsers drop them with their local patch or score.
bool ReadLayers(const json& doc, const std::string& path, std::vector<Layer>& out, std::string& error) {
  if (!doc.is_array() || doc.empty()) {
    error = path + ": not a list of layers";
    return false;
  }
  out.clear();
  for (size_t i = 0; i < doc.size(); ++i) {
    Layer layer;
    if (!ReadLayer(doc[i], path + "[" + std::to_string(i) + "]", layer, error)) return false;
    out.push_back(std::move(layer));
  }
  return true;
}

// A MIDI number or a name such as "C4" (60), "F#3", "Bb5".
bool ReadPitch(const json& v, int& out) {
  if (v.is_number_integer()) {
    out = v.get<int>();
    return out >= 0 && out <= 127;
  }
  if (!v.is_string()) return false;
  const std::string s = v.get<std::string>();
  static constexpr int kOffsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (s.size() < 2 || s[0] < 'A' || s[0] > 'G') return false;
  // Bb5 takes 11 for B, 10 after the flat, and 12 * 6 = 72 for the octave, which makes 82. An
  // accidental may cross the octave: Cb4 is 59.
  int pitch = kOffsets[s[0] - 'A'];
  size_t i = 1;
  if (s[i] == '#')
    ++pitch, ++i;
  else if (s[i] == 'b')
    --pitch, ++i;
  if (i >= s.size()) return false;
  const bool negative = s[i] == '-';
  if (negative) ++i;
  if (i + 1 != s.size() || s[i] < '0' || s[i] > '9') return false;
  const int octave = (s[i] - '0') * (negative ? -1 : 1);
  out = pitch + 12 * (octave + 1);
  return out >= 0 && out <= 127;
}

// Needs the score's instruments, bars and beat counts already read, since notes are checked
// against them. Written-out notes come first, then the pattern is expanded bar by bar; a track may
// have both or neither.
bool ReadTrack(const json& doc, const std::string& path, const Score& score, Track& track, std::string& error) {
  if (!doc.is_object()) {
    error = path + ": not an object";
    return false;
  }
  Reader r{doc, path + ".", error};
  const json* instrument = r.Find("instrument");
  if (!instrument || !instrument->is_string() || !score.instruments.count(instrument->get<std::string>()))
    return r.Fail("instrument: not the name of an instrument of the score");
  track.instrument = instrument->get<std::string>();
  if (!r.Number("gain", track.gain, 0, 8)) return false;
  const double stepsPerBar = score.beatsPerBar * score.stepsPerBeat;
  // Both written-out and pattern notes pass through here, so the ranges hold for the whole track.
  // With 4 beats of 2 steps, step runs from 0 to just below 8, fractions included. The length may
  // reach past the bar or the loop, because the mix wraps.
  auto add = [&](int bar, double step, double length, int pitch, double gain) {
    if (bar < 0 || bar >= score.bars || step < 0 || step >= stepsPerBar || length <= 0 || length > 64 || pitch < 0 ||
        pitch > 127 || gain < 0 || gain > 8)
      return r.Fail("a note lies outside the score: bar " + std::to_string(bar) + ", step " + Reader::Text(step));
    track.notes.push_back({bar, step, length, pitch, gain});
    return true;
  };
  if (const json* notes = r.Find("notes")) {
    if (!notes->is_array()) return r.Fail("notes: not a list of [bar, step, length, pitch(, gain)]");
    for (const json& n : *notes) {
      int pitch = 0;
      if (!n.is_array() || n.size() < 4 || n.size() > 5 || !n[0].is_number_integer() || !n[1].is_number() ||
          !n[2].is_number() || !ReadPitch(n[3], pitch) || (n.size() == 5 && !n[4].is_number()))
        return r.Fail("notes: not a list of [bar, step, length, pitch(, gain)]");
      if (!add(n[0].get<int>(), n[1].get<double>(), n[2].get<double>(), pitch, n.size() == 5 ? n[4].get<double>() : 1))
        return false;
    }
  }
  if (const json* pattern = r.Find("pattern")) {
    // [step, length, offset(, gain)] over every bar, on the bar's root(s)
    // or on the track's one pitch.
    if (!pattern->is_array()) return r.Fail("pattern: not a list of [step, length, offset(, gain)]");
    // One pitch list per bar: an empty list leaves the bar silent, and several pitches make a
    // chord.
    std::vector<std::vector<int>> roots(static_cast<size_t>(score.bars));
    if (const json* list = r.Find("roots")) {
      if (!list->is_array() || list->size() != static_cast<size_t>(score.bars))
        return r.Fail("roots: not one entry per bar (a pitch, a list of pitches, or null)");
      for (size_t b = 0; b < list->size(); ++b) {
        const json& entry = (*list)[b];
        int pitch = 0;
        if (entry.is_null()) continue;
        if (entry.is_array()) {
          for (const json& p : entry) {
            if (!ReadPitch(p, pitch)) return r.Fail("roots: a pitch is neither a MIDI number nor a note name");
            roots[b].push_back(pitch);
          }
        } else if (ReadPitch(entry, pitch)) {
          roots[b].push_back(pitch);
        } else {
          return r.Fail("roots: a pitch is neither a MIDI number nor a note name");
        }
      }
    } else {
      int pitch = 60;
      if (const json* p = r.Find("pitch"); p && !ReadPitch(*p, pitch))
        return r.Fail("pitch: neither a MIDI number nor a note name");
      for (auto& bar : roots) bar = {pitch};
    }
    // Each pattern entry sounds once per root, so 4 entries on a three-note chord give 12 notes in
    // that bar. The offset is in semitones: root 60 with offset 7 plays 67.
    for (int bar = 0; bar < score.bars; ++bar)
      for (const json& p : *pattern) {
        if (!p.is_array() || p.size() < 3 || p.size() > 4 || !p[0].is_number() || !p[1].is_number() ||
            !p[2].is_number_integer() || (p.size() == 4 && !p[3].is_number()))
          return r.Fail("pattern: not a list of [step, length, offset(, gain)]");
        for (int root : roots[static_cast<size_t>(bar)])
          if (!add(bar, p[0].get<double>(), p[1].get<double>(), root + p[2].get<int>(),
                   p.size() == 4 ? p[3].get<double>() : 1))
            return false;
      }
  }
  return true;
}

// A cached rendering of one instrument at one pitch and length.
class NoteCache {
 public:
  NoteCache(const Score& score, double stepSeconds) : score_(score), step_(stepSeconds) {}
  const Buffer& Get(const std::string& instrument, int pitch, double steps) {
    // Gains are left out of the key because they are applied while mixing, so a louder or softer
    // repeat reuses the same rendering.
    auto key = std::make_tuple(instrument, pitch, steps);
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    const std::vector<Layer>& layers = score_.instruments.at(instrument);
    const double seconds = steps * step_;
    double total = 0;
    // The buffer must hold the layer that ends last. A layer with its own length can therefore
    // sound on after the note's steps are over.
    for (const Layer& l : layers) total = std::max(total, l.start + (l.length >= 0 ? l.length : seconds));
    Buffer out(synth::SamplesFor(total), 0.0f);
    for (const Layer& l : layers)
      RenderLayer(l, synth::NoteHz(pitch), l.length >= 0 ? l.length : seconds - l.start, out,
                  synth::SamplesFor(l.start));
    // A std::map does not move its entries as it grows, so references returned earlier stay valid.
    return cache_.emplace(key, std::move(out)).first->second;
  }

 private:
  const Score& score_;
  double step_;
  std::map<std::tuple<std::string, int, double>, Buffer> cache_;
};
}  // namespace

// Fills a local patch and moves it to out only at the end, so out is untouched on failure. A name
// that is not a string is passed over, not refused.
bool ParsePatch(const json& doc, Patch& out, std::string& error) {
  error.clear();
  if (!doc.is_object()) {
    error = "not an object";
    return false;
  }
  Patch patch;
  Reader r{doc, "", error};
  if (const json* name = r.Find("name"); name && name->is_string()) patch.name = name->get<std::string>();
  bool ok = r.Number("length", patch.length, 0.001, 120) && r.Number("peak", patch.peak, 0.01, 0.99) &&
            r.Flag("loop", patch.loop) && r.Number("loopFade", patch.loopFade, 0, 10);
  const json* layers = r.Find("layers");
  if (ok && !layers) return r.Fail("layers: missing");
  if (!ok || !ReadLayers(*layers, "layers", patch.layers, error)) return false;
  out = std::move(patch);
  return true;
}

// Reads the parts in the order they depend on each other: counts, instruments, then the tracks,
// which are checked against both. As with a patch, out changes only on success.
bool ParseScore(const json& doc, Score& out, std::string& error) {
  error.clear();
  if (!doc.is_object()) {
    error = "not an object";
    return false;
  }
  Score score;
  Reader r{doc, "", error};
  if (const json* name = r.Find("name"); name && name->is_string()) score.name = name->get<std::string>();
  // The counts go through the range check as doubles and are cut to whole numbers afterwards, so
  // 3.5 beats become 3.
  double beats = score.beatsPerBar, steps = score.stepsPerBeat, bars = score.bars;
  bool ok = r.Number("tempo", score.tempo, 20, 300) && r.Number("beatsPerBar", beats, 1, 16) &&
            r.Number("stepsPerBeat", steps, 1, 16) && r.Number("bars", bars, 1, 128) &&
            r.Number("peak", score.peak, 0.01, 0.99) && r.Number("humanize", score.humanize, 0, 1);
  if (!ok) return false;
  score.beatsPerBar = static_cast<int>(beats);
  score.stepsPerBeat = static_cast<int>(steps);
  score.bars = static_cast<int>(bars);
  const json* instruments = r.Find("instruments");
  if (!instruments || !instruments->is_object() || instruments->empty())
    return r.Fail("instruments: not an object of named layer lists");
  for (const auto& [name, layers] : instruments->items())
    if (!ReadLayers(layers, "instruments." + name, score.instruments[name], error)) return false;
  const json* tracks = r.Find("tracks");
  if (!tracks || !tracks->is_array()) return r.Fail("tracks: not a list");
  for (size_t i = 0; i < tracks->size(); ++i) {
    Track track;
    if (!ReadTrack((*tracks)[i], "tracks[" + std::to_string(i) + "]", score, track, error)) return false;
    score.tracks.push_back(std::move(track));
  }
  out = std::move(score);
  return true;
}

// A looping patch renders loopFade seconds extra and folds them into its start: length 2 with a
// fade of 0.25 renders 2.25 s and keeps 2. Layers without a length run to the end of that tail, so
// their release counts back from there.
AudioClip Render(const Patch& patch) {
  const double rendered = patch.length + (patch.loop ? patch.loopFade : 0);
  Buffer out(synth::SamplesFor(rendered), 0.0f);
  for (const Layer& layer : patch.layers) {
    if (layer.start >= rendered) continue;
    const double seconds = layer.length >= 0 ? std::min(layer.length, rendered - layer.start) : rendered - layer.start;
    RenderLayer(layer, 0, seconds, out, synth::SamplesFor(layer.start));
  }
  if (patch.loop) out = synth::CrossfadeLoop(out, synth::SamplesFor(patch.length));
  return synth::ToClip(patch.name, std::move(out), static_cast<float>(patch.peak));
}

struct ScoreRenderer::State {
  // Members are initialized in the order they are declared, so score must stay ahead of everything
  // computed from it, and notes keeps a reference to it. At 100 beats per minute and 2 steps per
  // beat, a step is 60 / 100 / 2 = 0.3 s; with 4 beats a bar is 2.4 s, and 8 bars make a mix of
  // 19.2 s.
  explicit State(Score s)
      : score(std::move(s)),
        stepSeconds(60.0 / score.tempo / score.stepsPerBeat),
        barSeconds(stepSeconds * score.stepsPerBeat * score.beatsPerBar),
        mix(synth::SamplesFor(barSeconds * score.bars), 0.0f),
        notes(score, stepSeconds) {}
  Score score;
  double stepSeconds;
  double barSeconds;
  Buffer mix;
  NoteCache notes;
  // Lives across Steps, so the gain of each note does not depend on how the work was divided.
  Rng humanize{0x4855};
  size_t track = 0;
  size_t note = 0;
};

ScoreRenderer::ScoreRenderer(Score score) : state_(std::make_unique<State>(std::move(score))) {}
ScoreRenderer::~ScoreRenderer() = default;

// Renders at least one note, if one is left, however late it is called, so repeated calls reach
// the end. The clock is read after each note, so a call can overrun its deadline by one note's
// rendering.
bool ScoreRenderer::Step(std::chrono::steady_clock::time_point deadline) {
  State& s = *state_;
  while (s.track < s.score.tracks.size()) {
    const Track& track = s.score.tracks[s.track];
    if (s.note >= track.notes.size()) {
      ++s.track;
      s.note = 0;
      continue;
    }
    const Note& n = track.notes[s.note++];
    const double at = n.bar * s.barSeconds + n.step * s.stepSeconds;
    // A draw of 0.75 with humanize 0.1 gives 1 + 0.1 * 0.5 = 1.05.
    const double variation = 1 + s.score.humanize * (s.humanize.Value01() * 2 - 1);
    synth::MixWrapped(s.mix, s.notes.Get(track.instrument, n.pitch, n.length), synth::SamplesFor(at),
                      static_cast<float>(track.gain * n.gain * variation));
    // The track index moves on only at the top of the loop, so this is still false after the last
    // note, and the next call reports completion.
    if (std::chrono::steady_clock::now() >= deadline) return s.track >= s.score.tracks.size();
  }
  return true;
}

AudioClip ScoreRenderer::Take() {
  return synth::ToClip(state_->score.name, std::move(state_->mix), static_cast<float>(state_->score.peak));
}

AudioClip Render(const Score& score) {
  ScoreRenderer renderer(score);
  while (!renderer.Step(std::chrono::steady_clock::time_point::max())) {
  }
  return renderer.Take();
}

}  // namespace engine::sound
