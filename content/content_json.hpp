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
// {"Colors": ["#RRGGBB", ...], "Parts": [{"Shape": "Box", "Center": [x, y, z], "Size": [x, y, z], "Slot": 0}]}
bool ReadModel(const nlohmann::json& j, ModelDescription& out, std::string& error);
// A number member, or the fallback when it is absent; false when present but not a number.
bool ReadFloat(const nlohmann::json& j, const char* key, float fallback, float& out);

}  // namespace content
