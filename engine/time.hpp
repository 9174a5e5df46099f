#pragma once
// Frame clocks. The loop writes them once per frame (and once per fixed step
// for DeltaTime); everything else only reads.
#include <cstdint>

namespace engine {

// Which clock drives a timer, routine or tween.
enum class Clock : uint8_t {
  Frame,          // scaled game time, advanced once per frame
  UnscaledFrame,  // real time, advanced once per frame, ignores TimeScale
  Fixed,          // scaled game time in 0.02 s physics steps
};

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  // Longest frame the loop simulates; a longer stall is cut to this.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  // Scaled seconds of the current frame, or kFixedDeltaTime inside a fixed step.
  static float DeltaTime() { return state().inFixedStep ? kFixedDeltaTime : state().deltaTime; }
  static float UnscaledDeltaTime() { return state().unscaledDeltaTime; }
  static float FixedDeltaTime() { return kFixedDeltaTime; }
  // Scaled seconds since the loop started (the fixed-step time inside a step).
  static double GameTime() { return state().inFixedStep ? state().fixedTime : state().time; }
  static double FixedTime() { return state().fixedTime; }
  static double UnscaledTime() { return state().unscaledTime; }
  static int64_t FrameCount() { return state().frameCount; }
  static bool InFixedStep() { return state().inFixedStep; }
  static float TimeScale() { return state().timeScale; }
  static void SetTimeScale(float scale) { state().timeScale = scale < 0 ? 0 : scale; }
  static float SecondsOn(Clock clock);

  struct State {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double fixedTime = 0;
    double unscaledTime = 0;
    int64_t frameCount = 0;
    float timeScale = 1;
    bool inFixedStep = false;
  };
  static State& state() {
    static State s;
    return s;
  }
  static void Reset() { state() = State{}; }
};

inline float Time::SecondsOn(Clock clock) {
  switch (clock) {
    case Clock::Frame: return state().deltaTime;
    case Clock::UnscaledFrame: return state().unscaledDeltaTime;
    case Clock::Fixed: return kFixedDeltaTime;
  }
  return 0;
}

}  // namespace engine
