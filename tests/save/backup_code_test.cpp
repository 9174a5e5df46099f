/*
 * Follows a player's progress through a backup code: two stored documents, settings and game
 * state, are packed into one line of text, checked, and restored. MakeCode reads the current
 * progress, Check decodes a code into documents and a summary without touching the store, and
 * Restore takes that checked result and writes it back. The fixture's store counts writes and
 * flushes, which shows what each step did. Further tests feed in damaged, foreign, truncated and
 * differently versioned codes and expect a particular reason for each.
 */
#include "save/backup_code.hpp"

#include <gtest/gtest.h>

#include <string>

#include "save/collection_savable.hpp"
#include "save/game_settings.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "save/progress_backup.hpp"
#include "save/settings_savables.hpp"
#include "save_fixture.hpp"

namespace {

using BackupCode::Refusal;

// The documents of a player at level 12. tests/browser/backup.test.mjs
// stores the same documents in the browser build, restores kFromTheDesktop
// there and checks that the browser build, backing them up through its
// settings screen, still makes kFromTheBrowser (the running game's sets hold
// every setting it has read by then, so that code holds more entries).
constexpr const char* kSettingsDocument = R"([
  {
    "$type": "MusicSettingSavable, Lanecode",
    "Value": false
  }
])";
// The level is stored as an index from zero, so 11 here is level 12 in the summaries below. The
// two entries of the collection give the count of 2.
constexpr const char* kGameStateDocument = R"([
  {
    "$type": "PolicyAcceptedSavable, Lanecode",
    "Value": true
  },
  {
    "$type": "LevelIndexSavable, Lanecode",
    "Value": 11
  },
  {
    "$type": "CurrencySavable, Lanecode",
    "Value": 1240
  },
  {
    "$type": "CollectionSavable, Lanecode",
    "Dictionary": {
      "Sedan": true,
      "Taxi": true
    }
  },
  {
    "$type": "LastUnlockedCollectibleSavable, Lanecode",
    "Value": "Taxi"
  }
])";
// This is the exact code expected for the two documents above, so a change to the packing shows up
// as a failed comparison.
constexpr const char* kFromTheDesktop =
    "LANE-04R02-0G104-00A28-1040G-C0810-8B0E0-810AR-162R1-08204-1AKCN-J62VG-10HA6-2Y390-45020-830HA-62Y39-CP8R3-80";
// This code differs from the one above yet must decode here and give the same summary.
constexpr const char* kFromTheBrowser =
    "LANE-05VGE-0G104-00052-JCNJ7-ARV5C-H6PYX-39DXQ-56RBP-C5H6R-S8104-10008-1040G-60810-4014G-VFDHQ-Q4MV3-D1JPT-"
    "SAKC5-V62RK-CCM0G-20R00-M0G20-04040-G01G9-040G2-1G104-11C1R-1041B-04RB0-41080-G5ADJ-P8RBE-04258-RBRD4-"
    "0GM08-10C25-8RBRD-44020-82006-PTAZ6";

// The replacement is 7, or 8 where a 7 already stands, so the result differs from the input at
// that position. The index must lie within the code.
std::string Corrupt(std::string code, size_t at) {
  code[at] = code[at] == '7' ? '8' : '7';
  return code;
}

class BackupCodeTest : public SaveTest {
 protected:
  // The documents are written straight to the store, past the settings and state sets, so the
  // event is raised to announce the change to their readers.
  void PlayASession() {
    store.SetString(GameSettings::kKey, kSettingsDocument);
    store.SetString(GameState::kKey, kGameStateDocument);
    PrefsChanged().Invoke();
  }
};

TEST_F(BackupCodeTest, EachKindOfCodeIsRestoredOrRefusedWithItsReason) {
  PlayASession();
  const std::string code = ProgressBackup::MakeCode();
  // Both codes are wrapped properly and differ only in the format number, so they must be refused
  // for their format and not as damaged. The length of 2 keeps the zero bytes in the payload.
  const std::string older = BackupCode::Internal::Wrap(0, std::string("\x00\x00", 2));
  const std::string newer = BackupCode::Internal::Wrap(BackupCode::kFormat + 1, std::string("\x00\x00", 2));
  struct Case {
    const char* what;
    std::string text;
    Refusal refusal;
  };
  // Cutting a code short and altering a character have separate reasons, so a player can be told
  // whether to copy the rest or look for a mistake. In the last case the U is outside the code's
  // alphabet, which also lacks I, L and O.
  const Case cases[] = {
      {"valid", code, Refusal::None},
      {"from the other build", kFromTheBrowser, Refusal::None},
      {"typed by hand: lower case, blanks, O for 0", "  lane " + std::string(code.substr(5)) + "\n", Refusal::None},
      {"truncated by a group", code.substr(0, code.size() - 6), Refusal::Incomplete},
      {"truncated to half", code.substr(0, code.size() / 2), Refusal::Incomplete},
      {"truncated to the prefix", "LANE-", Refusal::Incomplete},
      {"one character changed", Corrupt(code, code.size() / 2), Refusal::Damaged},
      {"one character more", code + "7", Refusal::Damaged},
      {"older format", older, Refusal::OlderFormat},
      {"newer format", newer, Refusal::NewerFormat},
      {"empty", "", Refusal::Empty},
      {"blank", " \n -", Refusal::Empty},
      {"foreign text", "hello, world", Refusal::Foreign},
      {"foreign letters after the prefix", "LANE-ABCDU", Refusal::Foreign},
  };
  for (const Case& c : cases) {
    const BackupCode::Decoded decoded = BackupCode::Decode(c.text);
    EXPECT_EQ(decoded.refusal, c.refusal) << c.what << ": " << c.text;
    if (c.refusal != Refusal::None) {
      // A refused code must not hand over partly decoded documents.
      EXPECT_TRUE(decoded.settings.empty() && decoded.gameState.empty()) << c.what;
    }
  }
  EXPECT_EQ(code, kFromTheDesktop) << "the code of the same documents stays the same";
  // Level index 11 shows as 12, followed by 1240 coins and 2 collectibles.
  EXPECT_EQ(ProgressBackup::Check(kFromTheBrowser).summary, (ProgressSummary{12, 1240, 2}));
}

TEST_F(BackupCodeTest, NoSingleWrongCharacterPassesForAWholeCode) {
  PlayASession();
  const std::string code = ProgressBackup::MakeCode();
  const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
  // The search starts after the five characters of the prefix and skips the dashes, which only
  // separate groups. For this session's code that leaves 87 symbols with 31 wrong values each,
  // 2697 codes in all.
  for (size_t at = 5; at < code.size(); ++at) {
    if (code[at] == '-') continue;
    for (char symbol : alphabet) {
      if (symbol == code[at]) continue;
      std::string wrong = code;
      wrong[at] = symbol;
      EXPECT_NE(BackupCode::Decode(wrong).refusal, Refusal::None) << "position " << at << " as " << symbol;
    }
  }
}

TEST_F(BackupCodeTest, CheckingShowsWhatTheCodeHoldsAndTouchesNothing) {
  PlayASession();
  const std::string code = ProgressBackup::MakeCode();
  // Moving on to level 3 after making the code separates the two sources: the check must report 12
  // from the code while the current progress reports 3.
  GameState::Default().Get<LevelIndexSavable>().SetValue(2);
  const std::string settingsBefore = store.GetString(GameSettings::kKey, "");
  const std::string stateBefore = store.GetString(GameState::kKey, "");
  // The counts are taken and dropped here, so that the writes made while setting up are not blamed
  // on the check below.
  TakeWrites(GameSettings::kKey);
  TakeWrites(GameState::kKey);
  changed.clear();

  const ProgressBackup::Checked checked = ProgressBackup::Check(code);
  ASSERT_TRUE(checked.IsWhole());
  EXPECT_EQ(checked.summary, (ProgressSummary{12, 1240, 2}));
  EXPECT_EQ(ProgressBackup::Current(), (ProgressSummary{3, 1240, 2}));
  EXPECT_EQ(TakeWrites(GameSettings::kKey) + TakeWrites(GameState::kKey), 0);
  EXPECT_EQ(store.GetString(GameState::kKey, ""), stateBefore);
  EXPECT_EQ(store.GetString(GameSettings::kKey, ""), settingsBefore);
  EXPECT_TRUE(changed.empty());

  // Restore receives the result of a refused check and must return false before writing.
  EXPECT_FALSE(ProgressBackup::Restore(ProgressBackup::Check(Corrupt(code, 20))));
  EXPECT_EQ(store.GetString(GameState::kKey, ""), stateBefore) << "a refused code changes nothing";
}

TEST_F(BackupCodeTest, RestoringPutsBackBothDocumentsAsTheyWere) {
  PlayASession();
  const std::string code = ProgressBackup::MakeCode();
  // The stored text itself is kept, so the comparison after restoring covers the whole documents
  // and not just a few values.
  const std::string settingsThen = store.GetString(GameSettings::kKey, "");
  const std::string stateThen = store.GetString(GameState::kKey, "");

  // Play on: another level, coins spent, a setting changed.
  GameState::Default().Get<LevelIndexSavable>().SetValue(30);
  // Both sets are changed, so restoring only one of the two documents would fail below.
  GameState::Default().Get<CurrencySavable>().SetValue(5);
  GameState::Default().Get<CollectionSavable>().Unlock("Bus");
  GameSettings::Default().Get<MusicSettingSavable>().SetValue(true);
  const int flushes = store.saves;

  ASSERT_TRUE(ProgressBackup::Restore(ProgressBackup::Check(code)));
  // Writing to the store is not enough: progress must also be saved at once, which the fixture
  // counts separately from the writes.
  EXPECT_GT(store.saves, flushes) << "the restored documents are flushed";
  EXPECT_EQ(store.GetString(GameState::kKey, ""), stateThen);
  EXPECT_EQ(store.GetString(GameSettings::kKey, ""), settingsThen);
  // The sets reloaded: every reader sees the restored values.
  EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>().Value(), 11);
  EXPECT_EQ(GameState::Default().Get<CurrencySavable>().Value(), 1240);
  // The bus was unlocked after the code was made. It has to be gone again, because restoring
  // replaces the collection and does not merge into it.
  EXPECT_FALSE(GameState::Default().Get<CollectionSavable>().IsUnlocked("Bus"));
  EXPECT_TRUE(GameState::Default().Get<CollectionSavable>().IsUnlocked("Taxi"));
  EXPECT_FALSE(GameSettings::Default().Get<MusicSettingSavable>().Value());
}

TEST_F(BackupCodeTest, AFreshGameMakesAShortCodeThatRestoresToAFreshGame) {
  const std::string code = ProgressBackup::MakeCode();
  // With nothing stored there is little to pack, and the code must stay short enough to type by
  // hand.
  EXPECT_LE(code.size(), 20u) << code;
  const ProgressBackup::Checked checked = ProgressBackup::Check(code);
  ASSERT_TRUE(checked.IsWhole());
  // Index 0 counts as level 1, with no coins and no collectibles.
  EXPECT_EQ(checked.summary, (ProgressSummary{1, 0, 0}));
  // An empty game state is still a document, an empty JSON array, which sets it apart from the
  // empty strings of a refused code.
  EXPECT_EQ(checked.gameStateDocument, "[]");
}

}  // namespace
