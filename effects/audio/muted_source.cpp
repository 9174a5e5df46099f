/*
 * Recomputes a source's mute flag from the setting and the advertisement state at each event that
 * can change either.
 */
#include "effects/audio/muted_source.hpp"

#include "core/events/ad_events.hpp"
#include "core/events/service_events.hpp"

void MutedSource::Attach(engine::AudioSource* source, std::function<bool()> settingIsOn) {
  source_ = source;
  settingIsOn_ = std::move(settingIsOn);
  Apply();
  subscriptions_.Add(SavableChanged::Subscribe([this](const SavableChanged&) { Apply(); }));
  subscriptions_.Add(AdStarted::Subscribe([this](const AdStarted&) {
    adPlaying_ = true;
    Apply();
  }));
  subscriptions_.Add(AdFinished::Subscribe([this](const AdFinished&) {
    adPlaying_ = false;
    Apply();
  }));
}

// Both inputs are read afresh, so setting and advertisement events may arrive in either order.
void MutedSource::Apply() {
  if (engine::AudioSource* source = source_.Get()) source->mute = adPlaying_ || !settingIsOn_();
}
