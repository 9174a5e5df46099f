/*
 * Turns a JSON document into the animation settings of a panel. Parse keeps the document whole,
 * For lays its entries over the built-in defaults anew at each call, and ApplyTo hands the result
 * to the panel.
 */
#include "ui/layout/panel_settings.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/json_reader.hpp"
#include "engine/resources.hpp"
#include "ui/panels/panel.hpp"

namespace {
void Overlay(const nlohmann::json& entry, PanelSettings& s) {
  if (!entry.is_object()) return;
  if (auto it = entry.find("animationDuration"); it != entry.end() && it->is_number()) {
    const double d = it->get<double>();
    // Zero is accepted and 60 is not; a value out of range leaves what the earlier layers set.
    if (std::isfinite(d) && d >= 0 && d < 60) s.animationDuration = static_cast<float>(d);
  }
  if (auto it = entry.find("useFadeAnimation"); it != entry.end() && it->is_boolean()) s.useFadeAnimation = *it;
  if (auto it = entry.find("useScaleAnimation"); it != entry.end() && it->is_boolean()) s.useScaleAnimation = *it;
  if (auto it = entry.find("scaleOvershoot"); it != entry.end() && it->is_number()) {
    const double o = it->get<double>();
    if (std::isfinite(o) && o >= 0 && o < 10) s.scaleOvershoot = static_cast<float>(o);
  }
}
}  // namespace

void PanelSettings::ApplyTo(Panel& panel) const {
  panel.SetAnimationDuration(animationDuration);
  panel.SetUseFadeAnimation(useFadeAnimation);
  panel.SetUseScaleAnimation(useScaleAnimation);
  panel.SetScaleOvershoot(scaleOvershoot);
}

bool PanelSettingsTable::Parse(std::string_view json) {
  nlohmann::json doc;
  engine::ReadJson(json, doc);  // a text that is no JSON (or nests too deep) reads as null
  // Parsing goes into a local first, so a bad text leaves the current document in place.
  if (!doc.is_object()) return false;
  document = std::move(doc);
  return true;
}

bool PanelSettingsTable::Load(const std::string& relativePath) {
  std::string text;
  return engine::Resources::ReadText(relativePath, text) && Parse(text);
}

// Later layers win field by field: with a duration of 0.4 in "default" and 0.2 in the panel's
// entry the result is 0.2, unless motion is reduced and "reducedMotion" names its own.
PanelSettings PanelSettingsTable::For(std::string_view panelName, bool reducedMotion) const {
  const nlohmann::json& doc = document;
  PanelSettings settings;
  if (auto it = doc.find("default"); it != doc.end()) Overlay(*it, settings);
  if (auto it = doc.find(std::string(panelName)); it != doc.end()) Overlay(*it, settings);
  if (auto it = doc.find("reducedMotion"); reducedMotion && it != doc.end()) Overlay(*it, settings);
  return settings;
}
