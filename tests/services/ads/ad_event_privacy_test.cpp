// No key or ad unit ever travels in an event: the event log and analytics
// print every field of every delivered event.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ads_fixture.hpp"
#include "services/adsdk/auto_close_ad_presenter.hpp"

namespace {

// Flattens the visited fields into two parallel lists. Vectors, objects and opaque fields leave an
// empty value, so they still show up in the comparison of field names although their content is
// not searched.
class FieldRecorder final : public Ondrel::FieldVisitor {
 public:
  void Int(std::string_view n, int32_t v, bool) override { Add(n, std::to_string(v)); }
  void Float(std::string_view n, float v, bool) override { Add(n, std::to_string(v)); }
  void Bool(std::string_view n, bool v, bool) override { Add(n, v ? "true" : "false"); }
  void String(std::string_view n, std::string_view v, bool) override { Add(n, std::string(v)); }
  void Enum(std::string_view n, int32_t, std::string_view v, bool) override { Add(n, std::string(v)); }
  void Vector2(std::string_view n, engine::Vec2) override { Add(n, ""); }
  void Vector3(std::string_view n, engine::Vec3) override { Add(n, ""); }
  void Object(std::string_view n, engine::ObjectId) override { Add(n, ""); }
  void StringMap(std::string_view n, const AnalyticsParameters& m) override {
    // Each pair becomes an entry of its own under the field's name, so keys and values are both
    // searched. An empty map leaves no entry at all.
    for (const auto [k, v] : m) Add(n, std::string(k) + "=" + std::string(v));
  }
  void Opaque(std::string_view n) override { Add(n, ""); }
  std::vector<std::string> names;
  std::vector<std::string> values;

 private:
  void Add(std::string_view name, std::string value) {
    names.emplace_back(name);
    values.push_back(std::move(value));
  }
};

class AdEventPrivacyTest : public AdsTest {};

}  // namespace

TEST_F(AdEventPrivacyTest, AdEventsCarryOnlyTheirCatalogueFieldsAndNoKey) {
  // The unit names and the seed are distinctive markers, so a plain substring search at the end
  // can find them in any recorded value.
  bundle.WriteAdKeys("sandbox:init=0,load=0,fail=0,countdown=0,seed=424242", "unit-SECRET-77", "unit-SECRET-88");
  // Holds the distinct field lists seen per event type. A type whose events differed in their
  // fields would have more than one entry and fail the comparison with a single list.
  std::map<std::string, std::set<std::vector<std::string>>> fieldsByEvent;
  std::vector<std::string> values;
  Ondrel::Subscription all = Ondrel::EventProcessed::Subscribe([&](const Ondrel::EventProcessed& e) {
    FieldRecorder recorder;
    e.InnerEvent->VisitFields(recorder);
    fieldsByEvent[std::string(e.InnerEvent->TypeName())].insert(recorder.names);
    values.insert(values.end(), recorder.values.begin(), recorder.values.end());
  });
  AutoCloseAdPresenter autoClose;
  CreateService(&autoClose);
  RunSeconds(0.2);
  Request("Revive");
  RunSeconds(0.2);
  Request("MultiplyCurrency");
  RunSeconds(0.2);
  // Two full views must have happened first; otherwise the search below could pass because no ad
  // event was delivered.
  ASSERT_EQ(TakeLog(), (Lines{"AdStarted", "Watched Revive", "Skipped Revive", "AdStarted", "Watched MultiplyCurrency",
                              "Skipped MultiplyCurrency"}));

  using Names = std::vector<std::string>;
  EXPECT_EQ(fieldsByEvent["AdRequested"], (std::set<Names>{{"AdType", "SourceId"}}));
  EXPECT_EQ(fieldsByEvent["AdFinished"], (std::set<Names>{{"AdType", "AdResult", "SourceId"}}));
  // The expected set holds one empty list, meaning the event was delivered and has no fields. An
  // event that was not delivered would give an empty set and fail.
  EXPECT_EQ(fieldsByEvent["AdStarted"], (std::set<Names>{{}}));
  for (const std::string& value : values) {
    EXPECT_EQ(value.find("SECRET"), std::string::npos) << value;
    EXPECT_EQ(value.find("sandbox"), std::string::npos) << value;
    EXPECT_EQ(value.find("424242"), std::string::npos) << value;
  }
}
