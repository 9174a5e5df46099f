#pragma once
// What an ad network's diagnostic screen tells a developer, and the
// interface that draws it for a network without a screen of its own.
#include <string>
#include <vector>

struct AdUnitDiagnostics {
  std::string adUnitId;
  std::string state;  // "Idle", "Loading", "Ready" or "Showing"
};

// What a network counts and was told over its life.
struct AdNetworkActivity {
  int loadRequests = 0;
  int loadFailures = 0;
  int shows = 0;
  int rewards = 0;
  bool hasUserConsent = false;
  bool isAgeRestrictedUser = false;
  bool doNotSell = false;
};

struct AdDiagnosticsReport : AdNetworkActivity {
  std::string network;  // the backend's name; empty when none is configured
  bool initialized = false;
  std::vector<AdUnitDiagnostics> units;
};

class AdDiagnosticsPresenter {
 public:
  // The report as it stands when the screen opens; called from AdSdk::Tick
  // (or at once by a service without a network).
  virtual void OnDiagnosticsOpened(const AdDiagnosticsReport& report) = 0;

 protected:
  ~AdDiagnosticsPresenter() = default;
};
