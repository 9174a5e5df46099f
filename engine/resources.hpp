#pragma once
// Resources: the read-only asset bundle (assets/ in the repository, staged
// by the build with the fonts). Configuration assets are JSON files whose
// top-level "type" names their class; LoadAll<T> finds every asset of one
// type under a folder ("" searches the whole bundle). Loaded assets are
// cached and live until Unload.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/handle.hpp"

namespace engine {

// Base of configuration assets. T must provide
//   static constexpr const char* kTypeName;
//   static std::unique_ptr<T> FromJson(const nlohmann::json& doc, std::string& error);
class Asset : public Tracked {
 public:
  const std::string& Path() const { return path_; }
  std::string_view DisplayName() const override { return name_; }
  const std::string& Name() const { return name_; }

 private:
  friend class Resources;
  std::string path_;
  std::string name_;  // file name without folder and extension
};

class Resources {
 public:
  static void SetRoot(std::string root);
  static const std::string& Root();
  // Reads a file of the bundle; false when it is missing or unreadable.
  static bool ReadText(const std::string& relativePath, std::string& out);
  // Paths relative to the root of every file under the folder with the
  // extension (".json", ".tsv"), searched recursively, sorted by path.
  static std::vector<std::string> List(const std::string& folder, const std::string& extension);

  template <class T>
  static std::vector<T*> LoadAll(const std::string& folder = "") {
    ++searchCount_;
    std::vector<T*> out;
    for (const std::string& path : List(folder, ".json")) {
      const nlohmann::json* doc = Document(path);
      if (!doc || !doc->is_object()) continue;
      auto type = doc->find("type");
      if (type == doc->end() || !type->is_string() || type->get<std::string>() != T::kTypeName) continue;
      Asset*& cached = Loaded()[path];
      if (!cached) {
        std::string error;
        std::unique_ptr<T> asset = T::FromJson(*doc, error);
        if (!asset) {
          ReportBadAsset(path, error);
          continue;
        }
        cached = Keep(std::move(asset), path);
      }
      if (T* t = dynamic_cast<T*>(cached)) out.push_back(t);
    }
    return out;
  }
  // Counts the documents read from the bundle (tests).
  static int LoadCount() { return loadCount_; }
  // Counts the searches of the bundle for typed assets (tests).
  static int SearchCount() { return searchCount_; }
  // Changes whenever what was loaded is forgotten (Unload, SetRoot): a
  // result found in the bundle holds as long as this stays the same.
  static int Generation() { return generation_; }
  static void Unload();

 private:
  static const nlohmann::json* Document(const std::string& path);
  static std::map<std::string, Asset*>& Loaded();
  static Asset* Keep(std::unique_ptr<Asset> asset, const std::string& path);
  static void ReportBadAsset(const std::string& path, const std::string& error);
  static inline int loadCount_ = 0;
  static inline int searchCount_ = 0;
  static inline int generation_ = 0;
};

}  // namespace engine
