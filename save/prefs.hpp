#pragma once
// The static facade over the persistent key-value store. It adds booleans
// (stored as the integers 1 and 0) and announces deletions with PrefsChanged.
// Setters neither flush nor publish; callers flush with Save() when they need
// the value on disk. The program sets the backend once at start-up; until
// then (and in a release build that forgot to) an in-memory store stands in.
//
// The game defers its saves (SetSavesDeferred): every Save() of a frame comes
// to one write at EndFrame(), handed to the store's writer, off the frame
// path; the outcomes are recorded as the writer reports them. SaveNow() is
// durable before it returns, deferred or not.
#include <cstdint>
#include <string>

#include "engine/kv_store.hpp"

class Prefs {
 public:
  // The store stays owned by the caller and must outlive its use here.
  static void SetBackend(engine::KeyValueStore* store);
  static engine::KeyValueStore& Backend();

  // Flushes the store, or, while saves are deferred, asks EndFrame() to; the
  // result is then the last outcome known. The game goes on when a flush
  // fails; the result says why.
  static engine::SaveResult Save();
  // Flushes the store and waits for it: every write made before is durable
  // when this returns successfully.
  static engine::SaveResult SaveNow();
  // Hands the write that Save() asked for to the store's writer at once,
  // without waiting for it.
  static void SaveSoon();
  static const engine::SaveResult& LastSaveResult();

  static void SetSavesDeferred(bool deferred);
  // Once per frame while saves are deferred: the asked-for write goes to
  // the writer, and finished writes are recorded.
  static void EndFrame();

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
