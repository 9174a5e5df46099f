/*
 * Keeps a material's colours in a short list that is searched by name. The constructor puts the
 * two shader colours in first, because BaseColor and EmissionColor read positions 0 and 1
 * directly. Later names are appended and no entry is removed, so an index from PropertyIndex stays
 * good for ColorAt and SetColorAt as the list grows.
 */
#include "engine/graphics/material.hpp"

#include <cassert>

namespace engine {

Material::Material(ShaderKind kind, Color baseColor) : kind_(kind) {
  properties_.push_back({std::string(kBaseColor), baseColor});
  properties_.push_back({std::string(kEmissionColor), {0, 0, 0, 1}});
}

const Material::Property* Material::Find(std::string_view name) const {
  for (const Property& p : properties_)
    if (p.name == name) return &p;
  return nullptr;
}

Color Material::GetColor(std::string_view name, Color fallback) const {
  const Property* p = Find(name);
  return p ? p->color : fallback;
}

int Material::PropertyIndex(std::string_view name) {
  for (size_t i = 0; i < properties_.size(); ++i)
    if (properties_[i].name == name) return static_cast<int>(i);
  // Appending may move the entries in memory, so a pointer from Find must not be kept across this
  // call; indices survive it.
  properties_.push_back({std::string(name), {0, 0, 0, 0}});
  return static_cast<int>(properties_.size() - 1);
}

Color Material::ColorAt(int index) const {
  assert(index >= 0 && static_cast<size_t>(index) < properties_.size() && "Material::ColorAt: no such property");
  return properties_[static_cast<size_t>(index)].color;
}

void Material::SetColorAt(int index, Color color) {
  assert(index >= 0 && static_cast<size_t>(index) < properties_.size() && "Material::SetColorAt: no such property");
  properties_[static_cast<size_t>(index)].color = color;
}

void Material::SetColor(std::string_view name, Color color) {
  properties_[static_cast<size_t>(PropertyIndex(name))].color = color;
}

}  // namespace engine
