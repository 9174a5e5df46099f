#pragma once
// Draws a mesh at its object's transform: one material per sub-mesh slot
// (a slot without a material is not drawn). Meshes are shared between
// renderers; materials belong to the renderer, so painting one car leaves
// the others alone (instances copy the materials of their template).
#include <memory>
#include <vector>

#include "engine/component.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/mesh.hpp"

namespace engine {

class MeshRenderer : public Behaviour<MeshRenderer> {
 public:
  static constexpr bool kReusable = true;
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> mesh, std::vector<Material> materials)
      : mesh_(std::move(mesh)), materials_(std::move(materials)) {}

  const Mesh* GetMesh() const { return mesh_.get(); }
  const std::shared_ptr<const Mesh>& SharedMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

  size_t MaterialCount() const { return materials_.size(); }
  // slot < MaterialCount().
  Material& GetMaterial(size_t slot);
  const Material& GetMaterial(size_t slot) const;
  void SetMaterials(std::vector<Material> materials) { materials_ = std::move(materials); }

  // Hidden renderers are skipped without being disabled (their object keeps updating).
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  // A soft dark ellipse under the mesh's bounds on the ground (y = 0).
  bool CastsBlobShadow() const { return castsBlobShadow_; }
  void SetCastsBlobShadow(bool casts) { castsBlobShadow_ = casts; }

 private:
  std::shared_ptr<const Mesh> mesh_;
  std::vector<Material> materials_;
  bool visible_ = true;
  bool castsBlobShadow_ = false;
};

}  // namespace engine
