#pragma once
// The player's settings and progress as a backup code, and back: what the
// settings screens "Back up progress" and "Restore progress" run. The code's
// format is in backup_code.hpp; the store keeps its two documents as always.
#include <cstdint>
#include <string>
#include <string_view>

#include "save/backup_code.hpp"

// What a player recognises of a progress document.
struct ProgressSummary {
  int32_t level = 1;  // as displayed: the saved level index + 1
  int32_t coins = 0;
  int32_t cars = 0;  // unlocked collectibles
  bool operator==(const ProgressSummary&) const = default;
};

class ProgressBackup {
 public:
  // A code checked whole, with what it would restore.
  struct Checked {
    BackupCode::Refusal refusal = BackupCode::Refusal::Empty;
    ProgressSummary summary;
    std::string settingsDocument;   // the documents as the store keeps them
    std::string gameStateDocument;
    bool IsWhole() const { return refusal == BackupCode::Refusal::None; }
  };

  // The code of the settings and progress held now.
  static std::string MakeCode();
  static ProgressSummary Current();
  // Checks a code without touching anything.
  static Checked Check(std::string_view code);
  // Replaces the settings and the progress by those of a whole code: both
  // documents are written and flushed, then the sets reload (PrefsChanged).
  // A refused code changes nothing and gives false.
  static bool Restore(const Checked& checked);
};
