#pragma once
// The frame rate on the label of its own object: the average over the last
// `bufferLength` frames of 1 / (the frame's Clock::UnscaledFrame seconds),
// truncated, put into the label's authored format ({0}, a localization key
// or a plain text). The buffer starts with zeros, so the figure starts low
// and is true once `bufferLength` frames have passed. Creating a counter
// sets the engine's target frame rate to 60, shown or not.
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/ui/text.hpp"

class FPSCounter final : public engine::Behaviour<FPSCounter> {
 public:
  static constexpr int kTargetFrameRate = 60;

  FPSCounter() = default;
  FPSCounter(const FPSCounter& other) : Behaviour(other), bufferLength(other.bufferLength) {}

  // Authored setting, read on creation; at least 1.
  void SetBufferLength(int length) { bufferLength = length > 0 ? length : 1; }
  // One frame of this many unscaled seconds; a frame of no length is skipped.
  void AddFrame(float unscaledSeconds);
  // The figure on the label; -1 before the first frame.
  int Average() const { return shown; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  int bufferLength = 10;
  std::vector<float> buffer;
  int bufferIndex = 0;
  engine::Handle<engine::Text> text;
  std::string formatString;
  std::string shownText;  // the label's text, formatted in reused storage
  int shown = -1;  // the figure on the label, formatted only when it changes
};
