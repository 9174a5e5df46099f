#pragma once
// Base of the looping and one-shot interface animations. Before its first
// frame an animation that nobody has played yet plays by itself when
// autoPlay is set, and is stopped otherwise.
#include "engine/component.hpp"

class UIAnimation : public engine::Component {
 public:
  virtual void Play() { isPlaying = true; }
  virtual void Stop() { isPlaying = false; }
  bool IsPlaying() const { return isPlaying; }
  void SetAutoPlay(bool on) { autoPlay = on; }

 protected:
  UIAnimation() = default;
  void Start() override;
  // For authored content; the game itself never calls it.
  void CheckAutoPlay();

  bool isPlaying = false;

 private:
  bool autoPlay = false;
};
