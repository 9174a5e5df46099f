#pragma once
// The ordered list of every collectible of the game: one configuration
// asset in the bundle. The asset names its templates; the content layer,
// which builds the templates, hands them over with SetTemplates.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "core/singletons.hpp"
#include "economy/collectible.hpp"
#include "engine/game_object.hpp"

class Collection : public AssetSingleton<Collection> {
 public:
  static constexpr const char* kTypeName = "CarCollection";
  static std::unique_ptr<Collection> FromJson(const nlohmann::json& doc, std::string& error);
  // A collection of these template names, for content that has no asset.
  static std::unique_ptr<Collection> WithTemplateNames(std::vector<std::string> names);

  // A new list, in display order, of each template's Collectible.
  virtual std::vector<Collectible*> Collectibles() const = 0;
  // The template names as authored, in display order.
  const std::vector<std::string>& TemplateNames() const { return templateNames; }

 protected:
  std::vector<std::string> templateNames;
};

// A collection of templates that carry a component T next to their Collectible.
template <class T>
class TypedCollection : public Collection {
 public:
  // Templates live outside any scene, owned by whoever built them, and must
  // outlive the collection's readers.
  std::vector<T*> Templates;

  std::vector<Collectible*> Collectibles() const override {
    std::vector<Collectible*> out;
    out.reserve(Templates.size());
    for (T* t : Templates)
      if (t) out.push_back(t->gameObject().template GetComponent<Collectible>());
    return out;
  }
};
