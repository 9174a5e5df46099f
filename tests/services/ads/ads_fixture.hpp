#pragma once
// A scene with a frame loop at 60 frames a second and tweens, an in-memory
// store behind the settings, a KeyManager asset of the test's choosing, and
// a log of the advertising outcomes in delivery order ("AdStarted",
// "Watched Revive").
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/events/ad_events.hpp"
#include "core/events/service_events.hpp"
#include "engine/app_info.hpp"
#include "engine/kv_store.hpp"
#include "engine/loop.hpp"
#include "engine/time.hpp"
#include "engine/tween/tween_runner.hpp"
#include "save/game_settings.hpp"
#include "save/prefs.hpp"
#include "save/settings_savables.hpp"
#include "services/ads/rewarded_ad_service.hpp"
#include "services/adsdk/sandbox_ad_network.hpp"
#include "services/key_bundle.hpp"

class AdsTest : public ::testing::Test {
 protected:
  using Lines = std::vector<std::string>;

  void SetUp() override {
    engine::Time::Reset();
    loop.AddSystem(tweens);
    Prefs::SetBackend(&store);
    PrefsChanged().Invoke();
    SetFakeAds(false);
    subscriptions.Add(AdStarted::Subscribe([this](const AdStarted&) { log.push_back("AdStarted"); }));
    subscriptions.Add(AdFinished::Subscribe(
        [this](const AdFinished& e) { log.push_back(std::string(ToString(e.AdResult)) + " " + e.SourceId.ToString()); }));
  }
  void TearDown() override {
    scene.Clear();
    subscriptions.Clear();
    engine::Application::Info().isEditor = false;
    static engine::MemoryStore parked;
    Prefs::SetBackend(&parked);
  }

  static void SetFakeAds(bool on) { GameSettings::Default().Get<FakeAdsSavable>().SetValue(on); }
  static void Request(const std::string& sourceId) { AdRequested(AdType::Rewarded, sourceId).Invoke(); }

  // A service whose network is a sandbox the test can inspect.
  RewardedAdService& CreateService(AdPresenter* presenter = nullptr) {
    network.reset();
    AdSdkFactory factory = [this](const std::string& key) -> std::shared_ptr<AdSdk> {
      std::shared_ptr<AdSdk> created = CreateAdSdk(key);
      network = std::dynamic_pointer_cast<SandboxAdNetwork>(created);
      return created;
    };
    RewardedAdService& service = scene.CreateObject("Ads").AddComponent<RewardedAdService>(factory);
    service.SetPresenter(presenter);
    return service;
  }
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) loop.Tick(1.0 / 60);
  }
  void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
  Lines TakeLog() { return std::exchange(log, {}); }

  KeyBundle bundle;
  engine::MemoryStore store;
  engine::Scene scene;
  engine::Loop loop{scene};
  engine::TweenRunner tweens;  // panel animations
  std::shared_ptr<SandboxAdNetwork> network;
  Lines log;
  Ondrel::SubscriptionSet subscriptions;
};
