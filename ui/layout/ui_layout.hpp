#pragma once
// A screen's layout, read from assets/ui/layouts/<screen>.json at start: one
// entry per element, keyed by the element's object name, holding where it
// sits and how it looks; an entry's object values are the entries of the
// element's children. The builders keep the structure (which objects and
// components exist) and read every number here.
//
//   "PlayButton": { "anchor": "bottom", "position": [0, 520], "size": [660, 210],
//                   "color": "Play", "fontSize": 96 }
//
// Anchors are a name ("center", "top", "bottom", "left", "right", "topLeft",
// "topRight", "bottomLeft", "bottomRight") or [x, y] fractions of the
// parent. Colours and numbers may name an entry of the theme. A missing or
// bad entry or field is reported once with the file and the key and reads
// as a visible default (an element 240 x 120 at the parent's centre,
// magenta, 48), never a crash.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "ui/layout/ui_theme.hpp"

struct Placement {
  engine::Vec2 anchor{0.5f, 0.5f};
  engine::Vec2 pivot{0.5f, 0.5f};
  engine::Vec2 position{0, 0};
  engine::Vec2 size{240, 120};
};

class UiLayout {
 public:
  static constexpr const char* Folder = "ui/layouts/";

  UiLayout() = default;
  // The layout of `screen` (ui/layouts/<screen>.json); an unreadable file is
  // reported and every lookup falls back.
  static UiLayout Load(std::string_view screen, std::shared_ptr<const UiTheme> theme);
  static UiLayout Parse(std::string_view json, std::string file, std::shared_ptr<const UiTheme> theme);

  // The entry of a child element; a missing one is reported when a field it
  // must have is read.
  UiLayout operator[](std::string_view child) const;
  bool Exists() const { return node != nullptr; }
  // Whether the entry names this field (an optional look is then applied).
  bool Has(std::string_view field) const;
  const std::string& Key() const { return key; }
  // The last part of the key: the name of the element's object.
  std::string Name() const;
  const UiTheme& Theme() const;

  // "anchor" and "size" are required; "position" (default [0, 0]) and
  // "pivot" (default the centre) are optional.
  Placement Place() const;

  // Required fields: reported when missing or bad.
  float Number(std::string_view field) const;
  engine::Color Color(std::string_view field) const;
  engine::Vec2 Vector(std::string_view field) const;
  // Optional fields: the fallback when absent, reported only when bad.
  float Number(std::string_view field, float fallback) const;
  // The fallback names a theme colour.
  engine::Color Color(std::string_view field, std::string_view themeColor) const;
  engine::Vec2 Vector(std::string_view field, engine::Vec2 fallback) const;
  bool Flag(std::string_view field, bool fallback) const;
  std::string Word(std::string_view field, std::string_view fallback) const;
  // A list of words (empty entries allowed); absent or bad reads as empty.
  std::vector<std::string> Words(std::string_view field) const;
  // Reports a field the caller found bad (once, with the file and key).
  void Report(std::string_view field, std::string_view what) const { Bad(field, what); }

 private:
  struct Document;
  const nlohmann::json* Field(std::string_view field, bool required) const;
  void Bad(std::string_view field, std::string_view what) const;

  std::shared_ptr<const Document> doc;
  const nlohmann::json* node = nullptr;  // the entry's JSON object, or null when missing
  std::string key;
};

// An anchor value: a name or [x, y]. False when it is neither.
bool ParseAnchor(const nlohmann::json& value, engine::Vec2& out);
