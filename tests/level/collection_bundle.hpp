#pragma once
// A scratch asset bundle with a car collection naming the given templates,
// which the test then hands to the collection as the content layer does.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "economy/car_collection.hpp"
#include "engine/resources.hpp"

class CollectionBundle {
 public:
  explicit CollectionBundle(const std::vector<Car*>& templates) {
    // The process id keeps test processes run side by side apart: heap
    // addresses repeat from one process to the next under the sanitizers.
    dir_ = std::filesystem::temp_directory_path() /
           ("road_bundle_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(dir_);
    std::string names;
    for (Car* t : templates) names += (names.empty() ? "\"" : ", \"") + t->gameObject().Name() + "\"";
    std::ofstream(dir_ / "collection.json") << "{\"type\": \"CarCollection\", \"Templates\": [" << names << "]}";
    engine::Resources::Unload();
    engine::Resources::SetRoot(dir_.string());
    collection = dynamic_cast<CarCollection*>(Collection::Instance());
    if (collection) collection->Templates = templates;
  }
  ~CollectionBundle() {
    engine::Resources::Unload();
    std::filesystem::remove_all(dir_);
  }
  CarCollection* collection = nullptr;

 private:
  std::filesystem::path dir_;
};
