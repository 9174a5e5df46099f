#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "crash_log.hpp"
#include "platform/store/file_store.hpp"
#include "platform/store/store_format.hpp"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::uintmax_t SizeOf(const std::string& path) {
  std::error_code ec;
  std::uintmax_t size = std::filesystem::file_size(path, ec);
  return ec ? 0 : size;
}

// Waits until the child has logged its first save, so that the random delay
// that follows falls among saves whatever the child's start-up costs (a
// sanitizer build on a loaded machine starts slowly).
void WaitForFirstSave(const std::string& log) {
  for (int i = 0; i < 4000 && SizeOf(log) == 0; ++i) usleep(500);
}

pid_t StartChild(const std::string& dir, const std::string& log, unsigned seed,
                 const char* program = STORE_CRASH_CHILD) {
  const std::string seedText = std::to_string(seed);
  const pid_t pid = fork();
  if (pid == 0) {
    execl(program, program, dir.c_str(), log.c_str(), seedText.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

}  // namespace

TEST(StoreCrash, AKilledSaveLeavesTheStoreBeforeOrAfterItWhole) {
  constexpr int kKills = 600;
  char pattern[] = "/tmp/lanecode-crash-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = std::string(pattern) + "/data";
  const std::string log = std::string(pattern) + "/saves.log";
  std::mt19937 random(20240611);
  std::string loaded = platform::FormatStoreFile({});
  int midSave = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    std::filesystem::remove(log);  // the child starts a new one
    const pid_t child = StartChild(dir, log, random());
    ASSERT_GT(child, 0);
    WaitForFirstSave(log);
    usleep(std::uniform_int_distribution<useconds_t>(0, 12000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with status " << WEXITSTATUS(status) << " (kill "
                                     << kill << ")";

    const CrashLog saves = ParseCrashLog(ReadFile(log), loaded);
    if (saves.pending) ++midSave;
    platform::FileStore store(dir);
    ASSERT_EQ(store.Notice(), "") << "kill " << kill;
    loaded = platform::FormatStoreFile(store.Entries());
    const bool before = loaded == saves.committed;
    const bool after = saves.pending && loaded == *saves.pending;
    ASSERT_TRUE(before || after) << "kill " << kill << " loaded:\n"
                                 << loaded << "\nlast saved:\n"
                                 << saves.committed << "\ninterrupted:\n"
                                 << saves.pending.value_or("(none)");
  }
  // Most kills must land inside a save, or the test shows nothing.
  EXPECT_GT(midSave, kKills / 10) << "kills inside a save: " << midSave;
  std::printf("%d of %d kills landed inside a save\n", midSave, kKills);
  std::filesystem::remove_all(pattern);
}

// Saving as the game saves, deferred to the end of each frame and written by
// the store's writer thread: a kill at any moment loses at most the changes
// made since the last write that landed began (the frames since it was
// handed over), never anything older, and never leaves a mixed store.
TEST(StoreCrash, AKilledGameLosesAtMostWhatItsWriterHadNotPutInPlace) {
  constexpr int kKills = 300;
  char pattern[] = "/tmp/lanecode-writer-crash-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = std::string(pattern) + "/data";
  const std::string log = std::string(pattern) + "/saves.log";
  std::mt19937 random(20251225);
  std::string loaded = platform::FormatStoreFile({});
  int inFlight = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    std::filesystem::remove(log);
    const pid_t child = StartChild(dir, log, random(), STORE_WRITER_CRASH_CHILD);
    ASSERT_GT(child, 0);
    WaitForFirstSave(log);
    usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with status " << WEXITSTATUS(status) << " (kill "
                                     << kill << ")";

    const WriterLog saves = ParseWriterLog(ReadFile(log));
    ASSERT_TRUE(PlacedInHandOverOrder(saves)) << "kill " << kill << ": an older text was put in place after a newer one";
    const std::vector<std::string> allowed = TextsAfterAKill(saves, loaded);
    platform::FileStore store(dir);
    ASSERT_EQ(store.Notice(), "") << "kill " << kill;
    const std::string now = platform::FormatStoreFile(store.Entries());
    bool found = false;
    for (const std::string& text : allowed) found = found || now == text;
    ASSERT_TRUE(found) << "kill " << kill << " loaded:\n" << now << "\nlast in place:\n" << allowed.front();
    if (allowed.size() > 1 && allowed.back() != allowed.front()) ++inFlight;
    loaded = now;
  }
  // Kills must often find handed-over texts not yet in place, or the test
  // shows little.
  EXPECT_GT(inFlight, kKills / 10) << "kills with a write in flight or waiting: " << inFlight;
  std::printf("%d of %d kills found a write in flight or waiting\n", inFlight, kKills);
  std::filesystem::remove_all(pattern);
}
