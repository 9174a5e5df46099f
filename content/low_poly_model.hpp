#pragma once
// A model made of a few coloured primitives, as the content describes it:
// the picture side of a car body, a marker, a barrier or a roadside prop.
// Each part uses one material slot; each slot has named colours
// ("_BaseColor"), the base colours of the renderer's materials.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <memory>

#include "cars/visual_hooks.hpp"
#include "engine/graphics/mesh_renderer.hpp"
#include "engine/math.hpp"

struct ModelPart {
  enum class Shape : uint8_t { Box, Cylinder, Wedge, Cone, Disc, Sphere };
  Shape shape = Shape::Box;
  engine::Vec3 center{};
  engine::Vec3 size{1, 1, 1};
  int slot = 0;
};

struct ModelDescription {
  std::vector<ModelPart> parts;
  std::vector<engine::Color> slotColors;  // "_BaseColor" of each material slot
  std::string meshName;                    // authored mesh, swappable by name
  std::string materialName;
};

// One component per model object: the mesh renderer that draws it, the
// paintable renderer and the mesh holder the game components talk to.
class LowPolyModel : public engine::Behaviour<LowPolyModel, engine::MeshRenderer>,
                     public PaintableRenderer,
                     public MeshBoundsSource {
 public:
  LowPolyModel() = default;
  LowPolyModel(ModelDescription description, std::shared_ptr<const engine::Mesh> mesh,
               std::vector<engine::Material> materials);

  const ModelDescription& Description() const { return description; }
  // Local bounds of all parts (empty at the origin without parts).
  engine::Bounds Bounds() const { return bounds; }
  engine::Bounds LocalMeshBounds() const override { return bounds; }

  int MaterialCount() const override { return static_cast<int>(engine::MeshRenderer::MaterialCount()); }
  engine::Color GetColor(int slot, std::string_view property) const override;
  void SetColor(int slot, std::string_view property, engine::Color color) override;
  void SetMeshName(std::string_view mesh) override;
  void SetMaterialName(std::string_view material) override;

 private:
  ModelDescription description;
  engine::Bounds bounds;
};
