#include "content/low_poly_model.hpp"

#include <cmath>
#include <string>

#include "content/model_meshes.hpp"
#include "engine/game_object.hpp"
#include "engine/graphics/mesh_renderer.hpp"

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

void LowPolyModel::Awake() { renderer = GetComponent<engine::MeshRenderer>(); }

void LowPolyModel::SetMeshName(std::string_view mesh) {
  description.meshName = mesh;
  if (engine::MeshRenderer* r = renderer.Get())
    if (auto named = content::NamedMesh(mesh)) r->SetMesh(std::move(named));
}

void LowPolyModel::SetMaterialName(std::string_view material) {
  description.materialName = material;
  engine::Color color;
  if (content::NamedMaterialColor(material, color)) SetColor(0, "_BaseColor", color);
}

engine::Color LowPolyModel::GetColor(int slot, std::string_view property) const {
  if (slot < 0 || slot >= MaterialCount()) return {1, 1, 1, 1};
  if (const engine::MeshRenderer* r = renderer.Get(); r && static_cast<size_t>(slot) < r->MaterialCount())
    return r->GetMaterial(static_cast<size_t>(slot)).GetColor(property, {0, 0, 0, 1});
  if (property == "_BaseColor") return description.slotColors[static_cast<size_t>(slot)];
  auto it = otherColors.find(Key(slot, property));
  return it == otherColors.end() ? engine::Color{0, 0, 0, 1} : it->second;
}

void LowPolyModel::SetColor(int slot, std::string_view property, engine::Color color) {
  if (slot < 0 || slot >= MaterialCount()) return;
  if (engine::MeshRenderer* r = renderer.Get(); r && static_cast<size_t>(slot) < r->MaterialCount())
    r->GetMaterial(static_cast<size_t>(slot)).SetColor(property, color);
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
