/*
 * Makes a backup code each time the dialog is opened, shows it broken into lines and copies it at
 * once. The label gets the broken text, while the clipboard gets the code as it was made. The
 * answer to the copy arrives through a callback that sets the status line.
 */
#include "ui/screens/progress_backup_panel.hpp"

#include "core/events/navigation_events.hpp"
#include "engine/app_info.hpp"
#include "localization/localization_manager.hpp"
#include "localization/text_keys.hpp"
#include "save/progress_backup.hpp"
#include "ui/screens/click_binding.hpp"

namespace {
// The code's groups of five, four to a line, so it reads like a licence key.
std::string InLines(std::string_view code) {
  std::string lines;
  int groups = 0;
  for (char c : code) {
    // Counts the dashes and turns every fourth into a line break: "A-B-C-D-E" becomes "A-B-C-D",
    // then "E" on the next line.
    if (c == '-' && ++groups % 4 == 0) {
      lines.push_back('\n');
      continue;
    }
    lines.push_back(c);
  }
  return lines;
}
}  // namespace

void ProgressBackupPanel::Awake() {
  BindClick<&ProgressBackupPanel::Copy>(copyButton.Get(), this, clicks);
  if (doneButton) clicks.Add(doneButton->OnClick().AddListener([this] { Hide(true); }));
  subscriptions.Add(ProgressBackupRequested::Subscribe([this](const ProgressBackupRequested&) { Open(); }));
  subscriptions.Add(BackToHomeRequested::Subscribe([this](const BackToHomeRequested&) { Hide(true); }));
}

void ProgressBackupPanel::Open() {
  code = ProgressBackup::MakeCode();
  if (codeLabel) codeLabel->SetText(InLines(code));
  // Clears the result of an earlier opening before Copy reports a new one.
  SetStatus({});
  Show(true);
  Copy();
}

void ProgressBackupPanel::Copy() {
  // The answer may come in a later frame, after this dialog is gone.
  engine::Handle<ProgressBackupPanel> self(this);
  engine::Application::CopyText(code, [self](bool copied) {
    if (self) self->SetStatus(copied ? TextKeys::BackupCopied : TextKeys::BackupNotCopied);
  });
}

void ProgressBackupPanel::SetStatus(std::string_view key) {
  // An empty key blanks the label without a lookup.
  if (statusLabel) statusLabel->SetText(key.empty() ? std::string() : LocalizationManager::Localize(key));
}
