#pragma once
// Turns the savables of one set into the JSON document stored under the
// set's key, and back. The document is an array with one object per savable:
//
//   [
//     {
//       "$type": "CurrencySavable, Lanecode",
//       "Value": 120
//     }
//   ]
//
// two blanks per level, "$type" first (class name, comma, blank, module),
// then the stored members, named by the naming rule; `[]` for an empty set.
//
// Reading: an entry whose type tag names no class of the game is dropped
// quietly and the rest loads. An entry with any other fault (no "$type"
// string, a value of the wrong kind or too large for its type) is left out
// alone, as is a pair of the wrong kind in a map, and the repair is
// reported; a text that is not a JSON array (or nests deeper than any
// document does) is rejected whole. Either way the stored text is kept under
// "<key>.unreadable" first, so the next write of the set does not destroy
// it, and is not written over before that copy is durable.
//
// This is the one place that uses exceptions (the JSON library's and the
// binder's); none leaves it.
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "save/document_writer.hpp"
#include "save/savable.hpp"
#include "save/savable_registry.hpp"

namespace SaveSystem::Internal {

class SavableSetSerializer {
 public:
  static constexpr std::string_view kUnreadableSuffix = ".unreadable";
  // Documents nest three levels (array, entry, map).
  static constexpr int kMaxDocumentDepth = 16;
  // The document's buffer starts with room for a full collection.
  static constexpr size_t kDocumentRoom = 16 << 10;

  // Raised by the binder when a type tag names no known class.
  class MissingTypeException final : public std::exception {
   public:
    const char* what() const noexcept override { return "unknown savable type"; }
  };

  // The naming rule for member names and, on writing, dictionary keys: a name
  // shorter than two characters is upper-cased whole, a longer one has its
  // first character upper-cased. Keys are read back as they stand.
  class PascalCaseNameContractResolver {
   public:
    static std::string ResolvePropertyName(std::string_view name);
  };

  // Resolves a type tag through the allow-list; raises MissingTypeException
  // when that fails in any way.
  class MissingTypeSerializationBinder {
   public:
    SavableFactory BindToType(std::string_view moduleName, std::string_view className) const;
  };

  // What the error hook sees of a failure while reading an entry.
  struct ErrorEventArgs {
    const std::exception& error;
    bool handled = false;
  };

  struct ReadResult {
    std::vector<std::unique_ptr<Savable>> savables;
    bool ok = true;
    std::string error;                 // why the document was rejected
    std::vector<std::string> repairs;  // the entries and pairs left out of a document that loaded
  };

  explicit SavableSetSerializer(std::string key);

  // Writes the document, stores it under the key and flushes the store. While
  // a damaged document's copy aside is not durable, the store is left as it
  // is and the write waits (HasPendingWrite) for the next try.
  void Serialize(const std::vector<std::unique_ptr<Savable>>& savables);
  bool HasPendingWrite() const { return pendingWrite; }
  // The savables of the document under the key; an absent key or empty text
  // gives none. A damaged document is kept aside first and the repair
  // reported (save_notices.hpp).
  std::vector<std::unique_ptr<Savable>> Deserialize();

  const std::string& Key() const { return key; }

  // The text level, without the store (documents made into reused buffers:
  // document_writer.hpp).
  static std::string Write(const std::vector<std::unique_ptr<Savable>>& savables);
  static ReadResult Read(std::string_view text);
  // Marks the error handled exactly when it is a MissingTypeException.
  static void HandleDeserializationError(ErrorEventArgs& args);

 private:
  struct Settings {
    MissingTypeSerializationBinder binder;
    PascalCaseNameContractResolver contractResolver;
  };
  static void TryInitializeSerializer();
  static const Settings& JsonSerializerSettings();
  // Stores text under the next free side key; returns that key.
  std::string KeepUnreadable(const std::string& text);
  void KeepNonDocument();

  static std::unique_ptr<const Settings> jsonSerializerSettings;
  std::string key;
  // The document is made into the same buffers at every write.
  DocumentWriter writer;
  std::string document;
  bool awaitingKeptCopy = false;  // a damaged document's copy aside has not been saved yet
  bool pendingWrite = false;      // the last Serialize left the stored document as it was
};

}  // namespace SaveSystem::Internal
