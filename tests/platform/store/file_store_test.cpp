/*
 * Checks that a store kept in a folder survives failed saves, damaged files and unusable folders.
 * A save writes, flushes and closes a temporary file, renames the store to the previous copy,
 * renames the temporary into place and flushes the folder. Loading happens in the constructor and
 * falls back to the previous copy when the store is missing or unreadable. Many tests make chosen
 * steps fail through a wrapping file layer, then open another store on the same folder to see what
 * a restart would find.
 */
#include "platform/store/file_store.hpp"

#include <gtest/gtest.h>

#include "platform/store/data_dir.hpp"
#include "platform/store/faulty_file_layer.hpp"
#include "platform/store/store_format.hpp"
#include "temp_dir.hpp"

using platform::FaultyFileLayer;
using platform::FileStore;
using Op = FaultyFileLayer::Op;

namespace {

// The exact text of a saved store with this one entry, so that whole files can be compared.
std::string StoreText(int32_t currency) { return platform::FormatStoreFile({{"Currency", currency}}); }

// Saves a store holding Currency = value in dir with the real file layer.
void SaveCurrency(const TempDir& dir, int32_t value) {
  FileStore store(dir.Path());
  store.SetInt("Currency", value);
  // A failed ASSERT returns from this helper only; the calling test goes on.
  ASSERT_TRUE(store.Save().Ok());
}

// Opens a new store so that the value comes from disk; -1 means that no entry was found.
int32_t LoadCurrency(const TempDir& dir) { return FileStore(dir.Path()).GetInt("Currency", -1); }

}  // namespace

TEST(FileStore, SaveReplacesTheStoreAndKeepsThePreviousCopy) {
  TempDir dir;
  SaveCurrency(dir, 1);
  SaveCurrency(dir, 2);
  EXPECT_EQ(dir.Read("prefs.json"), StoreText(2));
  EXPECT_EQ(dir.Read("prefs.json.bak"), StoreText(1));
  // The full list also shows that no temporary file is left behind.
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
}

TEST(FileStore, AnUnchangedStoreIsNotRewritten) {
  TempDir dir;
  FaultyFileLayer files(platform::PosixFileLayer::Instance());
  FileStore store(dir.Path(), files);
  store.SetInt("Currency", 1);
  ASSERT_TRUE(store.Save().Ok());
  store.SetInt("Currency", 1);
  ASSERT_TRUE(store.Save().Ok());
  // A save that writes opens one file, so a count of 1 means the second save wrote nothing:
  // setting an equal value leaves the store clean.
  EXPECT_EQ(files.Calls(Op::Open), 1);
}

TEST(FileStore, AnUnreadableStoreIsKeptAsideAndThePreviousCopyLoads) {
  TempDir dir;
  SaveCurrency(dir, 1);
  SaveCurrency(dir, 2);
  dir.Write("prefs.json", "{\"format\": 1, \"entr");  // torn by a crash of some other writer
  FileStore store(dir.Path());
  EXPECT_EQ(store.GetInt("Currency", -1), 1);
  const auto aside = dir.NamesStartingWith("prefs.json.unreadable-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(dir.Read(aside[0]), "{\"format\": 1, \"entr");
  EXPECT_NE(store.Notice().find("prefs.json is unreadable (not valid JSON"), std::string::npos) << store.Notice();
  EXPECT_NE(store.Notice().find("started from the previous copy prefs.json.bak"), std::string::npos);
  // No value was set since loading, yet this save has to write, because prefs.json was moved aside
  // and only the previous copy is left.
  ASSERT_TRUE(store.Save().Ok()) << "the recovered store is written back";
  EXPECT_EQ(dir.Read("prefs.json"), StoreText(1));
  EXPECT_EQ(dir.Read(aside[0]), "{\"format\": 1, \"entr") << "never overwritten";
}

TEST(FileStore, WithBothCopiesUnreadableItStartsEmptyAndKeepsBoth) {
  TempDir dir;
  dir.Write("prefs.json", "garbage");
  // This is valid JSON, but format 7 is refused, so the file counts as unreadable just as the
  // garbage does.
  dir.Write("prefs.json.bak", "{\"format\": 7, \"entries\": {}}");
  FileStore store(dir.Path());
  EXPECT_FALSE(store.HasKey("Currency"));
  EXPECT_EQ(dir.NamesStartingWith("prefs.json.unreadable-").size(), 1u);
  EXPECT_EQ(dir.NamesStartingWith("prefs.json.bak.unreadable-").size(), 1u);
  EXPECT_NE(store.Notice().find("started with an empty store"), std::string::npos);
  // A second damaged store on the same second gets a name of its own.
  dir.Write("prefs.json", "garbage again");
  FileStore again(dir.Path());
  EXPECT_EQ(dir.NamesStartingWith("prefs.json.unreadable-").size(), 2u);
}

TEST(FileStore, AStoreMissingBetweenTheTwoRenamesLoadsThePreviousCopy) {
  TempDir dir;
  SaveCurrency(dir, 1);
  SaveCurrency(dir, 2);
  // Rebuilds the state between the two renames of a save: the store holding 2 has become the
  // previous copy and the new text, 3, is still in the temporary. Loading takes 2 and ignores the
  // temporary, with no notice because no file is damaged.
  std::filesystem::rename(dir / "prefs.json", dir / "prefs.json.bak");
  dir.Write("prefs.json.tmp", StoreText(3));
  FileStore store(dir.Path());
  EXPECT_EQ(store.GetInt("Currency", -1), 2);
  EXPECT_EQ(store.Notice(), "");
}

TEST(FileStore, AnUnreadableFileThatCannotBeMovedIsNeverSavedOver) {
  TempDir dir;
  dir.Write("prefs.json", "garbage");
  FaultyFileLayer files(platform::PosixFileLayer::Instance());
  // Moving a file aside is a rename, so the damaged file has to stay under its own name.
  files.FailAlways(Op::Rename);
  FileStore store(dir.Path(), files);
  EXPECT_NE(store.Notice().find("could not be moved aside"), std::string::npos) << store.Notice();
  store.SetInt("Currency", 5);
  engine::SaveResult result = store.Save();
  EXPECT_FALSE(result.Ok());
  EXPECT_NE(result.Error().find("not saving"), std::string::npos) << result.Error();
  EXPECT_EQ(dir.Read("prefs.json"), "garbage");
  // Once renames work again, the same store object moves the damaged file aside and saves, with no
  // need to be reopened.
  files.Heal();
  ASSERT_TRUE(store.Save().Ok());
  EXPECT_EQ(dir.NamesStartingWith("prefs.json.unreadable-").size(), 1u);
  EXPECT_EQ(LoadCurrency(dir), 5);
}

TEST(FileStore, EveryFailingStepOfASaveLeavesThePreviousStoreAndTheGameGoesOn) {
  // nth counts the calls of op, and andAfter makes the later calls fail as well. onDisk is 1 for
  // each step up to the second rename; it is 2 when only the folder flush fails, because the new
  // store is in place by then.
  struct Case {
    const char* name;
    Op op;
    int nth;
    bool andAfter;
    int32_t onDisk;  // what a restart finds
  } cases[] = {
      {"create the temporary", Op::Open, 1, false, 1},
      {"write", Op::Write, 1, false, 1},
      {"flush", Op::Flush, 1, false, 1},
      {"close", Op::Close, 1, false, 1},
      {"rename the store to the previous copy", Op::Rename, 1, false, 1},
      {"rename the temporary over the store", Op::Rename, 2, false, 1},
      {"that and putting the store back", Op::Rename, 2, true, 1},
      {"flush the folder", Op::FlushDir, 1, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    SaveCurrency(dir, 1);
    FaultyFileLayer files(platform::PosixFileLayer::Instance());
    FileStore store(dir.Path(), files);
    store.SetInt("Currency", 2);
    // With andAfter, the rename that would put the store back fails too. prefs.json is then
    // missing, and the restart reads 1 from the previous copy.
    if (c.andAfter)
      files.FailFrom(c.op, c.nth);
    else
      files.FailNth(c.op, c.nth);
    engine::SaveResult result = store.Save();
    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.Error().find("injected"), std::string::npos) << result.Error();
    FileStore restarted(dir.Path());
    EXPECT_EQ(restarted.GetInt("Currency", -1), c.onDisk);
    EXPECT_EQ(restarted.Notice(), "");
    EXPECT_TRUE(dir.NamesStartingWith("prefs.json.tmp").empty());

    files.Heal();
    store.SetInt("Currency", 3);
    EXPECT_EQ(store.GetInt("Currency", -1), 3);
    EXPECT_TRUE(store.Save().Ok());
    EXPECT_EQ(LoadCurrency(dir), 3);
  }
}

TEST(FileStore, AFailedFlushOfTheFolderIsRetriedByTheNextSave) {
  TempDir dir;
  FaultyFileLayer files(platform::PosixFileLayer::Instance());
  FileStore store(dir.Path(), files);
  store.SetInt("Currency", 1);
  files.FailNth(Op::FlushDir, 1);
  EXPECT_FALSE(store.Save().Ok());
  // One more open shows that the next save writes the store again, although no value changed and
  // the earlier save had already put its file in place.
  const int opens = files.Calls(Op::Open);
  EXPECT_TRUE(store.Save().Ok());
  EXPECT_EQ(files.Calls(Op::Open), opens + 1);
}

TEST(FileStore, CreatesTheDataFolderWithItsParents) {
  TempDir dir;
  const std::string nested = dir / "a/b/lanecode";
  FileStore store(nested);
  store.SetString("k", "v");
  ASSERT_TRUE(store.Save().Ok());
  EXPECT_TRUE(std::filesystem::exists(nested + "/prefs.json"));
}

TEST(FileStore, AnUnusableDataFolderIsReportedAndTheValuesStayInMemory) {
  TempDir dir;
  // A plain file stands where a parent folder is needed, so file/sub cannot be created.
  dir.Write("file", "x");
  FileStore store(dir / "file/sub");
  EXPECT_NE(store.Notice().find("data folder is not usable"), std::string::npos) << store.Notice();
  store.SetInt("k", 4);
  EXPECT_FALSE(store.Save().Ok());
  EXPECT_EQ(store.GetInt("k", 0), 4);
}

// An XDG path that is empty or relative is passed over in favour of the home folder. With neither
// set, the result is relative to the working directory.
TEST(DataDir, OptionThenXdgThenHome) {
  struct Case {
    const char* option;
    const char* xdg;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/given", "/xdg", "/home/p", "/given"},
      {"", "/xdg", "/home/p", "/xdg/lanecode"},
      {"", nullptr, "/home/p", "/home/p/.local/share/lanecode"},
      {"", "", "/home/p", "/home/p/.local/share/lanecode"},
      {"", "relative/xdg", "/home/p", "/home/p/.local/share/lanecode"},
      {"", nullptr, nullptr, ".lanecode"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::ResolveDataDir(c.option, {c.xdg, c.home}), c.expected)
        << "option=" << c.option << " xdg=" << (c.xdg ? c.xdg : "null");
}
