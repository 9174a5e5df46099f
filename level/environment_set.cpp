/*
 * Reads the dressing assets from JSON as names only; the template pointers beside them stay empty
 * here. ReadNames checks the lists for all of them, and when it fails FromJson returns null and
 * drops the half-filled asset.
 */
#include "level/environment_set.hpp"

namespace {
// Appends as it goes, so on failure out keeps the names before the bad entry.
bool ReadNames(const nlohmann::json& doc, const char* key, std::vector<std::string>& out, std::string& error) {
  auto list = doc.find(key);
  if (list == doc.end() || !list->is_array() || list->empty()) {
    error = std::string("\"") + key + "\" must be a non-empty list of names";
    return false;
  }
  for (const auto& name : *list) {
    if (!name.is_string() || name.get<std::string>().empty()) {
      error = std::string("every entry of \"") + key + "\" is a name";
      return false;
    }
    out.push_back(name.get<std::string>());
  }
  return true;
}
}  // namespace

std::unique_ptr<RoadSet> RoadSet::FromJson(const nlohmann::json& doc, std::string& error) {
  auto set = std::make_unique<RoadSet>();
  // The move is required: unlike a plain return of a local, a conditional expression would copy,
  // and a unique_ptr cannot be copied.
  return ReadNames(doc, "Roads", set->RoadNames, error) ? std::move(set) : nullptr;
}

std::unique_ptr<SegmentSet> SegmentSet::FromJson(const nlohmann::json& doc, std::string& error) {
  auto set = std::make_unique<SegmentSet>();
  return ReadNames(doc, "Segments", set->SegmentNames, error) ? std::move(set) : nullptr;
}

std::unique_ptr<EnvironmentSet> EnvironmentSet::FromJson(const nlohmann::json& doc, std::string& error) {
  auto set = std::make_unique<EnvironmentSet>();
  auto road = doc.find("RoadSet");
  if (road == doc.end() || !road->is_string()) {
    error = "an EnvironmentSet needs \"RoadSet\": the name of a road set";
    return nullptr;
  }
  set->RoadSetName = road->get<std::string>();
  if (!ReadNames(doc, "SegmentSets", set->SegmentSetNames, error)) return nullptr;
  return set;
}
