// The document made without a tree is the one the tree made, byte for byte,
// for every state a set can be in; and a writer that is reused starts each
// document afresh.
#include "save/document_writer.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <functional>

#include "save/collection_savable.hpp"
#include "save/game_state_savables.hpp"
#include "save/savable_set_serializer.hpp"
#include "save/settings_savables.hpp"
#include "save_fixture.hpp"

using SaveSystem::Internal::DocumentWriter;
using SaveSystem::Internal::NamedMember;
using SaveSystem::Internal::SavableSetSerializer;
using SaveSystem::Internal::StoredMap;
using SaveSystem::Internal::StoredScalar;
using Savables = std::vector<std::unique_ptr<Savable>>;

namespace {

// The document as an ordered JSON tree writes it: members assigned one by
// one (a repeated name keeps its place and takes the later value), dumped
// with two blanks per level and broken UTF-8 replaced.
using Json = nlohmann::ordered_json;

Json TreeScalar(const StoredScalar& scalar) {
  return std::visit([](const auto& v) { return Json(v); }, scalar);
}

std::string TreeDocument(const Savables& savables) {
  Json root = Json::array();
  for (const auto& savable : savables) {
    Json entry = Json::object();
    entry["$type"] = std::string(savable->TypeName()) + ", Lanecode";
    for (const NamedMember& member : savable->StoredMembers()) {
      Json value;
      if (const auto* scalar = std::get_if<StoredScalar>(&member.value)) {
        value = TreeScalar(*scalar);
      } else {
        value = Json::object();
        for (const auto& [key, item] : std::get<StoredMap>(member.value))
          value[SavableSetSerializer::PascalCaseNameContractResolver::ResolvePropertyName(key)] = TreeScalar(item);
      }
      entry[SavableSetSerializer::PascalCaseNameContractResolver::ResolvePropertyName(member.name)] = value;
    }
    root.push_back(std::move(entry));
  }
  return root.dump(2, ' ', false, Json::error_handler_t::replace);
}

template <class T, class V>
std::unique_ptr<Savable> With(V value) {
  auto s = std::make_unique<T>();
  s->SetValue(value);
  return s;
}

std::unique_ptr<Savable> Collection(const std::vector<std::string>& ids) {
  auto c = std::make_unique<CollectionSavable>();
  for (const std::string& id : ids) c->Unlock(id);
  return c;
}

struct State {
  const char* name;
  std::function<Savables()> make;
};

std::vector<State> States() {
  std::vector<std::string> many;
  for (int i = 0; i < 3000; ++i) many.push_back("car" + std::to_string(i));
  auto build = [](auto... parts) {
    return [=]() {
      Savables all;
      (all.push_back(parts()), ...);
      return all;
    };
  };
  return {
      {"no savables", [] { return Savables(); }},
      {"the game's state",
       build([] { return With<LevelIndexSavable>(41); }, [] { return With<CurrencySavable>(120); },
             [] { return Collection({"Sedan", "Van"}); }, [] { return With<LastUnlockedCollectibleSavable>("Van"); },
             [] { return With<PolicyAcceptedSavable>(true); })},
      {"settings", build([] { return With<AudioSettingSavable>(true); },
                         [] { return With<MusicSettingSavable>(false); })},
      {"extreme integers", build([] { return With<CurrencySavable>(INT32_MAX); },
                                 [] { return With<LevelIndexSavable>(INT32_MIN); })},
      {"empty values", build([] { return With<LastUnlockedCollectibleSavable>(""); },
                             [] { return Collection({}); })},
      {"escapes", build([] { return With<LastUnlockedCollectibleSavable>(std::string("q\"b\\n\n\t\x01\x7f", 10)); },
                        [] { return Collection({"tab\there", "\"quoted\"", "back\\slash"}); })},
      {"unicode and broken UTF-8",
       build([] { return With<LastUnlockedCollectibleSavable>("\xc3\xa9" "clair \xf0\x9f\x9a\x97 \xff\xe2\x82"); },
             [] { return Collection({"\xc3\xa9t\xc3\xa9", "\xc3\xa9", "\x80x", "\xed\xa0\x80"}); })},
      {"names the rule makes equal",
       build([] { return Collection({"sedan", "Sedan", "x", "X", "", "a", "b", "A"}); })},
      {"a large collection", build([many] { return Collection(many); },
                                   [] { return With<LastUnlockedCollectibleSavable>(std::string(50000, 'z')); })},
  };
}

TEST(DocumentWriter, WritesWhatTheTreeWroteForEveryState) {
  DocumentWriter reused;
  std::string text = "left over from before";
  for (const State& state : States()) {
    const Savables savables = state.make();
    const std::string expected = TreeDocument(savables);
    EXPECT_EQ(SavableSetSerializer::Write(savables), expected) << state.name;
    // The same writer and buffer, after larger and smaller documents.
    reused.Write(savables, text);
    EXPECT_EQ(text, expected) << state.name;
  }
  // And back through every state in reverse, so each follows a different one.
  const std::vector<State> states = States();
  for (auto it = states.rbegin(); it != states.rend(); ++it) {
    const Savables savables = it->make();
    reused.Write(savables, text);
    EXPECT_EQ(text, TreeDocument(savables)) << it->name << " (again)";
  }
}

TEST(DocumentWriter, WrittenDocumentsReadBack) {
  for (const State& state : States()) {
    const Savables savables = state.make();
    const std::string text = SavableSetSerializer::Write(savables);
    const auto read = SavableSetSerializer::Read(text);
    ASSERT_TRUE(read.ok) << state.name << ": " << read.error;
    EXPECT_EQ(SavableSetSerializer::Write(read.savables), text) << state.name;
  }
}

}  // namespace
