/*
 * Reads files below one root folder, parses JSON documents and owns the assets built from them.
 * Document parses a file once per path; LoadAll turns the result into a typed asset, Keep stores
 * its ownership in Owned, and Loaded remembers the plain pointer by path. The root and the three
 * stores are function-local statics, created on first use and shared by the whole program.
 */
#include "engine/resources.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/json_reader.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {
std::string& RootPath() {
  static std::string root = "assets";
  return root;
}
std::map<std::string, std::unique_ptr<nlohmann::json>>& Documents() {
  static std::map<std::string, std::unique_ptr<nlohmann::json>> docs;
  return docs;
}
std::vector<std::unique_ptr<Asset>>& Owned() {
  static std::vector<std::unique_ptr<Asset>> owned;
  return owned;
}
}  // namespace

// The caches go first because they are keyed by relative path: after a change of root the same key
// would still return the old folder's content.
void Resources::SetRoot(std::string root) {
  Unload();
  RootPath() = std::move(root);
}

const std::string& Resources::Root() { return RootPath(); }

bool Resources::ReadText(const std::string& relativePath, std::string& out) {
  std::ifstream in(fs::path(RootPath()) / relativePath, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return false;
  out = ss.str();
  return true;
}

// A folder that does not exist gives an empty list, and an error during the walk ends it with what
// was found so far. The sort is needed because directory iteration has no specified order.
std::vector<std::string> Resources::List(const std::string& folder, const std::string& extension) {
  std::vector<std::string> out;
  fs::path base = fs::path(RootPath()) / folder;
  std::error_code ec;
  if (!fs::is_directory(base, ec)) return out;
  for (fs::recursive_directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != extension) continue;
    // The iterator's paths start with the root as given, so the relative
    // path is lexical: resolving it against the disk would cost a readlink
    // per folder of the path for every file of the bundle at start-up.
    out.push_back(it->path().lexically_relative(RootPath()).generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// A missing or malformed file is cached as a null document, so it is not tried again until Unload.
// The returned pointer survives later insertions, since the map holds each document through its
// own unique_ptr.
const nlohmann::json* Resources::Document(const std::string& path) {
  auto& docs = Documents();
  auto it = docs.find(path);
  if (it != docs.end()) return it->second.get();
  ++loadCount_;
  std::string text;
  std::unique_ptr<nlohmann::json> doc;
  if (ReadText(path, text)) {
    nlohmann::json parsed;
    JsonReadResult<nlohmann::json> read = ReadJson(text, parsed);
    if (!read.ok)
      ReportBadAsset(path, read.error);
    else
      doc = std::make_unique<nlohmann::json>(std::move(parsed));
  }
  return (docs[path] = std::move(doc)).get();
}

std::map<std::string, Asset*>& Resources::Loaded() {
  static std::map<std::string, Asset*> loaded;
  return loaded;
}

// The stem drops folder and last extension: "levels/one.json" gets the name "one".
Asset* Resources::Keep(std::unique_ptr<Asset> asset, const std::string& path) {
  asset->path_ = path;
  asset->name_ = fs::path(path).stem().string();
  Owned().push_back(std::move(asset));
  return Owned().back().get();
}

void Resources::ReportBadAsset(const std::string& path, const std::string& error) {
  // Once per file: a broken asset is skipped, the game goes on without it.
  static std::set<std::string> reported;
  // The set outlives Unload, so loading the same bad file again after it prints nothing more.
  if (reported.insert(path).second)
    std::fprintf(stderr, "lanecode: skipping asset %s: %s\n", path.c_str(), error.c_str());
}

// Pointers handed out by LoadAll and Document end here; a caller that keeps results compares
// Generation to notice.
void Resources::Unload() {
  ++generation_;
  Loaded().clear();
  Documents().clear();
  Owned().clear();
}

}  // namespace engine
