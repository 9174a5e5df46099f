/*
 * Exercises small core helpers: the two range types, draws made from a seed and a salt, lookup of
 * the one asset of a type, and the values events derive from their fields. The asset tests write
 * JSON files under a temporary folder, point the resource loader at it with SetRoot, and then ask
 * through Instance or Find. The root, the loader's counters and the global random source are
 * shared by the process, so tests seed or set the root first and compare counters by difference.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/collectible_identity.hpp"
#include "core/events/all.hpp"
#include "core/random_utils.hpp"
#include "core/ranges.hpp"
#include "core/singletons.hpp"
#include "engine/random.hpp"

TEST(Ranges, IntRangeExcludesMaxAndFloatRangeReachesBothEnds) {
  engine::Random::Seed(5);
  // An empty range gives its minimum, even though the maximum is otherwise left out.
  EXPECT_EQ(IntRange(3, 3).RandomValue(), 3);
  std::set<int> seen;
  // Two hundred draws make it practically impossible to miss 0 or 1 by chance, while a single 2
  // would fail the comparison.
  for (int i = 0; i < 200; ++i) seen.insert(IntRange(0, 2).RandomValue());
  EXPECT_EQ(seen, (std::set<int>{0, 1}));
  // Both ends are reachable: the extreme raw draws map exactly onto them.
  EXPECT_EQ(engine::Rng::UnitInclusive(0u), 0.0f);
  EXPECT_EQ(engine::Rng::UnitInclusive(0xFFFFFFFFu), 1.0f);
  for (int i = 0; i < 1000; ++i) {
    float v = FloatRange(0.5f, 10).RandomValue();
    ASSERT_GE(v, 0.5f);
    ASSERT_LE(v, 10.0f);
  }
}

TEST(RandomUtils, OnlyTheSumOfSeedAndSaltMattersAndGlobalSourceIsUntouched) {
  engine::Random::Seed(42);
  // A copy by value keeps the generator's state at this point. The last check draws once from
  // each, and the two agree only if no Range call in between advanced the global one.
  engine::Rng copy = engine::Random::Global();
  // 12 + 0 and 10 + 2 both make 12, so the draws must match.
  EXPECT_EQ(RandomUtils::Range(0, 5, 12, 0), RandomUtils::Range(0, 5, 10, 2));
  // The sum has to wrap around: INT32_MAX + 1 becomes INT32_MIN, the same as INT32_MIN + 0.
  EXPECT_EQ(RandomUtils::Range(0, 1000, INT32_MAX, 1), RandomUtils::Range(0, 1000, INT32_MIN, 0));
  EXPECT_EQ(RandomUtils::Range(4, 4, 1, 1), 4);
  EXPECT_THROW(RandomUtils::Range(5, 4, 0, 0), std::invalid_argument);
  EXPECT_EQ(engine::Random::Global().NextU32(), copy.NextU32());
}

namespace {
// A minimal asset type for the lookup tests. The "type" entry of a JSON file has to equal
// kTypeName for the file to count as a Tuning.
struct Tuning : AssetSingleton<Tuning> {
  static constexpr const char* kTypeName = "Tuning";
  int speed = 0;
  static std::unique_ptr<Tuning> FromJson(const nlohmann::json& doc, std::string&) {
    auto t = std::make_unique<Tuning>();
    // A file without "speed" still loads and reads as 0; second.json relies on this.
    t->speed = doc.value("speed", 0);
    return t;
  }
};
}  // namespace

TEST(AssetSingleton, LoadsOnceFailsOnTwoAndIsNullOnNone) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / "lanecode_asset_singleton";
  fs::remove_all(root);
  fs::create_directories(root / "a");
  engine::Resources::SetRoot(root.string());
  // Instance does not remember that it found nothing: the files written next are picked up without
  // another SetRoot.
  EXPECT_EQ(Tuning::Instance(), nullptr);
  std::ofstream(root / "a" / "tuning.json") << R"({"type": "Tuning", "speed": 7})";
  std::ofstream(root / "a" / "other.json") << R"({"type": "Other"})";
  ASSERT_NE(Tuning::Instance(), nullptr);
  int loads = engine::Resources::LoadCount();
  EXPECT_EQ(Tuning::Instance()->speed, 7);
  EXPECT_EQ(engine::Resources::LoadCount(), loads);  // cached

  // This one lies in the root itself and the first in a subfolder, so the search has to cover both
  // levels to see two.
  std::ofstream(root / "second.json") << R"({"type": "Tuning"})";
  engine::Resources::SetRoot(root.string());  // drops the cache
  EXPECT_THROW(Tuning::Instance(), InvalidOperationError);
  // Asking again throws again; the first failure does not turn into null or into one of the two
  // assets.
  EXPECT_THROW(Tuning::Instance(), InvalidOperationError);
  fs::remove_all(root);
}

// The game's reads never throw: two assets read as none, said once with
// their files, and neither none nor two makes every read search again.
TEST(AssetSingleton, FindIsGuardedAndSearchesOncePerLoadOfTheBundle) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / "lanecode_asset_singleton_find";
  fs::remove_all(root);
  fs::create_directories(root / "a");
  engine::Resources::SetRoot(root.string());
  const int before = engine::Resources::SearchCount();
  // Unlike Instance, Find remembers a miss: fifty reads cost one search, and only a new SetRoot
  // makes it look again.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Tuning::Find(), nullptr);
  EXPECT_EQ(engine::Resources::SearchCount(), before + 1);

  std::ofstream(root / "a" / "tuning.json") << R"({"type": "Tuning", "speed": 7})";
  std::ofstream(root / "second.json") << R"({"type": "Tuning"})";
  engine::Resources::SetRoot(root.string());
  // Capture starts before the first Find, as only that call prints the message.
  testing::internal::CaptureStderr();
  EXPECT_EQ(Tuning::Find(), nullptr);
  EXPECT_EQ(Tuning::Find(), nullptr);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("more than one Tuning asset (a/tuning.json, second.json)"), std::string::npos) << said;
  // Searches again from one character past the first hit; finding nothing means the message was
  // printed once for the two calls.
  EXPECT_EQ(said.find("more than one", said.find("more than one") + 1), std::string::npos) << "said once";

  // The adopted object is handed back by address, so it must outlive every use of the pointer. It
  // also wins over the two files that made Find return null.
  Tuning adopted;
  Tuning::Adopt(&adopted);
  EXPECT_EQ(Tuning::Find(), &adopted) << "the content's choice needs no search";
  EXPECT_EQ(Tuning::Instance(), &adopted);
  fs::remove_all(root);
  engine::Resources::SetRoot(root.string());
}

TEST(EventCatalogue, DerivedPropertiesAndFieldOrder) {
  // Indexes count from 0 and the displayed number from 1.
  EXPECT_EQ(LevelStarted(0, 10, 0.5f).DisplayIndex(), 1);
  EXPECT_EQ(LevelFinished(4, LevelResult::Completed, 10).DisplayIndex(), 5);
  // The last index a saturating counter reaches shows the largest number, never a negative one.
  EXPECT_EQ(LevelFinished(INT32_MAX, LevelResult::Completed, 10).DisplayIndex(), INT32_MAX);
  EXPECT_EQ(LevelStarted(INT32_MAX, 10, 0.5f).DisplayIndex(), INT32_MAX);
  EXPECT_EQ(StripCloneSuffix("Sedan(Clone)(Clone)"), "Sedan");
  // The marker goes wherever it stands, not just at the end of the name.
  EXPECT_EQ(StripCloneSuffix("(Clone)Van(Clone)"), "Van");

  // Keeps the field names in the order they are visited and drops the values, so a reordered or
  // renamed field shows up in the comparison.
  struct Names : Ondrel::FieldVisitor {
    std::vector<std::string> names;
    void Int(std::string_view n, int32_t, bool) override { names.emplace_back(n); }
    void Float(std::string_view n, float, bool) override { names.emplace_back(n); }
    void Bool(std::string_view n, bool, bool) override { names.emplace_back(n); }
    void String(std::string_view n, std::string_view, bool) override { names.emplace_back(n); }
    void Enum(std::string_view n, int32_t, std::string_view, bool) override { names.emplace_back(n); }
    void Vector2(std::string_view n, engine::Vec2) override { names.emplace_back(n); }
    void Vector3(std::string_view n, engine::Vec3) override { names.emplace_back(n); }
    void Object(std::string_view n, engine::ObjectId) override { names.emplace_back(n); }
    void StringMap(std::string_view n, const AnalyticsParameters&) override { names.emplace_back(n); }
    void Opaque(std::string_view n) override { names.emplace_back(n); }
  } v;
  SwipeEndDetected(SwipeDirection::Left, {1, 2}, {3, 4}, false).VisitFields(v);
  EXPECT_EQ(v.names, (std::vector<std::string>{"Direction", "StartPosition", "EndPosition", "IsOverUI"}));
  EXPECT_TRUE(LevelFinished(0, LevelResult::Failed, 0).IsAnalyticsEvent());
  EXPECT_FALSE(CarSpawned({}, {}, {}, {}).IsAnalyticsEvent());
  // Pins the numeric values, which would shift if an enumerator were inserted ahead of these.
  EXPECT_EQ(static_cast<int>(VibrationType::None), 7);
  EXPECT_EQ(static_cast<int>(AdType::Rewarded), 1);
}

// Stands in for the game's car component: events only need its identity.
class Car : public engine::Behaviour<Car> {};

TEST(EventCatalogue, CarCollectibleIdIsTheTemplateNameAndEmptyOnceTheCarIsGone) {
  engine::Scene scene;
  engine::GameObject templ("Sedan");
  templ.AddComponent<Car>();
  engine::GameObject& car = scene.Instantiate(templ);
  // The event holds a handle to the car, not a copy of its name. CollectibleId therefore looks the
  // car up at each call, and gives an empty string after DestroyImmediate.
  CarCrashed crash(engine::Handle<::Car>(car.GetComponent<Car>()), {0, 0, 0});
  EXPECT_EQ(crash.CollectibleId(), "Sedan");
  scene.DestroyImmediate(car);
  EXPECT_EQ(crash.CollectibleId(), "");
}
