/*
 * Reads a screen's JSON layout and answers typed questions about its entries. Load reads the file
 * and Parse makes the document; operator[] then walks down to child entries, and the getters read
 * fields from them. Bad data does not stop a screen from being built: a missing file, entry or
 * field, or one of the wrong kind, gives a default. Optional fields may be absent silently; other
 * problems go to UiDataReport with the file and the key path. Entries share one document and one
 * theme, and each points into the parsed JSON.
 */
#include "ui/layout/ui_layout.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/json_reader.hpp"
#include "engine/resources.hpp"
#include "ui/layout/ui_data_report.hpp"

// Entries hold plain pointers into json and keep the document alive through a shared pointer, so
// json must not change once Parse has returned.
struct UiLayout::Document {
  nlohmann::json json;
  std::string file;
  std::shared_ptr<const UiTheme> theme;
};

namespace {
bool Finite(const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// Writes out only on success, so callers may preset a default.
bool ReadPair(const nlohmann::json& value, engine::Vec2& out) {
  if (!value.is_array() || value.size() != 2 || !Finite(value[0]) || !Finite(value[1])) return false;
  out = {value[0].get<float>(), value[1].get<float>()};
  return true;
}

const std::shared_ptr<const UiTheme>& EmptyTheme() {
  static const std::shared_ptr<const UiTheme> theme = std::make_shared<UiTheme>();
  return theme;
}
}  // namespace

// Y runs from 0 at the bottom to 1 at the top, so topLeft is (0, 1). An unknown name fails and
// leaves out as it was.
bool ParseAnchor(const nlohmann::json& value, engine::Vec2& out) {
  static const std::pair<const char*, engine::Vec2> kNames[] = {
      {"center", {0.5f, 0.5f}}, {"top", {0.5f, 1}},     {"bottom", {0.5f, 0}},
      {"left", {0, 0.5f}},      {"right", {1, 0.5f}},   {"topLeft", {0, 1}},
      {"topRight", {1, 1}},     {"bottomLeft", {0, 0}}, {"bottomRight", {1, 0}}};
  if (value.is_string()) {
    for (const auto& [name, anchor] : kNames)
      if (value.get_ref<const std::string&>() == name) {
        out = anchor;
        return true;
      }
    return false;
  }
  return ReadPair(value, out);
}

UiLayout UiLayout::Load(std::string_view screen, std::shared_ptr<const UiTheme> theme) {
  const std::string file = std::string(Folder) + std::string(screen) + ".json";
  std::string text;
  if (!engine::Resources::ReadText(file, text)) {
    UiDataReport::Problem(file, "(file)", "cannot be read; the screen uses visible defaults");
    // An empty object, so that Parse does not report the same file a second time.
    text = "{}";
  }
  return Parse(text, file, std::move(theme));
}

UiLayout UiLayout::Parse(std::string_view json, std::string file, std::shared_ptr<const UiTheme> theme) {
  auto doc = std::make_shared<Document>();
  engine::ReadJson(json, doc->json);  // null when it is no JSON or nests too deep
  doc->file = std::move(file);
  doc->theme = theme ? std::move(theme) : EmptyTheme();
  if (!doc->json.is_object()) {
    UiDataReport::Problem(doc->file, "(file)", "not a JSON object; the screen uses visible defaults");
    doc->json = nlohmann::json::object();
  }
  UiLayout layout;
  // Taken before doc is moved away; moving the shared pointer does not move the document, so the
  // address holds.
  layout.node = &doc->json;
  layout.doc = std::move(doc);
  return layout;
}

// A child that is missing or not an object still gives an entry, with no node but with its path,
// so getters return defaults and reports can name it. "Face" under "Combo" gets the key
// "Combo/Face".
UiLayout UiLayout::operator[](std::string_view child) const {
  UiLayout entry;
  entry.doc = doc;
  entry.key = key.empty() ? std::string(child) : key + "/" + std::string(child);
  if (node) {
    auto it = node->find(child);
    if (it != node->end() && it->is_object()) entry.node = &*it;
  }
  return entry;
}

// The last part of the path: "LevelPill/Progress" gives "Progress", and the root gives an empty
// name.
std::string UiLayout::Name() const {
  const size_t slash = key.rfind('/');
  return slash == std::string::npos ? key : key.substr(slash + 1);
}

const UiTheme& UiLayout::Theme() const { return doc ? *doc->theme : *EmptyTheme(); }

// A field follows the path after a dot, as in "Combo/Face.color"; an empty field blames the entry
// itself.
void UiLayout::Bad(std::string_view field, std::string_view what) const {
  const std::string file = doc ? doc->file : std::string("(no layout)");
  UiDataReport::Problem(file, field.empty() ? key : key + "." + std::string(field), what);
}

const nlohmann::json* UiLayout::Field(std::string_view field, bool required) const {
  if (!node) {
    // Reported against the entry and not the field, so one missing entry gives one line however
    // many fields are asked of it.
    if (required) Bad("", "missing; a visible default is used");
    return nullptr;
  }
  auto it = node->find(field);
  if (it == node->end()) {
    if (required) Bad(field, "missing; a visible default is used");
    return nullptr;
  }
  return &*it;
}

// Tests presence only: a field with a null or unusable value counts as there.
bool UiLayout::Has(std::string_view field) const { return node && node->find(field) != node->end(); }

// Anchor and size are required, position and pivot optional. A bad anchor or pivot keeps the
// Placement default, since ParseAnchor writes only on success.
Placement UiLayout::Place() const {
  Placement p;
  if (const nlohmann::json* v = Field("anchor", true); v && !ParseAnchor(*v, p.anchor))
    Bad("anchor", "not an anchor name or [x, y]; the centre is used");
  p.size = Vector("size");
  p.position = Vector("position", p.position);
  if (const nlohmann::json* v = Field("pivot", false); v && !ParseAnchor(*v, p.pivot))
    Bad("pivot", "not an anchor name or [x, y]; the centre is used");
  return p;
}

float UiLayout::Number(std::string_view field) const {
  float out = UiTheme::MissingSize;
  if (const nlohmann::json* v = Field(field, true); v && !Theme().ResolveSize(*v, out)) {
    Bad(field, "not a number or a theme size; 48 is used");
    // Set again so that the default holds whatever ResolveSize left in out.
    out = UiTheme::MissingSize;
  }
  return out;
}

float UiLayout::Number(std::string_view field, float fallback) const {
  float out = fallback;
  if (const nlohmann::json* v = Field(field, false); v && !Theme().ResolveSize(*v, out)) {
    Bad(field, "not a number or a theme size; the default is used");
    out = fallback;
  }
  return out;
}

engine::Color UiLayout::Color(std::string_view field) const {
  engine::Color out = UiTheme::MissingColor;
  if (const nlohmann::json* v = Field(field, true); v && !Theme().ResolveColor(*v, out)) {
    Bad(field, "not a colour or a theme colour; magenta is used");
    out = UiTheme::MissingColor;
  }
  return out;
}

engine::Color UiLayout::Color(std::string_view field, std::string_view themeColor) const {
  engine::Color out;
  if (const nlohmann::json* v = Field(field, false); v && Theme().ResolveColor(*v, out)) return out;
  // Reached when the field is absent or did not resolve; looking it up again tells the two apart,
  // and only the second is reported.
  if (Field(field, false)) Bad(field, "not a colour or a theme colour; the default is used");
  return Theme().Color(themeColor);
}

engine::Vec2 UiLayout::Vector(std::string_view field) const {
  engine::Vec2 out{240, 120};
  if (const nlohmann::json* v = Field(field, true); v && !ReadPair(*v, out)) {
    Bad(field, "not [x, y]; 240 x 120 is used");
    out = {240, 120};
  }
  return out;
}

engine::Vec2 UiLayout::Vector(std::string_view field, engine::Vec2 fallback) const {
  engine::Vec2 out = fallback;
  if (const nlohmann::json* v = Field(field, false); v && !ReadPair(*v, out)) {
    Bad(field, "not [x, y]; the default is used");
    out = fallback;
  }
  return out;
}

bool UiLayout::Flag(std::string_view field, bool fallback) const {
  const nlohmann::json* v = Field(field, false);
  if (!v) return fallback;
  if (!v->is_boolean()) {
    Bad(field, "not true or false; the default is used");
    return fallback;
  }
  return v->get<bool>();
}

// Checks only that the value is a string; whether the word means anything is for the caller to
// judge, as Alignment does in ui_factory.cpp.
std::string UiLayout::Word(std::string_view field, std::string_view fallback) const {
  const nlohmann::json* v = Field(field, false);
  if (!v) return std::string(fallback);
  if (!v->is_string()) {
    Bad(field, "not a word; the default is used");
    return std::string(fallback);
  }
  return v->get<std::string>();
}

std::vector<std::string> UiLayout::Words(std::string_view field) const {
  std::vector<std::string> out;
  const nlohmann::json* v = Field(field, false);
  if (!v) return out;
  if (!v->is_array()) {
    Bad(field, "not a list of words; none are used");
    return out;
  }
  for (const nlohmann::json& w : *v) {
    if (!w.is_string()) {
      Bad(field, "not a list of words; none are used");
      // One bad item drops the whole list, including the words already read: ["a", 3] gives none.
      return {};
    }
    out.push_back(w.get<std::string>());
  }
  return out;
}
