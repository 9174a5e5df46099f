/*
 * Gives every analytics test a fresh store and clock, and collects reports as they are published.
 * Tests advance the scene with Frames and empty the list with TakeReports.
 */
#pragma once
// A scene with a frame loop, an in-memory store behind the savable sets, and
// every analytics report (AnalyticsEventInvoked) in delivery order.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/events/service_events.hpp"
#include "engine/kv_store.hpp"
#include "engine/loop.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "save/prefs.hpp"

struct Report {
  std::string id;
  std::map<std::string, std::string> parameters;
};

class AnalyticsTest : public ::testing::Test {
 protected:
  AnalyticsTest() {
    engine::Time::Reset();
    Prefs::SetBackend(&store);
    // The announcement must follow the swap, so that whoever reads the prefs in response finds the
    // new store.
    PrefsChanged().Invoke();
    reported = AnalyticsEventInvoked::Subscribe([this](const AnalyticsEventInvoked& e) {
      reports.push_back({e.EventId.ToString(), e.Parameters.ToMap()});
    });
  }
  ~AnalyticsTest() override {
    scene.Clear();
    // The store member dies with the test, so the global backend moves to one that lives until the
    // program ends.
    static engine::MemoryStore parked;
    Prefs::SetBackend(&parked);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) loop.Tick(1.0 / 60);
  }
  std::vector<Report> TakeReports() { return std::exchange(reports, {}); }
  static void SetPolicyAccepted(bool accepted) { GameState::Default().Get<PolicyAcceptedSavable>().SetValue(accepted); }

  engine::MemoryStore store;
  engine::Scene scene;
  engine::Loop loop{scene};
  std::vector<Report> reports;
  // Being declared last, it is destroyed first, while the list its callback fills still exists.
  Ondrel::Subscription reported;
};
