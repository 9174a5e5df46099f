#pragma once
// Meshes for the content's low-poly models: one sub-mesh per material
// slot, flat shaded, built once per description and shared by every
// instance. Named meshes (the indicator's arrow and star) are built once too.
#include <memory>
#include <string_view>

#include "content/low_poly_model.hpp"
#include "engine/graphics/mesh.hpp"

namespace content {

std::shared_ptr<const engine::Mesh> BuildModelMesh(const ModelDescription& model);
// A mesh the content knows by name, or null.
std::shared_ptr<const engine::Mesh> NamedMesh(std::string_view name);
// The base colour of a material the content knows by name; false when unknown.
bool NamedMaterialColor(std::string_view name, engine::Color& out);

}  // namespace content
