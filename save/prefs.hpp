#pragma once
// The static facade over the persistent key-value store. It adds booleans
// (stored as the integers 1 and 0) and announces deletions with PrefsChanged.
// Setters neither flush nor publish; callers flush with Save() when they need
// the value on disk. The program sets the backend once at start-up; until
// then (and in a release build that forgot to) an in-memory store stands in.
#include <cstdint>
#include <string>

#include "engine/kv_store.hpp"

class Prefs {
 public:
  // The store stays owned by the caller and must outlive its use here.
  static void SetBackend(engine::KeyValueStore* store);
  static engine::KeyValueStore& Backend();

  // Flushes the store. The game goes on when this fails; the result says why.
  static engine::SaveResult Save();
  static const engine::SaveResult& LastSaveResult();

  static bool HasKey(const std::string& key);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetFloat(const std::string& key, float value);
  static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
  static void SetInt(const std::string& key, int32_t value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  // True exactly when the stored integer is 1.
  static bool GetBool(const std::string& key, bool defaultValue = false);
  static void SetBool(const std::string& key, bool value);

  // Both publish PrefsChanged, after which the savable sets reload.
  static void Delete(const std::string& key);
  static void DeleteAll();
};
