/*
 * Creates the root canvas and the parts shared by the dialogs, and runs the screen builders in
 * drawing order. BuildInterface loads the look once and passes it to every builder, which fill a
 * single InterfaceObjects between them.
 */
#include "ui/layout/interface_builder.hpp"

#include "engine/ui/canvas_scaler.hpp"
#include "ui/fitting/aspect_ratio_scaler.hpp"
#include "ui/fitting/safe_area.hpp"
#include "ui/layout/layout_parts.hpp"

engine::GameObject& LayoutParts::Canvas(engine::Scene& scene, const char* name, int sortOrder, const UiTheme& theme) {
  engine::GameObject& root = scene.CreateObject(name);
  root.SetActive(false);
  root.AddComponent<engine::Canvas>().SetSortOrder(sortOrder);
  engine::CanvasScaler& scaler = root.AddComponent<engine::CanvasScaler>();
  scaler.SetReferenceResolution(theme.ReferenceResolution());
  // A value of 1 matches the height, which AspectRatioScaler depends on. For a 1080 x 1920
  // reference on a 1080 x 2400 screen it grows the reference by 0.5625 / 0.45 = 1.25 to 1350 x
  // 2400; the scale is then 1 and the full authored width of 1080 fits.
  scaler.SetMatchWidthOrHeight(1);
  root.AddComponent<AspectRatioScaler>();
  return root;
}

engine::GameObject& LayoutParts::SafeArea(engine::GameObject& parent) {
  engine::GameObject& safeArea = UiFactory::Fill(parent, "SafeArea");
  // The leading colons are needed: inside this namespace the plain name means this function, not
  // the component class.
  safeArea.AddComponent<::SafeArea>();
  return safeArea;
}

engine::GameObject& LayoutParts::Dim(engine::GameObject& content, const UiTheme& theme) {
  // Beyond the safe area's edges, so the dimmer covers notches too.
  engine::GameObject& dim = UiFactory::Fill(content, "Dim");
  engine::UiRect* rect = dim.GetComponent<engine::UiRect>();
  const float bleed = theme.Size("DimBleed");
  // Negative at the low corner and positive at the high one, so a bleed of 100 makes the dimmer
  // 200 units wider and taller than its parent.
  rect->SetOffsetMin({-bleed, -bleed});
  rect->SetOffsetMax({bleed, bleed});
  engine::Image& image = dim.AddComponent<engine::Image>();
  image.SetShape(engine::ImageShape::Rectangle);
  image.SetColor(theme.Color("Dim"));
  return dim;
}

engine::GameObject& LayoutParts::DialogCard(engine::GameObject& content, const UiLayout& layout,
                                            std::string_view titleKey, engine::Text** titleLabel) {
  // Created before the card, so it lies behind it and does not take the card's presses.
  Dim(content, layout.Theme());
  const UiLayout card = layout["Card"];
  engine::GameObject& object = UiFactory::Card(content, card);
  engine::Text& label = UiFactory::LabelRect(object, card["Title"], titleKey);
  if (titleLabel) *titleLabel = &label;
  return object;
}

// Screens later in the hierarchy draw on top: the pop-ups over the road
// first, the HUD, the dialogs
// over it, the transition cover over everything.
InterfaceObjects BuildInterface(engine::Scene& scene) {
  InterfaceObjects out;
  const UiLook look = UiLook::Load();
  engine::GameObject& root = LayoutParts::Canvas(scene, "Interface", 10, *look.theme);
  out.canvas = root.GetComponent<engine::Canvas>();
  LayoutParts::BuildFeedback(root, look);
  engine::GameObject& safeArea = LayoutParts::SafeArea(root);
  LayoutParts::BuildLevel(safeArea, look, out);
  LayoutParts::BuildHome(safeArea, look, out);
  LayoutParts::BuildDialogs(safeArea, look, out);
  LayoutParts::BuildTransition(root, look, out);
  const UiTheme& theme = *look.theme;
  // Filled by position: two colours, then three sizes, in the order the struct declares them.
  out.focusRing = {theme.Color("FocusRing"), theme.Color("FocusRingHalo"), theme.Size("FocusRingWidth"),
                   theme.Size("FocusRingHaloWidth"), theme.Size("FocusRingGap")};
  root.SetActive(true);
  return out;
}
