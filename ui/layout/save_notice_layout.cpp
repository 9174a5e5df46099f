#include "ui/layout/save_notice_layout.hpp"

#include <cmath>
#include <cstdio>

#include "engine/json_reader.hpp"
#include "engine/resources.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "localization/text_keys.hpp"
#include "ui/fitting/aspect_ratio_scaler.hpp"
#include "ui/fitting/safe_area.hpp"
#include "ui/layout/panel_settings.hpp"
#include "ui/layout/ui_factory.hpp"
#include "ui/layout/ui_style.hpp"
#include "ui/screens/save_failed_notice.hpp"

namespace {

bool InRange(const nlohmann::json& v, double low, double high) {
  return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= low && v.get<double>() <= high;
}

// Reads doc[field] as count numbers from low to high into out; a bad value
// is reported and leaves out as it was.
bool ReadNumbers(const nlohmann::json& doc, const char* field, size_t count, double low, double high, float* out,
                 std::string& problems) {
  auto it = doc.find(field);
  if (it == doc.end()) return false;
  bool ok = count == 1 ? InRange(*it, low, high) : it->is_array() && it->size() == count;
  for (size_t i = 0; ok && count > 1 && i < count; ++i) ok = InRange((*it)[i], low, high);
  if (!ok) {
    char range[64];
    std::snprintf(range, sizeof range, "%g to %g", low, high);
    problems += std::string(SaveNoticeSettings::AssetPath) + ": \"" + field + "\" is not " +
                (count == 1 ? "a number" : std::to_string(count) + " numbers") + " from " + range + "\n";
    return false;
  }
  for (size_t i = 0; i < count; ++i) out[i] = count == 1 ? it->get<float>() : (*it)[i].get<float>();
  return true;
}

}  // namespace

std::string SaveNoticeSettings::Parse(const std::string& json) {
  nlohmann::json doc;
  engine::JsonReadResult<nlohmann::json> read = engine::ReadJson(json, doc);
  if (!read.ok || !doc.is_object()) return std::string(AssetPath) + ": not a JSON object\n";
  std::string problems;
  float v = 0;
  ReadNumbers(doc, "anchor", 2, 0, 1, &anchor.x, problems);
  ReadNumbers(doc, "position", 2, -4000, 4000, &position.x, problems);
  ReadNumbers(doc, "size", 2, 1, 4000, &size.x, problems);
  ReadNumbers(doc, "showSeconds", 1, 0.5, 60, &showSeconds, problems);
  if (ReadNumbers(doc, "sortOrder", 1, -1000, 1000, &v, problems)) sortOrder = static_cast<int>(v);
  return problems;
}

std::string SaveNoticeSettings::Load(const std::string& relativePath) {
  std::string text;
  if (!engine::Resources::ReadText(relativePath, text)) return relativePath + ": cannot be read\n";
  return Parse(text);
}

// A dark chip like the game's other toasts, over its own canvas so that it
// shows on every screen.
SaveFailedNotice& BuildSaveNotice(engine::Scene& scene) {
  SaveNoticeSettings tuning;
  if (const std::string problems = tuning.Load(); !problems.empty())
    std::fprintf(stderr, "lanecode: save notice settings:\n%s", problems.c_str());
  engine::GameObject& root = scene.CreateObject("SaveNoticeInterface");
  root.SetActive(false);
  root.AddComponent<engine::Canvas>().SetSortOrder(tuning.sortOrder);
  engine::CanvasScaler& scaler = root.AddComponent<engine::CanvasScaler>();
  scaler.SetReferenceResolution(UiStyle::ReferenceResolution);
  scaler.SetMatchWidthOrHeight(1);
  root.AddComponent<AspectRatioScaler>();
  engine::GameObject& safeArea = UiFactory::Fill(root, "SafeArea");
  safeArea.AddComponent<SafeArea>();

  engine::GameObject& holder = UiFactory::Rect(safeArea, "SaveFailedNotice", tuning.anchor, tuning.position, tuning.size);
  engine::GameObject& chip = UiFactory::Fill(holder, "Content");
  engine::CanvasGroup& group = chip.AddComponent<engine::CanvasGroup>();
  UiFactory::Shape(chip, UiStyle::Chip, engine::ImageShape::RoundedRectangle, tuning.size.y * 0.4f)
      .SetRaycastTarget(false);
  engine::GameObject& text = UiFactory::Fill(chip, "Message", 24);
  UiFactory::Label(text, TextKeys::SaveFailedNotice, UiStyle::BodySize * 0.85f, UiStyle::Light, true)
      .SetRaycastTarget(false);
  SaveFailedNotice& notice = holder.AddComponent<SaveFailedNotice>();
  notice.SetContent(&group);
  PanelSettingsTable panels;
  panels.Load();
  panels.For("SaveFailedNotice").ApplyTo(notice);
  notice.SetShowSeconds(tuning.showSeconds);
  root.SetActive(true);
  return notice;
}
