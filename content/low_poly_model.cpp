/*
 * Holds a model's description beside the mesh and materials its base class draws, and lets callers
 * swap the mesh or recolour slots. The local bounds are computed once, in the constructor, from
 * the parts and not from the mesh, so a later mesh swap leaves them as they were.
 */
#include "content/low_poly_model.hpp"

#include <cmath>
#include <string>

#include "content/model_meshes.hpp"
#include "engine/game_object.hpp"

LowPolyModel::LowPolyModel(ModelDescription desc, std::shared_ptr<const engine::Mesh> mesh,
                           std::vector<engine::Material> materials)
    : Behaviour(std::move(mesh), std::move(materials)), description(std::move(desc)) {
  bool first = true;
  for (const ModelPart& p : description.parts) {
    const engine::Vec3 half = p.size * 0.5f;
    // A negative size would give negative extents, hence the absolute values.
    engine::Bounds partBounds{p.center, {std::abs(half.x), std::abs(half.y), std::abs(half.z)}};
    if (first) {
      // The first part replaces the default box, which would otherwise pull in the origin: one
      // part at z 5 with depth 2 spans 4 to 6, not 0 to 6.
      bounds = partBounds;
      first = false;
    } else {
      bounds.Encapsulate(partBounds.Min());
      bounds.Encapsulate(partBounds.Max());
    }
  }
}

void LowPolyModel::SetMeshName(std::string_view mesh) {
  description.meshName = mesh;
  // An unknown name is still recorded, but the current mesh stays.
  if (auto named = content::NamedMesh(mesh)) SetMesh(std::move(named));
}

void LowPolyModel::SetMaterialName(std::string_view material) {
  description.materialName = material;
  engine::Color color;
  // Only slot 0 is recoloured.
  if (content::NamedMaterialColor(material, color)) SetColor(0, "_BaseColor", color);
}

engine::Color LowPolyModel::GetColor(int slot, std::string_view property) const {
  if (slot < 0 || slot >= MaterialCount()) return {1, 1, 1, 1};
  return GetMaterial(static_cast<size_t>(slot)).GetColor(property, {0, 0, 0, 1});
}

void LowPolyModel::SetColor(int slot, std::string_view property, engine::Color color) {
  // Rejecting negatives before the cast matters, as -1 would become a huge index.
  if (slot < 0 || slot >= MaterialCount()) return;
  GetMaterial(static_cast<size_t>(slot)).SetColor(property, color);
}
