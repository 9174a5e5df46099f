#pragma once
// The persistent key-value store the game keeps everything in: typed entries
// (string, 32-bit integer, float) under string keys. A typed read of a key
// that is absent or holds another type gives the default. Writes change the
// store's memory at once; Save() makes them durable (backends may write
// through earlier). A failed Save() keeps the written values in memory, so
// the caller can go on and the next Save() tries again.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace engine {

// What a flush did: success, or why it failed.
class SaveResult {
 public:
  static SaveResult Success() { return SaveResult(); }
  static SaveResult Failure(std::string why) { return SaveResult(std::move(why)); }
  bool Ok() const { return error_.empty(); }
  explicit operator bool() const { return Ok(); }
  // Empty on success; otherwise names the step and the cause.
  const std::string& Error() const { return error_; }

 private:
  SaveResult() = default;
  explicit SaveResult(std::string why) : error_(why.empty() ? "save failed" : std::move(why)) {}
  std::string error_;
};

using StoreValue = std::variant<int32_t, float, std::string>;
using StoreEntries = std::map<std::string, StoreValue, std::less<>>;

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual int32_t GetInt(const std::string& key, int32_t defaultValue) const = 0;
  virtual void SetInt(const std::string& key, int32_t value) = 0;
  virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Makes every write durable before it returns (a write that runs in the
  // background is waited for first).
  virtual SaveResult Save() = 0;
  // Starts making the writes durable and returns at once where the backend
  // writes from a thread of its own (the desktop's file store); elsewhere
  // this is Save(). Its outcome comes from TakeBackgroundResult().
  virtual void SaveInBackground() { background_ = Save(); }
  // The outcome of the newest background save finished since the last call.
  virtual std::optional<SaveResult> TakeBackgroundResult() { return std::exchange(background_, std::nullopt); }
  // Returns once the background saves started so far have finished; starts none.
  virtual void WaitForBackgroundSaves() {}

 private:
  std::optional<SaveResult> background_;
};

// Entries held in memory. Save() succeeds and keeps nothing; the durable
// backends build on it and add their own flush. Tracks whether anything
// changed since the last successful flush, so an unchanged store is not
// rewritten.
class MemoryStore : public KeyValueStore {
 public:
  MemoryStore() = default;
  explicit MemoryStore(StoreEntries entries) : entries_(std::move(entries)) {}

  bool HasKey(const std::string& key) const override;
  int32_t GetInt(const std::string& key, int32_t defaultValue) const override;
  void SetInt(const std::string& key, int32_t value) override;
  float GetFloat(const std::string& key, float defaultValue) const override;
  void SetFloat(const std::string& key, float value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue) const override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  SaveResult Save() override;

  const StoreEntries& Entries() const { return entries_; }
  // Changed since the last successful Save().
  bool IsDirty() const { return dirty_; }

 protected:
  void Replace(StoreEntries entries) { entries_ = std::move(entries); }
  void MarkDirty() { dirty_ = true; }
  void MarkClean() { dirty_ = false; }
  // Called after an entry was set or deleted (value absent for a deletion),
  // once per real change; a write-through backend writes it here.
  virtual void OnEntryChanged(const std::string& key, const StoreValue* value);
  // Called after DeleteAll removed at least one entry.
  virtual void OnCleared();

 private:
  void Set(const std::string& key, StoreValue value);
  StoreEntries entries_;
  bool dirty_ = false;
};

}  // namespace engine
