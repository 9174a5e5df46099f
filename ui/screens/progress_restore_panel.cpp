/*
 * Takes a code from the player, checks it and, on a further click, restores from it. The member
 * checked carries the result between these steps: Open resets it, Take fills it and Restore hands
 * it to ProgressBackup. Which of the paste and restore buttons is visible follows from whether
 * that code is whole.
 */
#include "ui/screens/progress_restore_panel.hpp"

#include "core/events/navigation_events.hpp"
#include "engine/app_info.hpp"
#include "localization/localization_manager.hpp"
#include "localization/text_keys.hpp"
#include "ui/counters/composite_format.hpp"
#include "ui/screens/click_binding.hpp"

namespace {
using BackupCode::Refusal;

// Damaged doubles as the fallback, so a refusal without a text of its own still gives the player a
// message.
std::string_view RefusalKey(Refusal refusal) {
  switch (refusal) {
    case Refusal::Empty: return TextKeys::RestoreRefusedEmpty;
    case Refusal::Foreign: return TextKeys::RestoreRefusedForeign;
    case Refusal::Incomplete: return TextKeys::RestoreRefusedIncomplete;
    case Refusal::OlderFormat: return TextKeys::RestoreRefusedOlder;
    case Refusal::NewerFormat: return TextKeys::RestoreRefusedNewer;
    case Refusal::Damaged:
    case Refusal::None: break;
  }
  return TextKeys::RestoreRefusedDamaged;
}

// "Level 12 · Coins: 1240 · Cars: 2"
std::string Describe(const ProgressSummary& summary) {
  // Used both for the code and for the present progress, so the two lines in the message can be
  // compared item by item.
  return FormatComposite(LocalizationManager::Localize(TextKeys::LevelIndexFormat), summary.level) + "  ·  " +
         FormatComposite(LocalizationManager::Localize(TextKeys::RestoreCoinsFormat), summary.coins) + "  ·  " +
         FormatComposite(LocalizationManager::Localize(TextKeys::RestoreCarsFormat), summary.cars);
}
}  // namespace

void ProgressRestorePanel::Awake() {
  BindClick<&ProgressRestorePanel::Paste>(pasteButton.Get(), this, clicks);
  BindClick<&ProgressRestorePanel::Restore>(restoreButton.Get(), this, clicks);
  if (cancelButton) clicks.Add(cancelButton->OnClick().AddListener([this] { Hide(true); }));
  subscriptions.Add(ProgressRestoreRequested::Subscribe([this](const ProgressRestoreRequested&) { Open(); }));
  subscriptions.Add(BackToHomeRequested::Subscribe([this](const BackToHomeRequested&) { Hide(true); }));
}

void ProgressRestorePanel::Open() {
  // Forgets the code of an earlier opening, so that it cannot be restored without being pasted
  // again.
  checked = ProgressBackup::Checked{};
  if (messageLabel) messageLabel->SetText(LocalizationManager::Localize(TextKeys::RestoreHint));
  ShowRestoreButton(false);
  Show(true);
}

void ProgressRestorePanel::Paste() {
  // The answer may come after this dialog is destroyed; the handle then reads as null and the text
  // is dropped.
  engine::Handle<ProgressRestorePanel> self(this);
  engine::Application::PasteText(LocalizationManager::Localize(TextKeys::RestorePrompt),
                                 [self](std::optional<std::string> text) {
                                   // No text is passed on as an empty string and goes through the
                                   // same check as any other.
                                   if (self) self->Take(text ? *text : std::string());
                                 });
}

void ProgressRestorePanel::Take(std::string_view text) {
  checked = ProgressBackup::Check(text);
  // Set before the label test, so the buttons match the checked code even when there is no label.
  ShowRestoreButton(checked.IsWhole());
  if (!messageLabel) return;
  if (!checked.IsWhole()) {
    messageLabel->SetText(LocalizationManager::Localize(RefusalKey(checked.refusal)));
    return;
  }
  messageLabel->SetText(LocalizationManager::Localize(TextKeys::RestoreCodeHolds) + "\n" + Describe(checked.summary) +
                        "\n\n" + LocalizationManager::Localize(TextKeys::RestoreReplaces) + "\n" +
                        Describe(ProgressBackup::Current()));
}

void ProgressRestorePanel::Restore() {
  // A failed restore leaves the dialog open and skips the reload.
  if (!ProgressBackup::Restore(checked)) return;
  // Every screen, the road and the counters start again from the restored
  // progress, as at launch.
  engine::Application::RequestSceneReload();
}

// The two buttons swap places: a refused code leaves paste on offer, while a whole one hides it,
// so taking a different code means opening the dialog again.
void ProgressRestorePanel::ShowRestoreButton(bool shown) {
  if (restoreButton) restoreButton->gameObject().SetActive(shown);
  if (pasteButton) pasteButton->gameObject().SetActive(!shown);
}
