#include "content/low_poly_model.hpp"

#include <cmath>
#include <string>

#include "engine/game_object.hpp"

LowPolyModel::LowPolyModel(ModelDescription desc) : description(std::move(desc)) {
  bool first = true;
  for (const ModelPart& p : description.parts) {
    const engine::Vec3 half = p.size * 0.5f;
    engine::Bounds partBounds{p.center, {std::abs(half.x), std::abs(half.y), std::abs(half.z)}};
    if (first) {
      bounds = partBounds;
      first = false;
    } else {
      bounds.Encapsulate(partBounds.Min());
      bounds.Encapsulate(partBounds.Max());
    }
  }
}

namespace {
std::string Key(int slot, std::string_view property) { return std::to_string(slot) + ":" + std::string(property); }
}  // namespace

engine::Color LowPolyModel::GetColor(int slot, std::string_view property) const {
  if (slot < 0 || slot >= MaterialCount()) return {1, 1, 1, 1};
  if (property == "_BaseColor") return description.slotColors[static_cast<size_t>(slot)];
  auto it = otherColors.find(Key(slot, property));
  return it == otherColors.end() ? engine::Color{0, 0, 0, 1} : it->second;
}

void LowPolyModel::SetColor(int slot, std::string_view property, engine::Color color) {
  if (slot < 0 || slot >= MaterialCount()) return;
  if (property == "_BaseColor")
    description.slotColors[static_cast<size_t>(slot)] = color;
  else
    otherColors[Key(slot, property)] = color;
}

// Mesh space: the bounds of the parts as authored, like a mesh's own bounds.
engine::Bounds ModelBounds::LocalMeshBounds() const {
  const LowPolyModel* model = GetComponent<LowPolyModel>();
  return model ? model->Bounds() : engine::Bounds{};
}
