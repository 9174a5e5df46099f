#include "ui/layout/interface_builder.hpp"

#include "engine/ui/canvas_scaler.hpp"
#include "ui/fitting/aspect_ratio_scaler.hpp"
#include "ui/fitting/safe_area.hpp"
#include "ui/layout/layout_parts.hpp"

void LayoutParts::Dim(engine::GameObject& content) {
  UiFactory::Shape(UiFactory::Fill(content, "Dim", -400), UiStyle::Dim, engine::ImageShape::Rectangle);
}

engine::GameObject& LayoutParts::Canvas(engine::Scene& scene, const char* name, int sortOrder) {
  engine::GameObject& root = scene.CreateObject(name);
  root.SetActive(false);
  root.AddComponent<engine::Canvas>().SetSortOrder(sortOrder);
  engine::CanvasScaler& scaler = root.AddComponent<engine::CanvasScaler>();
  scaler.SetReferenceResolution(UiStyle::ReferenceResolution);
  scaler.SetMatchWidthOrHeight(1);
  root.AddComponent<AspectRatioScaler>();
  return root;
}

engine::GameObject& LayoutParts::SafeAreaOf(engine::GameObject& parent) {
  engine::GameObject& safeArea = UiFactory::Fill(parent, "SafeArea");
  safeArea.AddComponent<SafeArea>();
  return safeArea;
}

// Screens later in the hierarchy draw on top: the HUD first, the dialogs
// over it, the transition cover over everything.
InterfaceObjects BuildInterface(engine::Scene& scene) {
  InterfaceObjects out;
  engine::GameObject& root = LayoutParts::Canvas(scene, "Interface", 10);
  out.canvas = root.GetComponent<engine::Canvas>();

  PanelSettingsTable settings;
  settings.Load();
  engine::GameObject& safeArea = LayoutParts::SafeAreaOf(root);
  LayoutParts::BuildLevel(safeArea, settings, out);
  LayoutParts::BuildHome(safeArea, settings, out);
  LayoutParts::BuildDialogs(safeArea, settings, out);
  LayoutParts::BuildTransition(root, settings, out);
  root.SetActive(true);
  return out;
}
