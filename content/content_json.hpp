#pragma once
// Reading the pieces that content files share: vectors, colours, models.
// Every reader reports what is wrong in error and returns false; it never
// throws.
#include <string>

#include <nlohmann/json.hpp>

#include "content/low_poly_model.hpp"
#include "engine/math.hpp"

namespace content {

bool ReadVec3(const nlohmann::json& j, engine::Vec3& out);
bool ReadColor(const nlohmann::json& j, engine::Color& out);
// How large a model may be: every part lies within ±maxExtent of the
// model's origin on each axis. A car is a few units long; a prop a few tens.
struct ModelLimits {
  float maxExtent = 40;
  static constexpr size_t kMaxParts = 256;
  static constexpr size_t kMaxColors = 16;
};
// {"Colors": ["#RRGGBB", ...], "Parts": [{"Shape": "Box", "Center": [x, y, z], "Size": [x, y, z], "Slot": 0}]}
bool ReadModel(const nlohmann::json& j, ModelDescription& out, std::string& error, const ModelLimits& limits = {});
// A number member, or the fallback when it is absent; false when present but not a number.
bool ReadFloat(const nlohmann::json& j, const char* key, float fallback, float& out);

}  // namespace content
