#pragma once
// The game's sounds, synthesized at start instead of shipped as files. Each
// call renders the clip anew and returns the same samples every time. All
// are mono at synth::kSampleRate, peak-normalised below full scale; the
// one-shots rise from and fall to silence, the loops join seamlessly.
#include "engine/audio/audio_clip.hpp"

namespace engine::clips {

// Low engine idle, 1 s, loops.
AudioClip EngineHum();
// Rushing air of a lane change, 0.45 s.
AudioClip Swoosh();
// Noise burst over a low thump with a metallic ring, 1 s.
AudioClip Crash();
// Two rising bell tones for a close call or a success, 0.9 s.
AudioClip Chime();
// Bright two-note blip for currency, 0.4 s.
AudioClip Coin();
// Short soft tick of an interface button, 0.05 s.
AudioClip Click();
// Eight bars at 126 beats per minute in C major: melody, chords, bass and
// drums, loops (about 15 s).
AudioClip MusicLoop();

// Sample peaks the clips are normalised to: the loops sit lower, as they
// play under everything else.
inline constexpr float kEffectPeak = 0.8f;
inline constexpr float kHumPeak = 0.5f;
inline constexpr float kMusicPeak = 0.6f;

}  // namespace engine::clips
