#include "content/content_json.hpp"

#include <cmath>

namespace content {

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

bool ReadModel(const nlohmann::json& j, ModelDescription& out, std::string& error) {
  if (!j.is_object()) {
    error = "a model is an object with \"Colors\" and \"Parts\"";
    return false;
  }
  out = {};
  for (const auto& c : j.value("Colors", nlohmann::json::array())) {
    engine::Color color;
    if (!ReadColor(c, color)) {
      error = "a model colour is a string \"#RRGGBB\"";
      return false;
    }
    out.slotColors.push_back(color);
  }
  out.meshName = j.value("Mesh", std::string());
  out.materialName = j.value("Material", std::string());
  auto parts = j.find("Parts");
  if (parts == j.end() || !parts->is_array() || parts->empty()) {
    error = "a model needs a non-empty list \"Parts\"";
    return false;
  }
  for (const auto& p : *parts) {
    ModelPart part;
    if (!p.is_object() || !p.contains("Shape") || !p["Shape"].is_string() || !ReadShape(p["Shape"].get<std::string>(), part.shape)) {
      error = "a part needs a \"Shape\": Box, Cylinder, Wedge, Cone, Disc or Sphere";
      return false;
    }
    if (!ReadVec3(p.value("Center", nlohmann::json::array({0, 0, 0})), part.center) ||
        !ReadVec3(p.value("Size", nlohmann::json::array({1, 1, 1})), part.size)) {
      error = "a part's \"Center\" and \"Size\" are [x, y, z] numbers";
      return false;
    }
    part.slot = p.value("Slot", 0);
    if (part.slot < 0 || part.slot >= static_cast<int>(out.slotColors.size())) {
      error = "a part's \"Slot\" must name one of the model's colours";
      return false;
    }
    out.parts.push_back(part);
  }
  return true;
}

}  // namespace content
