#pragma once
// "Restore progress": takes a backup code from the clipboard (or, where a
// browser will not read it, from the text the player types or pastes into
// the page's prompt), checks it whole and shows either why it is refused or
// what it holds beside the progress it would replace. Only "Restore" then
// replaces the settings and the progress, after which the game starts again
// from them as at launch; "Cancel" closes the dialog and changes nothing.
#include <string>
#include <string_view>

#include "engine/handle.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "save/progress_backup.hpp"
#include "ui/panels/panel.hpp"
#include "ui/widgets/subscriptions.hpp"
#include "ui/widgets/ui_connections.hpp"

class ProgressRestorePanel final : public engine::Behaviour<ProgressRestorePanel, Panel> {
 public:
  ProgressRestorePanel() = default;
  ProgressRestorePanel(const ProgressRestorePanel& other)
      : Behaviour(other),
        messageLabel(other.messageLabel),
        pasteButton(other.pasteButton),
        restoreButton(other.restoreButton),
        cancelButton(other.cancelButton) {}

  void SetParts(engine::Text* message, engine::Button* paste, engine::Button* restore, engine::Button* cancel) {
    messageLabel = message;
    pasteButton = paste;
    restoreButton = restore;
    cancelButton = cancel;
  }
  // Checks a code as if it had been pasted.
  void Take(std::string_view text);
  // The last code checked (refused while none was taken).
  const ProgressBackup::Checked& Checked() const { return checked; }

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void Open();
  void Paste();
  void Restore();
  void ShowRestoreButton(bool shown);

  engine::Handle<engine::Text> messageLabel;
  engine::Handle<engine::Button> pasteButton;
  engine::Handle<engine::Button> restoreButton;
  engine::Handle<engine::Button> cancelButton;
  ProgressBackup::Checked checked;
  Subscriptions subscriptions;
  UiConnections clicks;
};
