#pragma once
// What the game needs of a social service: it is started once per process
// and told of every later activation of the app. Main thread only.
class SocialSdk {
 public:
  virtual ~SocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  // Starts the service, with no completion callback.
  virtual void Initialize() = 0;
  // Reports that the app was activated (brought up again).
  virtual void ActivateApp() = 0;
};
