/*
 * Builds the two dialogs that move a player's progress out of and into the game. Each function
 * makes an animated panel with MakePanel, puts a dimmed card in its content, fills the card from
 * the "Card" entry of its own layout, then hands the finished labels and buttons to the panel in
 * one SetParts call. The same pointers go into InterfaceObjects, so other code can reach the
 * buttons without searching the hierarchy. Nothing here reacts to a press.
 */
#include "localization/text_keys.hpp"
#include "ui/layout/interface_builder.hpp"
#include "ui/layout/layout_parts.hpp"
#include "ui/screens/progress_backup_panel.hpp"
#include "ui/screens/progress_restore_panel.hpp"

namespace F = UiFactory;

void LayoutParts::BuildProgressBackup(engine::GameObject& safeArea, const UiLook& look, InterfaceObjects& out) {
  const UiLayout layout = look.Screen("backup");
  engine::GameObject* content = nullptr;
  auto& panel = MakePanel<ProgressBackupPanel>(safeArea, "ProgressBackupPanel", look.panels, content);
  engine::GameObject& card = DialogCard(*content, layout, TextKeys::BackupTitle);
  const UiLayout cardLayout = layout["Card"];
  F::LabelRect(card, cardLayout["Body"], TextKeys::BackupBody);
  engine::GameObject& box = F::Rect(card, cardLayout["Code"]);
  // The box is only a backdrop for the code, so it is kept from catching presses.
  F::Shape(box, cardLayout["Code"]).SetRaycastTarget(false);
  engine::Text& code = F::Label(F::Fill(box, cardLayout["Code"]["Label"]), cardLayout["Code"]["Label"], "", false);
  engine::Text& status = F::LabelRect(card, cardLayout["Status"], "", false);
  engine::Button& copy = F::Button(card, cardLayout["CopyButton"], TextKeys::BackupCopyButton);
  engine::Button& done = F::Button(card, cardLayout["DoneButton"], TextKeys::DoneButton);
  // Both labels share a type and so do both buttons: swapping two of them still compiles, but the
  // status would then appear in the code box.
  panel.SetParts(&code, &status, &copy, &done);
  out.progressBackup = &panel;
  out.backupCopyButton = &copy;
  out.backupDoneButton = &done;
}

void LayoutParts::BuildProgressRestore(engine::GameObject& safeArea, const UiLook& look, InterfaceObjects& out) {
  const UiLayout layout = look.Screen("restore");
  engine::GameObject* content = nullptr;
  auto& panel = MakePanel<ProgressRestorePanel>(safeArea, "ProgressRestorePanel", look.panels, content);
  engine::GameObject& card = DialogCard(*content, layout, TextKeys::RestoreTitle);
  const UiLayout cardLayout = layout["Card"];
  engine::Text& message = F::LabelRect(card, cardLayout["Message"], "", false);
  engine::Button& paste = F::Button(card, cardLayout["PasteButton"], TextKeys::RestorePasteButton);
  engine::Button& restore = F::Button(card, cardLayout["RestoreButton"], TextKeys::RestoreConfirmButton);
  engine::Button& cancel = F::Button(card, cardLayout["CancelButton"], TextKeys::CancelButton);
  // The three buttons are told apart only by position: paste, restore, cancel.
  panel.SetParts(&message, &paste, &restore, &cancel);
  out.progressRestore = &panel;
  out.restorePasteButton = &paste;
  out.restoreConfirmButton = &restore;
  out.restoreCancelButton = &cancel;
}
