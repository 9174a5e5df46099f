// The real program on damaged input: saved data, save documents, asset
// bundles, command lines and failing disks, each built here by the test.
// Every case must play on or stop with a message, within a memory limit and
// a time limit, and keep the player's data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "integration/support/file_text.hpp"
#include "integration/support/run_program.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

#if LANECODE_ADDRESS_SANITIZED
constexpr long long kMemoryLimit = 0;  // the sanitizer reserves terabytes of address space
constexpr double kSecondsLimit = 240;
#else
// One gibibyte, 1,073,741,824 bytes. The LL suffix gives the shift the same 64-bit type as the
// constant.
constexpr long long kMemoryLimit = 1LL << 30;
constexpr double kSecondsLimit = 90;
#endif

// Creates missing parent folders and replaces a file that is already there. Binary mode keeps zero
// bytes and line ends as given. The temporary stream closes at the end of the statement, so the
// text is out of its buffer before the program is run on it.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Nested(3) gives "[[[]]]": brackets that balance, so the text is valid JSON and only its depth
// can be objected to.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A save document of the savables given as (class, "Value" JSON text).
std::string Document(const std::vector<std::pair<std::string, std::string>>& values) {
  // Each value goes in as raw JSON, so a case can choose a wrong type: "120" with its quotes is
  // text, 6 is a number. {"LevelIndexSavable", "6"} becomes {"$type": "LevelIndexSavable,
  // Lanecode", "Value": 6}. The text starts as "[", so a size above 1 means an element is already
  // there and a comma is due.
  std::string doc = "[";
  for (const auto& [type, value] : values)
    doc +=
        (doc.size() > 1 ? ", " : "") + std::string(R"({"$type": ")") + type + R"(, Lanecode", "Value": )" + value + "}";
  return doc + "]";
}

// A store file holding these string entries (written the way a person or a
// damaged disk might: the JSON is built by hand, so keys may repeat).
std::string StoreFile(const std::vector<std::pair<std::string, std::string>>& members) {
  // Keys are quoted and escaped here, but each entry is pasted as it stands and must already be
  // JSON, as StringEntry returns it.
  std::string entries;
  for (const auto& [key, entry] : members)
    entries += (entries.empty() ? "" : ",\n    ") + json(key).dump() + ": " + entry;
  return "{\n  \"format\": 1,\n  \"entries\": {\n    " + entries + "\n  }\n}\n";
}

// dump() adds the quotes and escapes the inner ones, so a whole JSON document can travel as one
// string value. Reading it back therefore takes two parses, as in LevelIndex.
std::string StringEntry(const std::string& value) {
  return R"({"type": "string", "value": )" + json(value).dump() + "}";
}

// The game state of a player on level 7 with some currency and the policy accepted.
const std::string kProgress =
    Document({{"PolicyAcceptedSavable", "true"}, {"LevelIndexSavable", "6"}, {"CurrencySavable", "55"}});

// The fixture's helpers are public: the case tables call them on it.
class DamagedInput : public ::testing::Test {
 public:
  void SetUp() override {
    std::random_device seed;
    // The random suffix keeps test processes that run side by side out of each other's folders.
    root = fs::temp_directory_path() / ("lanecode-damaged-" + std::to_string(seed()));
    fs::create_directories(root);
  }
  void TearDown() override {
    std::error_code ec;
    // A test that ends early may leave its data folder read-only, and files in such a folder
    // cannot be deleted. Owner rights are therefore added back before the removal. The error_code
    // overloads report through ec instead of throwing out of the teardown.
    fs::permissions(data, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root, ec);
  }

  // A fresh case: an empty data folder and, when asked, a copy of the bundle.
  void Fresh(const std::string& name) {
    // The name becomes a folder name, so it must hold no slash and be unique within one test: an
    // existing folder would be reused with its files.
    dir = root / name;
    data = dir / "data";
    fs::create_directories(data);
    // An empty bundle makes Run use the shared assets. Clearing both members keeps one case's
    // settings from the next, so a case sets them after this call.
    bundle.clear();
    environment.clear();
  }
  fs::path CopyBundle() {
    // Setting the member is what points the next Run at the copy. Damage is done to the copy
    // alone, and the shared assets stay intact for the other cases.
    bundle = dir / "bundle";
    fs::copy(LANECODE_ASSETS, bundle, fs::copy_options::recursive);
    return bundle;
  }
  std::string Store() const { return ReadFile(data / "prefs.json"); }
  // The entries of the store the program left, read back.
  json Entries() const { return json::parse(Store(), nullptr, false).value("entries", json::object()); }
  std::string EntryText(const std::string& key) const {
    const json e = Entries();
    // The contains test must come first: operator[] on a const json requires the key to exist. A
    // missing entry and one of another type both give an empty string.
    return e.contains(key) && e[key]["value"].is_string() ? e[key]["value"].get<std::string>() : std::string();
  }
  // The level index the game state document now holds, or -1.
  long long LevelIndex() const {
    // The document is JSON inside a string of the store, hence this second parse. With exceptions
    // off, bad text gives a discarded value, which is no array, so the loop below runs over
    // nothing and the result is -1. Indexes count from 0: index 6 is level 7.
    const json doc = json::parse(EntryText("DefaultGameState"), nullptr, false);
    for (const json& entry : doc.is_array() ? doc : json::array())
      if (entry.value("$type", "") == "LevelIndexSavable, Lanecode") return entry.value("Value", -1LL);
    return -1;
  }
  // Files of the data folder whose name begins with prefix.
  std::vector<fs::path> Named(const std::string& prefix) const {
    std::vector<fs::path> out;
    // Searching backwards from position 0 can match only at the start of the name, so this is a
    // prefix test.
    for (const auto& f : fs::directory_iterator(data))
      if (f.path().filename().string().rfind(prefix, 0) == 0) out.push_back(f.path());
    return out;
  }
  bool KeptAside(const std::string& original) const {
    // The end of the name is the program's choice, so the copy is recognised by its content, which
    // must equal the original byte for byte.
    for (const fs::path& f : Named("prefs.json.unreadable-"))
      if (ReadFile(f) == original) return true;
    return false;
  }

  // Runs the program on this case; the arguments replace the usual ones
  // (a seeded built-in player on level 1) when given.
  RunOutcome Run(std::vector<std::string> args = {}) {
    // Given arguments replace this whole list, so such a caller must repeat the flags it still
    // wants, --headless among them.
    if (args.empty()) args = {"--headless", "--autoplay", "--seed", "1", "--levels", "1", "--seconds", "60"};
    bool hasDataDir = false;
    for (const std::string& a : args) hasDataDir = hasDataDir || a == "--data-dir";
    // A case that brings its own --data-dir, even an empty one or /proc, keeps it. Otherwise the
    // case's folder is added, so the run works on the files prepared there.
    if (!hasDataDir) args.insert(args.end(), {"--data-dir", data.string()});
    // The log and both output files lie beside the data folder, not in it, so they can still be
    // written when that folder is read-only.
    args.insert(args.end(), {"--event-log", (dir / "events.jsonl").string()});
    RunBounds bounds;
    bounds.memoryBytes = kMemoryLimit;
    bounds.seconds = kSecondsLimit;
    bounds.environment = environment;
    bounds.environment.emplace_back("LANECODE_ASSETS", bundle.empty() ? std::string(LANECODE_ASSETS) : bundle.string());
    bounds.stdoutPath = (dir / "out.txt").string();
    bounds.stderrPath = (dir / "err.txt").string();
    RunOutcome outcome = RunProgramWithin(args, bounds);
    // Replaced by every run. Expect reads this member, so it has to be called before the next Run.
    said = ReadFile(dir / "err.txt");
    return outcome;
  }
  // Checks the outcome of a run: exit status, nothing ran away, and what it said.
  void Expect(const RunOutcome& outcome, int status, const std::vector<std::string>& parts) {
    // These checks do not stop the test, so one run can report several failures, each with what
    // the program printed. The parts may appear in any order; an empty list checks only how the
    // run ended.
    EXPECT_FALSE(outcome.timedOut) << "ran past the time limit";
    EXPECT_EQ(outcome.signal, 0) << "killed by signal " << outcome.signal << "\n" << said;
    EXPECT_EQ(outcome.status, status) << said;
    for (const std::string& part : parts)
      EXPECT_NE(said.find(part), std::string::npos) << "missing: " << part << "\n" << said;
  }

  // They nest: root holds one dir per case, and dir holds data and, after CopyBundle, bundle.
  fs::path root, dir, data, bundle;
  // Extra variables for the program's runs. They stay in force for later runs of the same case
  // until changed or cleared by Fresh.
  std::vector<std::pair<std::string, std::string>> environment;
  std::string said;
};

// One row of a table for RunCases. The name serves as trace text and as folder name, so the rules
// of Fresh apply to it.
struct Case {
  const char* name;
  std::function<void(DamagedInput&)> prepare;
  int status;
  std::vector<std::string> said;
  std::function<void(DamagedInput&)> check;  // the player's data was kept
};

void RunCases(DamagedInput& t, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The order matters: Fresh empties the case before prepare fills it, and check looks at what
    // the run left behind.
    t.Fresh(c.name);
    c.prepare(t);
    t.Expect(t.Run(), c.status, c.said);
    if (c.check) c.check(t);
  }
}

}  // namespace

TEST_F(DamagedInput, DamagedStoresAreKeptAsideAndTheGamePlaysOn) {
  const std::string deep = "{\"format\": 1, \"entries\": {\"Rated\": " + Nested(20000) + "}}";
  // The first 60 characters end just inside the entry: the key and its colon reach character 56,
  // and {"ty is all that remains of the value. No progress can be read from this file, so it must
  // come from the backup.
  const std::string torn = StoreFile({{"DefaultGameState", StringEntry(kProgress)}}).substr(0, 60);
  std::string garbage(4096, '\0');
  // The fixed seed gives the same 4096 bytes on every run, so a failure can be repeated. Each
  // character takes the low byte of one draw.
  std::mt19937 bytes(7);
  for (char& c : garbage) c = static_cast<char>(bytes());
  std::string many;
  for (int i = 0; i < 50000; ++i)
    many += (many.empty() ? "" : ",") + json("K" + std::to_string(i)).dump() + R"(:{"type":"int","value":1})";
  const std::string large = "{\"format\": 1, \"entries\": {" + many + "}}";
  RunCases(*this, {
                      {"nested 20,000 levels deep",
                       [&](DamagedInput& t) { Write(t.data / "prefs.json", deep); },
                       0,
                       {"prefs.json is unreadable (nested deeper than"},
                       [&](DamagedInput& t) { EXPECT_TRUE(t.KeptAside(deep)); }},
                      {"torn, with a readable previous copy",
                       [&](DamagedInput& t) {
                         Write(t.data / "prefs.json", torn);
                         Write(t.data / "prefs.json.bak", StoreFile({{"DefaultGameState", StringEntry(kProgress)}}));
                       },
                       0,
                       {"started from the previous copy prefs.json.bak"},
                       [&](DamagedInput& t) {
                         EXPECT_TRUE(t.KeptAside(torn));
                         // At least 6, not exactly 6, because the run itself plays a level and may
                         // move the index on.
                         EXPECT_GE(t.LevelIndex(), 6) << "the progress of the previous copy";
                       }},
                      {"random bytes",
                       [&](DamagedInput& t) { Write(t.data / "prefs.json", garbage); },
                       0,
                       {"prefs.json is unreadable"},
                       [&](DamagedInput& t) { EXPECT_TRUE(t.KeptAside(garbage)); }},
                      {"a repeated key whose last copy has another type",
                       [&](DamagedInput& t) {
                         // The string with the real progress comes first and the integer last. A
                         // reader that simply let the last copy win would lose the progress.
                         Write(t.data / "prefs.json",
                               StoreFile({{"DefaultGameState", StringEntry(kProgress)},
                                          {"DefaultGameState", R"({"type": "int", "value": 3})"}}));
                       },
                       0,
                       {"entry \"DefaultGameState\" appears more than once"},
                       [&](DamagedInput& t) {
                         EXPECT_GE(t.LevelIndex(), 6) << "the real progress is used";
                         EXPECT_EQ(t.Entries()["DefaultGameState.duplicate"]["value"], 3) << "and the other copy kept";
                       }},
                      {"50,000 entries",
                       [&](DamagedInput& t) { Write(t.data / "prefs.json", large); },
                       0,
                       {},
                       [&](DamagedInput& t) {
                         // Counts only the K entries, because the program adds entries of its own
                         // to the same store.
                         size_t kept = 0;
                         const json entries = t.Entries();
                         for (const auto& [key, entry] : entries.items())
                           kept += key[0] == 'K' && entry["value"] == 1;
                         EXPECT_EQ(kept, 50000u) << "every entry kept";
                       }},
                  });
}

TEST_F(DamagedInput, ADamagedDocumentLosesOnlyWhatIsDamaged) {
  // The outer brackets make this an array, as a save document is, with one element that is 20,000
  // levels deep.
  const std::string deep = "[" + Nested(20000) + "]";
  std::string ids;
  for (int i = 0; i < 100000; ++i) ids += (ids.empty() ? "" : ", ") + json("Car" + std::to_string(i)).dump() + ": true";
  const std::string collection = R"([{"$type": "PolicyAcceptedSavable, Lanecode", "Value": true},
      {"$type": "CollectionSavable, Lanecode", "Dictionary": {)" +
                                 ids + "}}]";
  // Empty or negative fields switch checks off: no said means no message and no kept copy is
  // looked for, and level -1 skips the index. The messages count entries from 1, so "entry 3" is
  // the currency, third in its document.
  struct Doc {
    const char* name;
    std::string doc;
    std::string said;
    long long level;    // the level index the saved game must still hold (at least), -1 for none
    std::string stays;  // a part of the document that must stay
  } docs[] = {
      {"nested 20,000 levels deep", deep, "DefaultGameState is unreadable (nested deeper than", -1, ""},
      {"a currency written as text",
       Document({{"PolicyAcceptedSavable", "true"}, {"LevelIndexSavable", "6"}, {"CurrencySavable", "\"120\""}}),
       "DefaultGameState: entry 3 is left out", 6, ""},
      {"a number too large for its type",
       Document({{"PolicyAcceptedSavable", "true"}, {"LevelIndexSavable", "6"}, {"CurrencySavable", "99999999999"}}),
       "holds an integer outside 32 bits", 6, ""},
      {"a type tag that is no text",
       R"([{"$type": "PolicyAcceptedSavable, Lanecode", "Value": true}, {"$type": 5, "Value": 1},
           {"$type": "LevelIndexSavable, Lanecode", "Value": 6}])",
       "has no \"$type\" string", 6, ""},
      {"the last level index of all",
       Document({{"PolicyAcceptedSavable", "true"}, {"LevelIndexSavable", "2147483647"}}), "", 2147483647, ""},
      {"a collection of 100,000 ids", collection, "", -1, "\"Car99999\": true"},
  };
  for (const Doc& d : docs) {
    SCOPED_TRACE(d.name);
    Fresh(d.name);
    // The sound Rated entry rides along in every store, to show that damage in the game state does
    // not spread to its neighbours.
    Write(data / "prefs.json",
          StoreFile({{"DefaultGameState", StringEntry(d.doc)}, {"Rated", R"({"type": "int", "value": 1})"}}));
    Expect(Run(), 0, d.said.empty() ? std::vector<std::string>{} : std::vector<std::string>{d.said});
    if (!d.said.empty()) {
      EXPECT_EQ(EntryText("DefaultGameState.unreadable"), d.doc) << "the document as it was is kept";
    }
    if (d.level >= 0) {
      // For the index 2147483647, the largest signed 32-bit value, this also catches an overflow:
      // one step further would wrap to a negative number.
      EXPECT_GE(LevelIndex(), d.level);
    }
    if (!d.stays.empty()) {
      EXPECT_NE(EntryText("DefaultGameState").find(d.stays), std::string::npos);
    }
    EXPECT_EQ(Entries()["Rated"]["value"], 1) << "the other entries stay";
  }
}

TEST_F(DamagedInput, ADamagedBundleIsRefusedNamingTheFileAndTheFieldAndFallsBack) {
  auto edit = [](const fs::path& file, const std::function<void(json&)>& change) {
    // The file is parsed, changed and written back whole, so it stays valid JSON and only the
    // changed field is at fault.
    json doc = json::parse(ReadFile(file));
    change(doc);
    Write(file, doc.dump(2));
  };
  // Every case starts from a player on level 7, whose progress must stay.
  auto with = [](std::function<void(DamagedInput&, const fs::path&)> damage) {
    // damage is captured by value because the returned function is called later from the table,
    // when the parameter is gone. Each call copies the bundle anew, so damage does not add up
    // between cases.
    return [damage](DamagedInput& t) {
      Write(t.data / "prefs.json", StoreFile({{"DefaultGameState", StringEntry(kProgress)}}));
      damage(t, t.CopyBundle());
    };
  };
  auto progressKept = [](DamagedInput& t) { EXPECT_GE(t.LevelIndex(), 6); };
  RunCases(
      *this,
      {
          {"a second collection",
           with([](DamagedInput&, const fs::path& b) { fs::copy(b / "collection.json", b / "cars" / "more.json"); }),
           0,
           {"more than one car collection (cars/more.json, collection.json): cars/more.json is used"},
           progressKept},
          {"no collection",
           with([](DamagedInput&, const fs::path& b) { fs::remove(b / "collection.json"); }),
           0,
           {"the car collection asset is missing: every car template is used"},
           progressKept},
          {"a road closed a billion units back",
           with([&](DamagedInput&, const fs::path& b) {
             // -1e30 is a valid, finite JSON number, so only the range check can refuse it.
             edit(b / "roads" / "ThreeLaneRoad.json", [](json& d) { d["ClosedEndZ"] = -1e30; });
           }),
           0,
           {"roads/ThreeLaneRoad.json: \"ClosedEndZ\" must be a number from -500 to 500", "a plain road is used"},
           progressKept},
          {"a missing environment file",
           with([](DamagedInput&, const fs::path& b) { fs::remove(b / "environment" / "Countryside.json"); }),
           0,
           {"no environment set named Countryside", "the roads are built from the layouts"},
           progressKept},
          {"a giant car part",
           with([&](DamagedInput&, const fs::path& b) {
             edit(b / "cars" / "Sedan.json", [](json& d) { d["Body"]["Parts"][0]["Size"] = {1e6, 1e6, 1e6}; });
           }),
           0,
           {"cars/Sedan.json: \"Body\": a part's \"Size\""},
           progressKept},
          {"a hand-made level for index two billion",
           with([&](DamagedInput&, const fs::path& b) {
             // Two billion still fits a signed 32-bit integer, whose limit is 2,147,483,647, so
             // the refusal has to come from the field's own range.
             edit(b / "levels" / "Level2.json", [](json& d) { d["LevelIndex"] = 2000000000; });
           }),
           0,
           {"levels/Level2.json: \"LevelIndex\" must be a whole number from -1 to 100000"},
           progressKept},
          {"required passes beyond any level",
           with([&](DamagedInput&, const fs::path& b) {
             // The braces build [[0, 1e30]], a curve with a single point. The inner pair becomes
             // an array and not an object member because its first element is no string.
             edit(b / "levels" / "LevelSettings.json", [](json& d) { d["RequiredProgressCurve"] = {{0, 1e30}}; });
           }),
           0,
           {"levels/LevelSettings.json: \"RequiredProgressCurve\" values must lie from 1 to 10000", "built-in curves"},
           progressKept},
          {"an asset nested 20,000 levels deep",
           with([](DamagedInput&, const fs::path& b) {
             // A new file beside the real cars, so the game still has templates to play with once
             // this one is refused.
             Write(b / "cars" / "Deep.json", "{\"type\": \"CarTemplate\", \"Body\": " + Nested(20000) + "}");
           }),
           0,
           {"cars/Deep.json: nested deeper than"},
           progressKept},
          {"no car at all",
           with([](DamagedInput&, const fs::path& b) { fs::remove_all(b / "cars"); }),
           1,
           {"the game cannot start: no car template could be built"},
           [](DamagedInput& t) {
             // Exact equality, unlike the other cases: the game stops before any play, so the
             // store must not be rewritten at all.
             EXPECT_EQ(t.Store(), StoreFile({{"DefaultGameState", StringEntry(kProgress)}})) << "untouched";
           }},
      });
}

TEST_F(DamagedInput, TheCommandLineRefusesWithStatusTwoOrPlays) {
  struct Line {
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> environment;
    // 2 for a refused line, 0 for one that plays. The two tiny --seconds values mark the border:
    // 1e-400 is below what a double can hold and becomes 0, which is not positive, while 4e-324
    // rounds to the smallest positive double and is accepted.
    int status;
    std::string said;
  } lines[] = {
      {{"--headless", "--data-dir", ""}, {}, 2, "--data-dir needs a value, not an empty text"},
      {{"--headless", "--back-after", "3"}, {}, 2, "--back-after needs --autoplay"},
      {{"--headless", "--levels", " 1"}, {}, 2, "--levels needs a positive whole number"},
      {{"--headless", "--seconds", "1e-400"}, {}, 2, "--seconds needs a positive decimal number"},
      {{"--headless", "--seconds", "4e-324"}, {}, 0, ""},
      {{"--headless", "--seconds", "1"}, {{"LANECODE_FILE_FAULTS", "chew:EIO"}}, 2, "unknown operation 'chew'"},
  };
  int n = 0;
  for (const Line& line : lines) {
    SCOPED_TRACE(line.args.back());
    // Numbered folders, because the arguments themselves can be empty and could not name one.
    Fresh("line" + std::to_string(n++));
    // A home of its own: a refused line must not reach the player's real folder.
    environment = {{"HOME", (dir / "home").string()}, {"XDG_DATA_HOME", ""}};
    // Added after the home settings, not in place of them, so the line with a fault setting is
    // kept from the real folder too.
    for (const auto& e : line.environment) environment.push_back(e);
    Expect(Run(line.args), line.status,
           line.said.empty() ? std::vector<std::string>{} : std::vector<std::string>{line.said});
    if (line.status == 2) {
      EXPECT_FALSE(fs::exists(dir / "home" / ".local" / "share" / "lanecode"));
    }
  }
}

// The whole game on a disk that refuses: the failure is told (standard error,
// the event the notice shows), the run ends with status 1, and the store on
// disk is the one from before, whole.
TEST_F(DamagedInput, OnAFailingDiskTheFailureIsToldAndTheOldStoreStays) {
  struct Disk {
    const char* name;
    std::string faults;
    // Root ignores permission bits, so the folder is changed only for other users. The injected
    // faults apply to both, and the expected message is the same.
    bool readOnlyFolder;
    std::string said;
  } disks[] = {
      {"a full disk", "write:ENOSPC", false, "No space left on device"},
      {"a read-only folder", "open:EROFS,rename:EROFS,remove:EROFS", true, "Read-only file system"},
  };
  for (const Disk& disk : disks) {
    SCOPED_TRACE(disk.name);
    Fresh(disk.name);
    Expect(Run(), 0, {});  // a first session saves a store
    const std::string before = Store();
    // Stops here if the first session saved no level: the comparison with the old store below
    // would then prove nothing.
    ASSERT_NE(before.find("LevelIndexSavable"), std::string::npos);
    // Set only after the first session, which needs a working disk to leave a store behind.
    environment = {{"LANECODE_FILE_FAULTS", disk.faults}};
    // Without root, the folder really is read-only as well.
    if (disk.readOnlyFolder && geteuid() != 0) fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
    Expect(Run(), 1, {"lanecode: progress cannot be saved: ", disk.said});
    EXPECT_EQ(ReadFile(dir / "events.jsonl").find("\"event\":\"SaveFailed\"") != std::string::npos, true)
        << "the notice is told to show";
    // TearDown repairs only the last case's folder, so each case gives back the rights of its own.
    fs::permissions(data, fs::perms::owner_all);
    EXPECT_EQ(Store(), before) << "the old store, whole";
  }
  Fresh("proc");
  // /proc takes no new files, even from root, so this failure comes from the system itself and
  // needs no injected fault.
  Expect(Run({"--headless", "--autoplay", "--seed", "1", "--levels", "1", "--data-dir", "/proc"}), 1,
         {"lanecode: progress cannot be saved: create /proc/prefs.json.tmp"});

  // A disk that fills for the first writes and is freed: told when it works again, and all is saved.
  // (A level's changes come to a few writes: at most one a frame, off the frame.)
  Fresh("freed");
  environment = {{"LANECODE_FILE_FAULTS", "write:ENOSPC@1-2"}};
  // Both messages must come from the same run, and status 0 shows that a failure which was made
  // good does not count at the end.
  Expect(Run(), 0, {"progress cannot be saved", "saving works again"});
  // The folder started empty, so index 1 can only come from finishing the first level, index 0.
  // Without a saved level LevelIndex would give -1.
  EXPECT_GE(LevelIndex(), 1) << "the level played is saved";
}
