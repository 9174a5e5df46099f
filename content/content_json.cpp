/*
 * Checks JSON values before converting them, so that a wrong type or a number that is not finite
 * gives false. ReadModel applies this to a whole model, colours before parts, because a part's
 * slot is tested against the number of colours, and puts the reason for a refusal in error.
 */
#include "content/content_json.hpp"

#include <cmath>

#include "engine/json_fields.hpp"

namespace content {

// All three numbers are checked before out is written, so a refused vector leaves it as it was.
bool ReadVec3(const nlohmann::json& j, engine::Vec3& out) {
  if (!j.is_array() || j.size() != 3) return false;
  for (const auto& v : j)
    if (!v.is_number() || !std::isfinite(v.get<float>())) return false;
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  return true;
}

bool ReadColor(const nlohmann::json& j, engine::Color& out) {
  return j.is_string() && engine::Color::FromHex(j.get<std::string>().c_str(), out);
}

bool ReadFloat(const nlohmann::json& j, const char* key, float fallback, float& out) {
  auto it = j.find(key);
  if (it == j.end()) {
    out = fallback;
    return true;
  }
  // A present but unusable value leaves out alone; the fallback is for an absent member only.
  if (!it->is_number() || !std::isfinite(it->get<float>())) return false;
  out = it->get<float>();
  return true;
}

namespace {
bool ReadShape(const std::string& name, ModelPart::Shape& out) {
  static const std::pair<const char*, ModelPart::Shape> kShapes[] = {
      {"Box", ModelPart::Shape::Box},   {"Cylinder", ModelPart::Shape::Cylinder}, {"Wedge", ModelPart::Shape::Wedge},
      {"Cone", ModelPart::Shape::Cone}, {"Disc", ModelPart::Shape::Disc}, {"Sphere", ModelPart::Shape::Sphere}};
  for (const auto& [text, shape] : kShapes)
    if (name == text) {
      out = shape;
      return true;
    }
  return false;
}
}  // namespace

bool ReadModel(const nlohmann::json& j, ModelDescription& out, std::string& error, const ModelLimits& limits) {
  if (!j.is_object()) {
    error = "a model is an object with \"Colors\" and \"Parts\"";
    return false;
  }
  // Clears what an earlier model left, as colours and parts are appended below. After a failure
  // out may be half filled.
  out = {};
  engine::JsonFields fields(j, error);
  std::vector<std::string> colors;
  fields.Strings("Colors", ModelLimits::kMaxColors, colors)
      .String("Mesh", "", out.meshName)
      .String("Material", "", out.materialName);
  if (!fields.Ok()) return false;
  for (const std::string& c : colors) {
    engine::Color color;
    if (!engine::Color::FromHex(c.c_str(), color)) {
      error = "a model colour is a string \"#RRGGBB\", not \"" + c + "\"";
      return false;
    }
    out.slotColors.push_back(color);
  }
  auto parts = j.find("Parts");
  if (parts == j.end() || !parts->is_array() || parts->empty() || parts->size() > ModelLimits::kMaxParts) {
    error = "a model needs a list \"Parts\" of 1 to " + std::to_string(ModelLimits::kMaxParts) + " parts";
    return false;
  }
  // Has to precede the parts, whose highest allowed "Slot" is the colour count less one: with no
  // colours that would be -1.
  if (out.slotColors.empty()) {
    error = "a model needs at least one colour in \"Colors\"";
    return false;
  }
  const float extent = limits.maxExtent;
  for (const auto& p : *parts) {
    ModelPart part;
    // Each test guards the next: on a const document, [] may only name a member that exists.
    if (!p.is_object() || !p.contains("Shape") || !p["Shape"].is_string() || !ReadShape(p["Shape"].get<std::string>(), part.shape)) {
      error = "a part needs a \"Shape\": Box, Cylinder, Wedge, Cone, Disc or Sphere";
      return false;
    }
    engine::JsonFields partFields(p, error);
    partFields.Vec3("Center", {0, 0, 0}, -extent, extent, part.center)
        .Vec3("Size", {1, 1, 1}, 0, 2 * extent, part.size)
        .Int("Slot", 0, 0, static_cast<int>(out.slotColors.size()) - 1, part.slot);
    if (!partFields.Ok()) {
      error = "a part's " + error;
      return false;
    }
    // The ranges above bound centre and size separately, this bounds them together. With an extent
    // of 4, a centre of 3 and a size of 2 reach exactly 4 and pass; a size of 2.5 reaches 4.25 and
    // is refused.
    for (int axis = 0; axis < 3; ++axis) {
      const float c = axis == 0 ? part.center.x : axis == 1 ? part.center.y : part.center.z;
      const float h = (axis == 0 ? part.size.x : axis == 1 ? part.size.y : part.size.z) * 0.5f;
      if (std::fabs(c) + h > extent) {
        error = "a part reaches beyond " + std::to_string(static_cast<int>(extent)) +
                " units from the model's origin (\"Center\" and \"Size\")";
        return false;
      }
    }
    out.parts.push_back(part);
  }
  return true;
}

}  // namespace content
