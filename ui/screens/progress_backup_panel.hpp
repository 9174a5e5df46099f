#pragma once
// "Back up progress": shows the code of the player's settings and progress
// (made when the dialog opens) and copies it to the clipboard, saying
// whether that worked; "Copy" copies it again, "Done" closes the dialog over
// the settings screen.
#include <string>
#include <string_view>

#include "engine/handle.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "ui/panels/panel.hpp"
#include "ui/widgets/subscriptions.hpp"
#include "ui/widgets/ui_connections.hpp"

class ProgressBackupPanel final : public engine::Behaviour<ProgressBackupPanel, Panel> {
 public:
  ProgressBackupPanel() = default;
  ProgressBackupPanel(const ProgressBackupPanel& other)
      : Behaviour(other),
        codeLabel(other.codeLabel),
        statusLabel(other.statusLabel),
        copyButton(other.copyButton),
        doneButton(other.doneButton) {}

  void SetParts(engine::Text* codeText, engine::Text* status, engine::Button* copy, engine::Button* done) {
    codeLabel = codeText;
    statusLabel = status;
    copyButton = copy;
    doneButton = done;
  }
  // The code on show; empty before the first opening.
  const std::string& Code() const { return code; }

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void Open();
  void Copy();
  void SetStatus(std::string_view key);

  engine::Handle<engine::Text> codeLabel;
  engine::Handle<engine::Text> statusLabel;
  engine::Handle<engine::Button> copyButton;
  engine::Handle<engine::Button> doneButton;
  std::string code;
  Subscriptions subscriptions;
  UiConnections clicks;
};
