#include "save/progress_backup.hpp"

#include <limits>

#include "core/events/service_events.hpp"
#include "save/collection_savable.hpp"
#include "save/game_settings.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "save/prefs.hpp"
#include "save/savable_set_serializer.hpp"

namespace {

using SaveSystem::Internal::SavableSetSerializer;

template <class T>
T* Find(const BackupCode::Savables& savables) {
  for (const auto& savable : savables)
    if (T* found = dynamic_cast<T*>(savable.get())) return found;
  return nullptr;
}

ProgressSummary Summarize(const BackupCode::Savables& gameState) {
  ProgressSummary summary;
  if (auto* level = Find<LevelIndexSavable>(gameState))
    summary.level = level->Value() < std::numeric_limits<int32_t>::max() ? level->Value() + 1 : level->Value();
  if (auto* coins = Find<CurrencySavable>(gameState)) summary.coins = coins->Value();
  if (auto* collection = Find<CollectionSavable>(gameState))
    summary.cars = static_cast<int32_t>(collection->Count());
  return summary;
}

}  // namespace

std::string ProgressBackup::MakeCode() {
  return BackupCode::Encode(GameSettings::Default().Savables(), GameState::Default().Savables());
}

ProgressSummary ProgressBackup::Current() {
  // Through Get<T>, as every reader of progress does: a value never stored
  // reads as its default.
  ProgressSummary summary;
  const int32_t level = GameState::Default().Get<LevelIndexSavable>().Value();
  summary.level = level < std::numeric_limits<int32_t>::max() ? level + 1 : level;
  summary.coins = GameState::Default().Get<CurrencySavable>().Value();
  summary.cars = static_cast<int32_t>(GameState::Default().Get<CollectionSavable>().Count());
  return summary;
}

ProgressBackup::Checked ProgressBackup::Check(std::string_view code) {
  BackupCode::Decoded decoded = BackupCode::Decode(code);
  Checked checked;
  checked.refusal = decoded.refusal;
  if (!checked.IsWhole()) return checked;
  checked.summary = Summarize(decoded.gameState);
  checked.settingsDocument = SavableSetSerializer::Write(decoded.settings);
  checked.gameStateDocument = SavableSetSerializer::Write(decoded.gameState);
  // What is written must load again as it stands: a code that decodes into
  // a document the store would refuse is damaged.
  if (!SavableSetSerializer::Read(checked.settingsDocument).ok ||
      !SavableSetSerializer::Read(checked.gameStateDocument).ok) {
    checked = Checked{};
    checked.refusal = BackupCode::Refusal::Damaged;
  }
  return checked;
}

bool ProgressBackup::Restore(const Checked& checked) {
  if (!checked.IsWhole()) return false;
  Prefs::SetString(GameSettings::kKey, checked.settingsDocument);
  Prefs::SetString(GameState::kKey, checked.gameStateDocument);
  // A failed flush is reported by the store and retried with the next
  // save; the documents are in the store either way.
  Prefs::Save();
  PrefsChanged().Invoke();
  return true;
}
