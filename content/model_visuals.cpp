/*
 * Picks a model's mesh, a named one first and one built from the description otherwise, and adds
 * it to the object with one material per slot colour.
 */
#include "content/model_visuals.hpp"

#include <map>

#include "content/model_meshes.hpp"
#include "engine/graphics/mesh_renderer.hpp"

namespace content {

LowPolyModel& AttachModel(engine::GameObject& object, ModelDescription model, ModelLook look) {
  std::shared_ptr<const engine::Mesh> mesh = model.meshName.empty() ? nullptr : NamedMesh(model.meshName);
  if (!mesh) mesh = BuildModelMesh(model);
  std::vector<engine::Material> materials;
  for (const engine::Color& c : model.slotColors) materials.emplace_back(look.shader, c);
  // The description is moved last, as the mesh and the materials are read from it first.
  auto& renderer = object.AddComponent<LowPolyModel>(std::move(model), std::move(mesh), std::move(materials));
  renderer.SetCastsBlobShadow(look.castsShadow);
  return renderer;
}

}  // namespace content
