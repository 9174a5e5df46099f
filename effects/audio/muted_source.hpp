#pragma once
// An audio source kept muted while its setting is off or an advertisement
// plays. Any write of a saved value re-applies the rule, and a write during
// an advertisement (the reward it pays, a switch flipped meanwhile) leaves the
// source silent until the advertisement has finished.
#include <functional>
#include <utility>

#include "engine/audio/audio_source.hpp"
#include "engine/handle.hpp"
#include "ui/widgets/subscriptions.hpp"

class MutedSource {
 public:
  MutedSource() = default;
  // A component's copy keeps nothing: the copy attaches its own source.
  MutedSource(const MutedSource&) {}
  MutedSource& operator=(const MutedSource&) = delete;

  // Starts following the setting; the rule is applied at once.
  void Attach(engine::AudioSource* source, std::function<bool()> settingIsOn);
  void Detach() { subscriptions_.Clear(); }
  engine::AudioSource* Source() const { return source_.Get(); }

 private:
  void Apply();

  engine::Handle<engine::AudioSource> source_;
  std::function<bool()> settingIsOn_;
  bool adPlaying_ = false;
  Subscriptions subscriptions_;
};
