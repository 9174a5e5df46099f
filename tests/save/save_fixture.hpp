#pragma once
// A fresh in-memory store behind Prefs for every test, which counts what the
// game writes and flushes, and a recorder of SavableChanged.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/events/service_events.hpp"
#include "engine/kv_store.hpp"
#include "save/prefs.hpp"

class CountingStore final : public engine::MemoryStore {
 public:
  void SetString(const std::string& key, const std::string& value) override {
    ++stringWrites[key];
    MemoryStore::SetString(key, value);
  }
  engine::SaveResult Save() override {
    ++saves;
    return failSaves ? engine::SaveResult::Failure("disk full") : MemoryStore::Save();
  }
  std::map<std::string, int> stringWrites;
  int saves = 0;
  bool failSaves = false;
};

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::SetBackend(&store);
    // The game's two sets live for the whole process; this makes them reload
    // from the fresh store.
    PrefsChanged().Invoke();
    changes = SavableChanged::Subscribe([this](const SavableChanged& e) { changed.push_back(e.Savable.Get()); });
  }
  void TearDown() override {
    changes.Reset();
    static engine::MemoryStore parked;
    Prefs::SetBackend(&parked);
  }
  // Writes of the document under key since the last call.
  int TakeWrites(const std::string& key) {
    const int n = store.stringWrites[key];
    store.stringWrites[key] = 0;
    return n;
  }

  CountingStore store;
  std::vector<const Savable*> changed;
  Ondrel::Subscription changes;
};
