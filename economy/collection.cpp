/*
 * Builds collections that hold template names only; Templates is still empty when they are
 * returned.
 */
#include "economy/collection.hpp"

#include "economy/car_collection.hpp"

std::unique_ptr<Collection> Collection::FromJson(const nlohmann::json& doc, std::string& error) {
  auto templates = doc.find("Templates");
  if (templates == doc.end() || !templates->is_array()) {
    error = "a CarCollection needs \"Templates\": a list of car template names";
    return nullptr;
  }
  // Collection is abstract, so the concrete CarCollection is created and returned through the base
  // pointer.
  auto collection = std::make_unique<CarCollection>();
  // An empty list is accepted and gives a collection without names.
  for (const auto& name : *templates) {
    if (!name.is_string() || name.get<std::string>().empty()) {
      error = "every entry of \"Templates\" is a car template name";
      // One bad entry rejects the whole list, and the partly filled collection is freed.
      return nullptr;
    }
    collection->templateNames.push_back(name.get<std::string>());
  }
  return collection;
}

std::unique_ptr<Collection> Collection::WithTemplateNames(std::vector<std::string> names) {
  auto collection = std::make_unique<CarCollection>();
  collection->templateNames = std::move(names);
  return collection;
}
