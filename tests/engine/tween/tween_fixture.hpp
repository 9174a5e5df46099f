#pragma once
// A runner driven by hand: Step advances one clock by fixed steps, as the
// loop would, without real time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time.hpp"
#include "engine/tween/easing.hpp"
#include "engine/tween/tween_runner.hpp"
#include "engine/tween/tweens.hpp"

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::SetDefaultEase(engine::Ease::Default);
  }
  void TearDown() override { engine::SetDefaultEase(engine::Ease::Default); }

  void Step(int steps, float seconds, engine::Clock clock = engine::Clock::Frame) {
    for (int i = 0; i < steps; ++i) runner.Update(clock, seconds);
  }
  // A linear float tween of x, the workhorse of these tests.
  engine::TweenHandle TweenX(float to, float duration) {
    return engine::Tweens::To([this] { return x; }, [this](float v) { x = v; }, to, duration)
        .SetEase(engine::Ease::Linear);
  }
  engine::TweenCallback Log(std::string entry) {
    return [this, entry = std::move(entry)] { log.push_back(entry); };
  }

  engine::TweenRunner runner;
  float x = 0;
  std::vector<std::string> log;
};
