#pragma once
// A model made of a few coloured primitives, as the content describes it:
// the picture side of a car body, a marker, a barrier or a roadside prop.
// Each part uses one material slot; each slot has named colours
// ("_BaseColor"). It is the paintable renderer the game components talk to;
// colours and mesh changes go on to the MeshRenderer on the same object,
// which draws it (content::AttachModel adds both).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "cars/visual_hooks.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

namespace engine {
class MeshRenderer;
}

struct ModelPart {
  enum class Shape : uint8_t { Box, Cylinder, Wedge, Cone, Disc };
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

class LowPolyModel : public engine::Behaviour<LowPolyModel, PaintableRenderer> {
 public:
  LowPolyModel() = default;
  explicit LowPolyModel(ModelDescription description);

  const ModelDescription& Description() const { return description; }
  // Local bounds of all parts (empty at the origin without parts).
  engine::Bounds Bounds() const { return bounds; }

  int MaterialCount() const override { return static_cast<int>(description.slotColors.size()); }
  engine::Color GetColor(int slot, std::string_view property) const override;
  void SetColor(int slot, std::string_view property, engine::Color color) override;
  void SetMeshName(std::string_view mesh) override;
  void SetMaterialName(std::string_view material) override;

 protected:
  void Awake() override;

 private:
  engine::Handle<engine::MeshRenderer> renderer;
  ModelDescription description;
  engine::Bounds bounds;
  std::map<std::string, engine::Color, std::less<>> otherColors;  // slot:name for properties other than _BaseColor
};

// The mesh holder of a model, on the same object: its bounds.
class ModelBounds : public engine::Behaviour<ModelBounds, MeshBoundsSource> {
 public:
  engine::Bounds LocalMeshBounds() const override;
};
