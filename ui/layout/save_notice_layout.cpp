/*
 * Builds the canvas, chip and message of the save-failure notice from its layout, then wires up
 * the component that shows it and returns that component.
 */
#include "ui/layout/save_notice_layout.hpp"

#include "engine/ui/canvas_group.hpp"
#include "localization/text_keys.hpp"
#include "ui/layout/layout_parts.hpp"
#include "ui/layout/ui_factory.hpp"
#include "ui/layout/ui_look.hpp"
#include "ui/screens/save_failed_notice.hpp"

// A dark chip like the game's other toasts; nothing of it takes a press.
SaveFailedNotice& BuildSaveNotice(engine::Scene& scene) {
  const UiLook look = UiLook::Load();
  const UiLayout layout = look.Screen("save_notice")["SaveFailedNotice"];
  engine::GameObject& root = LayoutParts::Canvas(scene, "SaveNoticeInterface", 30, *look.theme);
  engine::GameObject& safeArea = LayoutParts::SafeArea(root);
  engine::GameObject& holder = UiFactory::Rect(safeArea, layout);
  engine::GameObject& chip = UiFactory::Fill(holder, "Content");
  // The group sits on the content while the notice sits on the holder above it, so the two are
  // separate objects.
  engine::CanvasGroup& group = chip.AddComponent<engine::CanvasGroup>();
  UiFactory::Shape(chip, layout["Content"]).SetRaycastTarget(false);
  engine::GameObject& message = UiFactory::Fill(chip, layout["Content"]["Message"]);
  UiFactory::Label(message, layout["Content"]["Message"], TextKeys::SaveFailedNotice).SetRaycastTarget(false);
  SaveFailedNotice& notice = holder.AddComponent<SaveFailedNotice>();
  notice.SetContent(&group);
  LayoutParts::Animate(notice, look.panels, "SaveFailedNotice");
  // The component's own time is the fallback, so a layout without "showSeconds" changes nothing.
  notice.SetShowSeconds(layout.Number("showSeconds", notice.ShowSeconds()));
  // Activated last, once the notice has its content, animation and time.
  root.SetActive(true);
  return notice;
}
