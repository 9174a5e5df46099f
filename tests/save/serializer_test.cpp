/*
 * Checks that a set of savables becomes one fixed JSON text, that the text reads back, and how
 * much of a damaged document survives. Small builders assemble sets for Write, while Read takes
 * literal documents and answers with ok, error, savables and repairs. A broken document fails
 * whole with an error, an entry of an unknown class is dropped, and a malformed entry or pair is
 * lost alone with a line in repairs. The worked example serves both directions.
 */
#include "save/collection_savable.hpp"
#include "save/game_state_savables.hpp"
#include "save/savable_set_serializer.hpp"
#include "save/settings_savables.hpp"
#include "save_fixture.hpp"

using SaveSystem::Internal::SavableSetSerializer;
using Savables = std::vector<std::unique_ptr<Savable>>;

namespace {

template <class T, class V>
std::unique_ptr<Savable> With(V value) {
  auto s = std::make_unique<T>();
  s->SetValue(value);
  return s;
}

std::unique_ptr<Savable> Collection(std::initializer_list<const char*> ids) {
  auto c = std::make_unique<CollectionSavable>();
  for (const char* id : ids) c->Unlock(id);
  return c;
}

// Moves the arguments into one vector in their order and skips null ones, so Of(a, b) yields two
// elements. A braced vector initialiser would have to copy the pointers, which a unique_ptr does
// not allow.
Savables Of(std::unique_ptr<Savable> a, std::unique_ptr<Savable> b = nullptr, std::unique_ptr<Savable> c = nullptr,
            std::unique_ptr<Savable> d = nullptr) {
  Savables all;
  for (auto* s : {&a, &b, &c, &d})
    if (*s) all.push_back(std::move(*s));
  return all;
}

// Compared byte for byte, so the indent, the space after each colon and the missing final newline
// all matter. The order matters too: later tests expect the level index at 0, the currency at 1
// and the collection at 2.
const char* const kWorkedExample = R"([
  {
    "$type": "LevelIndexSavable, Lanecode",
    "Value": 4
  },
  {
    "$type": "CurrencySavable, Lanecode",
    "Value": 120
  },
  {
    "$type": "CollectionSavable, Lanecode",
    "Dictionary": {
      "Sedan": true
    }
  },
  {
    "$type": "LastUnlockedCollectibleSavable, Lanecode",
    "Value": "Sedan"
  }
])";

}  // namespace

TEST(Serializer, WritesTheDocumentByteForByte) {
  EXPECT_EQ(SavableSetSerializer::Write(Of(With<LevelIndexSavable>(4), With<CurrencySavable>(120),
                                           Collection({"Sedan"}), With<LastUnlockedCollectibleSavable>("Sedan"))),
            kWorkedExample);
  EXPECT_EQ(SavableSetSerializer::Write(Of(With<AudioSettingSavable>(true), With<MusicSettingSavable>(false))),
            R"([
  {
    "$type": "AudioSettingSavable, Lanecode",
    "Value": true
  },
  {
    "$type": "MusicSettingSavable, Lanecode",
    "Value": false
  }
])");
  EXPECT_EQ(SavableSetSerializer::Write({}), "[]");
  EXPECT_EQ(SavableSetSerializer::Write(Of(Collection({}))), R"([
  {
    "$type": "CollectionSavable, Lanecode",
    "Dictionary": {}
  }
])");
}

TEST(Serializer, ReadsWhatItWrites) {
  auto read = SavableSetSerializer::Read(kWorkedExample);
  ASSERT_TRUE(read.ok) << read.error;
  ASSERT_EQ(read.savables.size(), 4u);
  // A dynamic_cast to a reference throws std::bad_cast on a mismatch, so this checks the class at
  // that place as well as the value.
  EXPECT_EQ(dynamic_cast<LevelIndexSavable&>(*read.savables[0]).Value(), 4);
  EXPECT_TRUE(dynamic_cast<CollectionSavable&>(*read.savables[2]).IsUnlocked("Sedan"));
  EXPECT_EQ(SavableSetSerializer::Write(read.savables), kWorkedExample);
}

// Only the first letter is raised, and only on the way out: sedan is stored as Sedan, so after a
// round trip the lookup of sedan fails. The empty key has no letter to raise, and éclair stays as
// it is because its first letter lies outside ASCII.
TEST(Serializer, NamingRuleAppliesToDictionaryKeysOnWritingOnly) {
  struct Case {
    const char* key;
    const char* written;
  } cases[] = {{"sedan", "Sedan"}, {"x", "X"}, {"Sedan", "Sedan"}, {"ab", "Ab"}, {"", ""}, {"éclair", "éclair"}};
  for (const Case& c : cases) {
    EXPECT_EQ(SavableSetSerializer::PascalCaseNameContractResolver::ResolvePropertyName(c.key), c.written) << c.key;
  }
  const std::string text = SavableSetSerializer::Write(Of(Collection({"sedan", "x"})));
  EXPECT_NE(text.find("\"Sedan\": true"), std::string::npos) << text;
  EXPECT_NE(text.find("\"X\": true"), std::string::npos) << text;
  auto read = SavableSetSerializer::Read(text);
  ASSERT_TRUE(read.ok);
  auto& collection = dynamic_cast<CollectionSavable&>(*read.savables[0]);
  EXPECT_TRUE(collection.IsUnlocked("Sedan"));
  EXPECT_FALSE(collection.IsUnlocked("sedan"));
  EXPECT_TRUE(collection.IsUnlocked("X"));
  // A key that already stands upper-case in a document is read as it stands.
  auto lower = SavableSetSerializer::Read(R"([{"$type": "CollectionSavable, Lanecode", "Dictionary": {"van": true}}])");
  ASSERT_TRUE(lower.ok);
  EXPECT_TRUE(dynamic_cast<CollectionSavable&>(*lower.savables[0]).IsUnlocked("van"));
}

// The tag has to match in class and module: CurrencySavable is dropped both with another module
// and with none. The survivors close up, so the currency that stands third in the document is
// savables[1], holding its own 7 and not the dropped 9.
TEST(Serializer, EntriesOfUnknownClassesAreDroppedAndTheRestLoads) {
  const char* tags[] = {"RemovedSavable, Lanecode", "CurrencySavable, OtherModule", "CurrencySavable",
                        "std::string, Lanecode"};
  for (const char* tag : tags) {
    const std::string doc = std::string(R"([{"$type": "LevelIndexSavable, Lanecode", "Value": 3},
      {"$type": ")") + tag + R"(", "Value": 9},
      {"$type": "CurrencySavable, Lanecode", "Value": 7}])";
    auto read = SavableSetSerializer::Read(doc);
    ASSERT_TRUE(read.ok) << tag << ": " << read.error;
    ASSERT_EQ(read.savables.size(), 2u) << tag;
    EXPECT_EQ(dynamic_cast<LevelIndexSavable&>(*read.savables[0]).Value(), 3);
    EXPECT_EQ(dynamic_cast<CurrencySavable&>(*read.savables[1]).Value(), 7);
  }
}

TEST(Serializer, ADocumentThatIsNoArrayIsRejectedWhole) {
  const std::string tooDeep = "[" + std::string(20000, '[') + std::string(20000, ']') + "]";
  // The 40 brackets make 42 levels together with the array and the object around them. A currency
  // value of the wrong kind normally costs just its entry, yet this document has to fail whole.
  const std::string deepValue =
      R"([{"$type": "CurrencySavable, Lanecode", "Value": )" + std::string(40, '[') + std::string(40, ']') + "}]";
  const std::string docs[] = {
      "not json",
      "[{\"$type\": \"CurrencySavable, Lanecode\", \"Value\": 1}",                         // cut short
      R"({"$type": "CurrencySavable, Lanecode", "Value": 1})",                             // not an array
      "[{\"$type\": \"LastUnlockedCollectibleSavable, Lanecode\", \"Value\": \"\xff\"}]",  // not UTF-8
      tooDeep,
      deepValue,
  };
  for (const std::string& doc : docs) {
    auto read = SavableSetSerializer::Read(doc);
    EXPECT_FALSE(read.ok) << doc.substr(0, 80);
    EXPECT_FALSE(read.error.empty()) << doc.substr(0, 80);
    EXPECT_TRUE(read.savables.empty()) << doc.substr(0, 80);
  }
  EXPECT_NE(SavableSetSerializer::Read(tooDeep).error.find("nested deeper"), std::string::npos);
}

// One bad entry among good ones loses that entry alone, and says so.
TEST(Serializer, ABadEntryIsLeftOutAloneAndReported) {
  // The first three are no object, an entry without a tag and a tag that is no string; the others
  // carry content of the wrong kind for their class. 4294967296 is 2 to the 32nd: cut down to 32
  // bits it would become 0 and pass unnoticed.
  const char* bad[] = {
      "5",
      R"({"Value": 1})",
      R"({"$type": 5, "Value": 1})",
      R"({"$type": "CurrencySavable, Lanecode", "Value": "120"})",
      R"({"$type": "CurrencySavable, Lanecode", "Value": 1.5})",
      R"({"$type": "CurrencySavable, Lanecode", "Value": 4294967296})",
      R"({"$type": "AudioSettingSavable, Lanecode", "Value": 1})",
      R"({"$type": "CollectionSavable, Lanecode", "Dictionary": [true]})",
  };
  for (const char* entry : bad) {
    const std::string doc = std::string(R"([{"$type": "LevelIndexSavable, Lanecode", "Value": 3}, )") + entry +
                            R"(, {"$type": "MusicSettingSavable, Lanecode", "Value": false}])";
    auto read = SavableSetSerializer::Read(doc);
    ASSERT_TRUE(read.ok) << entry << ": " << read.error;
    ASSERT_EQ(read.savables.size(), 2u) << entry;
    EXPECT_EQ(dynamic_cast<LevelIndexSavable&>(*read.savables[0]).Value(), 3);
    EXPECT_FALSE(dynamic_cast<MusicSettingSavable&>(*read.savables[1]).Value());
    ASSERT_EQ(read.repairs.size(), 1u) << entry;
    // With start 0, rfind can match only at the front, so this tests the beginning and leaves the
    // reason in brackets open. Entries count from 1, and the bad one stands second.
    EXPECT_EQ(read.repairs[0].rfind("entry 2 is left out (", 0), 0u) << read.repairs[0];
  }
  // In a map, a pair of the wrong kind goes alone: the other cars stay unlocked.
  auto read = SavableSetSerializer::Read(
      R"([{"$type": "CollectionSavable, Lanecode", "Dictionary": {"Sedan": true, "Van": "yes", "Bus": [1], "Taxi": true}}])");
  ASSERT_TRUE(read.ok) << read.error;
  auto& collection = dynamic_cast<CollectionSavable&>(*read.savables.at(0));
  EXPECT_TRUE(collection.IsUnlocked("Sedan") && collection.IsUnlocked("Taxi"));
  EXPECT_FALSE(collection.IsUnlocked("Van") || collection.IsUnlocked("Bus"));
  ASSERT_EQ(read.repairs.size(), 1u);
  // Pairs lost from one map share a single line that gives their number, here Van and Bus, so
  // repairs holds one element, not two.
  EXPECT_EQ(read.repairs[0], "entry 1 (CollectionSavable) loses 2 pairs of the wrong kind");
}

// No step is quadratic: a collection of many ids reads and writes back in
// document order (its speed is measured by bench_save).
TEST(Serializer, ALargeCollectionKeepsItsOrderThroughAReadAndAWrite) {
  std::string doc = R"([{"$type": "CollectionSavable, Lanecode", "Dictionary": {)";
  // The ids run down from Car2999 to Car0, so a map that sorted its keys would write Car0 first
  // and fail the order check.
  for (int i = 0; i < 3000; ++i) doc += (i ? ", " : "") + std::string("\"Car") + std::to_string(2999 - i) + "\": true";
  doc += "}}]";
  auto read = SavableSetSerializer::Read(doc);
  ASSERT_TRUE(read.ok) << read.error;
  const std::string written = SavableSetSerializer::Write(read.savables);
  EXPECT_LT(written.find("\"Car2999\""), written.find("\"Car0\""));
  auto again = SavableSetSerializer::Read(written);
  EXPECT_EQ(SavableSetSerializer::Write(again.savables), written);
}

// A null Value counts as absent: the currency keeps its default 0 and the entry stays. Members the
// class does not use are passed over. The last entry shows that the tag may follow the value and
// that spaces around its two names do not matter.
TEST(Serializer, NullsAndForeignMembersAreIgnored) {
  auto read = SavableSetSerializer::Read(R"([
    {"$type": "CurrencySavable, Lanecode", "Value": null, "Bonus": 1.5, "Dictionary": {}},
    {"$type": "AudioSettingSavable, Lanecode"},
    {"Value": false, "$type": " MusicSettingSavable ,  Lanecode "}
  ])");
  ASSERT_TRUE(read.ok) << read.error;
  ASSERT_EQ(read.savables.size(), 3u);
  EXPECT_EQ(dynamic_cast<CurrencySavable&>(*read.savables[0]).Value(), 0);
  EXPECT_TRUE(dynamic_cast<AudioSettingSavable&>(*read.savables[1]).Value()) << "a missing Value keeps the default";
  EXPECT_FALSE(dynamic_cast<MusicSettingSavable&>(*read.savables[2]).Value());
}

TEST(Serializer, ReadingPublishesNothing) {
  std::vector<const Savable*> changed;
  auto sub = SavableChanged::Subscribe([&](const SavableChanged& e) { changed.push_back(e.Savable.Get()); });
  auto read = SavableSetSerializer::Read(kWorkedExample);
  ASSERT_TRUE(read.ok);
  EXPECT_TRUE(changed.empty());
  auto& currency = dynamic_cast<CurrencySavable&>(*read.savables[1]);
  // The loaded value was 120, so 121 is a real change, and it has to reach the subscriber exactly
  // once.
  currency.SetValue(121);
  EXPECT_EQ(changed.size(), 1u) << "a loaded savable counts as initialized";
}
