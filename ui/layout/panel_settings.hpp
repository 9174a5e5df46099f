#pragma once
// The authored animation settings of each panel, from the asset
// "ui/panels.json": a "default" entry and one entry per panel class name,
// each naming only what it changes, and a "reducedMotion" entry laid over
// both while motion is reduced. A missing or malformed file, entry or value
// keeps the panel defaults; durations must be finite and not negative.
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class Panel;

struct PanelSettings {
  float animationDuration = 0.25f;
  bool useFadeAnimation = true;
  bool useScaleAnimation = true;
  float scaleOvershoot = 1;

  void ApplyTo(Panel& panel) const;
};

class PanelSettingsTable {
 public:
  // False (table unchanged) when the text is no JSON object.
  bool Parse(std::string_view json);
  bool Load(const std::string& relativePath = "ui/panels.json");
  PanelSettings For(std::string_view panelName, bool reducedMotion = false) const;

 private:
  nlohmann::json document = nlohmann::json::object();  // read once, looked up per panel
};
