#pragma once
// What the game needs of an attribution service. Every call is made on the
// main thread, and notifications are never delivered from inside a call:
// they wait for Tick, which the manager runs once a frame.
#include <map>
#include <string>

// The four notifications of an attribution service. The receiver stays
// registered until DetachReceiver.
class AttributionReceiver {
 public:
  virtual void OnConversionDataSuccess(const std::string& data) = 0;
  virtual void OnConversionDataFail(const std::string& error) = 0;
  virtual void OnAppOpenAttribution(const std::string& data) = 0;
  virtual void OnAppOpenAttributionFailure(const std::string& error) = 0;

 protected:
  ~AttributionReceiver() = default;
};

class AttributionSdk {
 public:
  virtual ~AttributionSdk() = default;
  // The app id is the store's id of the game on iOS, empty elsewhere. A
  // backend never logs, stores or shows the developer key.
  virtual void Initialize(const std::string& developerKey, const std::string& appId, AttributionReceiver* receiver) = 0;
  virtual void Start() = 0;
  virtual bool IsStarted() const = 0;
  virtual void DetachReceiver() = 0;
  // Writes one line to the service's own log.
  virtual void Log(const std::string& label, const std::string& text) = 0;
  // A notification's text as a map of its members (empty when it is not a
  // JSON object).
  virtual std::map<std::string, std::string> ParseNotification(const std::string& text) const = 0;
  // Advances by this many seconds of real time and delivers what is due.
  virtual void Tick(float unscaledSeconds) = 0;
};
