/*
 * Reads JSON text over the settings an object already holds: Load fetches the text and hands it to
 * Parse, which takes each group through Group and its fields through the small readers. These
 * append to one shared string of problems instead of stopping, so a bad field does not keep the
 * later ones from being read. As Parse starts from the current values, a second call on the same
 * object layers its fields over the first.
 */
#include "content/scene_settings.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "content/content_json.hpp"
#include "engine/json_reader.hpp"
#include "engine/resources.hpp"

namespace content {

namespace {
void ReadVec3Field(const nlohmann::json& group, const char* name, const std::string& path, engine::Vec3& out,
                   std::string& problems) {
  auto it = group.find(name);
  if (it == group.end()) return;
  if (!ReadVec3(*it, out)) problems += path + "." + name + ": not an array of three numbers\n";
}

void ReadNumberField(const nlohmann::json& group, const char* name, const std::string& path, float low, float high,
                     float& out, std::string& problems) {
  auto it = group.find(name);
  if (it == group.end()) return;
  // The type is tested first because get<double>() throws on a string or an array. Both limits are
  // allowed: a fieldOfView of 5 or 150 passes, 4.9 is reported and leaves out as it was.
  if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < low || it->get<double>() > high) {
    problems +=
        path + "." + name + ": not a number between " + std::to_string(low) + " and " + std::to_string(high) + "\n";
    return;
  }
  out = it->get<float>();
}

void ReadColorField(const nlohmann::json& group, const char* name, const std::string& path, engine::Color& out,
                    std::string& problems) {
  auto it = group.find(name);
  if (it == group.end()) return;
  if (!ReadColor(*it, out)) problems += path + "." + name + ": not a colour (\"#RRGGBB\" or \"#RRGGBBAA\")\n";
}

// The result refers into doc or to the static empty object, so doc must outlive its use. A missing
// group is silent, one of the wrong type is reported; in both cases the field readers find nothing
// and keep their values.
const nlohmann::json& Group(const nlohmann::json& doc, const char* name, std::string& problems) {
  static const nlohmann::json kEmpty = nlohmann::json::object();
  auto it = doc.find(name);
  if (it == doc.end()) return kEmpty;
  if (!it->is_object()) {
    problems += std::string(name) + ": not an object\n";
    return kEmpty;
  }
  return *it;
}
}  // namespace

engine::Quat SceneSettings::CameraRotation() const {
  const engine::Vec3 view = cameraTarget - cameraPosition;
  // With the default camera at (0, 11, 18) and target (0, 0, -2), view is (0, -11, -20), and
  // atan2(11, 20) gives a pitch of about 28.8 degrees.
  const float pitch = std::atan2(-view.y, std::abs(view.z)) * 57.2957795f;  // downwards is a positive turn about x
  return engine::Quat::Euler(pitch, 180, 0);
}

std::string SceneSettings::Load(const std::string& relativePath) {
  std::string text;
  if (!engine::Resources::ReadText(relativePath, text)) return relativePath + ": cannot be read\n";
  return Parse(text);
}

std::string SceneSettings::Parse(const std::string& json) {
  nlohmann::json doc;
  engine::ReadJson(json, doc);  // a text that is no JSON (or nests too deep) reads as null
  // Leaves before any field is written, so the settings stay as they were.
  if (!doc.is_object()) return "scene settings: not a JSON object\n";
  std::string problems;
  const nlohmann::json& camera = Group(doc, "camera", problems);
  ReadVec3Field(camera, "position", "camera", cameraPosition, problems);
  ReadVec3Field(camera, "target", "camera", cameraTarget, problems);
  ReadNumberField(camera, "fieldOfView", "camera", 5, 150, cameraFieldOfView, problems);
  // Checked once both are read, as a file may give just one: a position of [0, 0, -2] alone lands
  // on the default target. Such a pair has no view direction, so both return to their defaults,
  // not to the values held before the call.
  if ((cameraTarget - cameraPosition).Length() < 1e-3f) {
    problems += "camera.target: must differ from camera.position\n";
    cameraPosition = SceneSettings{}.cameraPosition;
    cameraTarget = SceneSettings{}.cameraTarget;
  }
  const nlohmann::json& fog = Group(doc, "fog", problems);
  ReadNumberField(fog, "start", "fog", 0, 10000, fogStart, problems);
  ReadNumberField(fog, "end", "fog", 0, 10000, fogEnd, problems);
  ReadColorField(fog, "color", "fog", fogColor, problems);
  const nlohmann::json& sky = Group(doc, "sky", problems);
  ReadColorField(sky, "top", "sky", skyTop, problems);
  ReadColorField(sky, "horizon", "sky", skyHorizon, problems);
  const nlohmann::json& light = Group(doc, "light", problems);
  ReadColorField(light, "color", "light", lightColor, problems);
  ReadNumberField(light, "intensity", "light", 0, 8, lightIntensity, problems);
  // Read into a copy so that a zero vector does not replace the direction in use; when the field
  // is absent the copy just holds the current direction.
  engine::Vec3 direction = lightDirection;
  ReadVec3Field(light, "direction", "light", direction, problems);
  if (direction.Length() > 1e-3f)
    lightDirection = direction;
  else
    problems += "light.direction: must not be zero\n";
  ReadColorField(light, "skyAmbient", "light", skyAmbient, problems);
  ReadColorField(light, "groundAmbient", "light", groundAmbient, problems);
  const nlohmann::json& roadGroup = Group(doc, "road", problems);
  ReadColorField(roadGroup, "asphalt", "road", road.asphalt, problems);
  ReadColorField(roadGroup, "lines", "road", road.lines, problems);
  ReadColorField(roadGroup, "edges", "road", road.edges, problems);
  ReadColorField(roadGroup, "shoulder", "road", road.shoulder, problems);
  ReadColorField(roadGroup, "grass", "road", road.grass, problems);
  ReadColorField(roadGroup, "grassAlt", "road", road.grassAlt, problems);
  ReadNumberField(roadGroup, "shoulderWidth", "road", 0, 10, road.shoulderWidth, problems);
  ReadNumberField(roadGroup, "grassBand", "road", 0.5f, 100, road.grassBand, problems);
  const nlohmann::json& effects = Group(doc, "cameraEffects", problems);
  ReadNumberField(effects, "shakeStrength", "cameraEffects", 0, 10, shakeStrength, problems);
  ReadNumberField(effects, "blinkStrength", "cameraEffects", 0, 1, blinkStrength, problems);
  const nlohmann::json& reduced = Group(doc, "reducedMotion", problems);
  // Capped at 1, so these scales can only lower an effect, while shakeStrength above may go up to
  // 10.
  ReadNumberField(reduced, "shakeStrength", "reducedMotion", 0, 1, reducedShakeStrength, problems);
  ReadNumberField(reduced, "blinkStrength", "reducedMotion", 0, 1, reducedBlinkStrength, problems);
  return problems;
}

}  // namespace content
