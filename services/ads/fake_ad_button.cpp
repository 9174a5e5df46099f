#include "services/ads/fake_ad_button.hpp"

#include "core/events/ad_events.hpp"

void FakeAdButton::Awake() { adRequested = AdRequested::Subscribe<&FakeAdButton::OnAdRequested>(this); }

// Kept whether fake ads are on or off, so switching them on mid-run answers
// the right offer.
void FakeAdButton::OnAdRequested(const AdRequested& request) { sourceId = request.SourceId; }

void FakeAdButton::Click() { AdFinished(adType, adResult, sourceId).Invoke(); }
