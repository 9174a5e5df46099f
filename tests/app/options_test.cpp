/*
 * Checks command-line parsing and the event log on their own, without building a GameApp. The
 * parsing tests hand argument lists to ParseCommandLine and read its result, where an empty error
 * means the arguments were accepted. The log tests either call FormatLine and NameOf on a log that
 * was not opened, or open one on a file, invoke events and read the file back after Close. A log
 * keeps state between calls, namely its line buffer and the numbers it has given to objects, so
 * the order of calls within a test decides the names it expects.
 */
#include "app/options.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "app/autoplay_skill.hpp"
#include "app/event_log.hpp"
#include "cars/car.hpp"
#include "core/events/all.hpp"
#include "engine/game_object.hpp"

using app::ParseCommandLine;

TEST(CommandLine, AcceptsEveryOption) {
  auto r = ParseCommandLine({"--headless", "--autoplay", "--seed", "7", "--seconds", "2.5", "--levels", "3",
                             "--data-dir", "/tmp/d", "--event-log", "e.jsonl", "--report", "r.json",
                             "--language", "German", "--screenshot", "s.png", "--back-after", "4",
                             "--analytics-log", "a.jsonl"});
  // Asserted before the values are read, because a refused command line may leave the optional
  // ones unset and the lines below dereference them.
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless && r.options.autoplay);
  EXPECT_EQ(*r.options.seed, 7u);
  EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
  EXPECT_EQ(*r.options.levels, 3);
  EXPECT_EQ(r.options.dataDir, "/tmp/d");
  EXPECT_EQ(r.options.analyticsLog, "a.jsonl");
  EXPECT_EQ(r.options.language, "German");
  EXPECT_DOUBLE_EQ(*r.options.backAfter, 4);
}

TEST(CommandLine, TheSkillNamesAProfileAndNeedsTheBuiltInPlayer) {
  auto r = ParseCommandLine({"--autoplay", "--skill", "novice"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.skill, "novice");
  EXPECT_EQ(ParseCommandLine({"--autoplay"}).options.skill, "") << "plain --autoplay plays the default";
  // An empty skill stands for the default, so the default's name has to be one of the known
  // profiles.
  EXPECT_NE(app::FindSkill(app::DefaultSkillName), nullptr);
  // The refusal lists the valid names in this order, so a new or renamed profile changes the
  // expected text.
  EXPECT_NE(ParseCommandLine({"--autoplay", "--skill", "pro"}).error.find("novice, casual, expert"), std::string::npos);
  EXPECT_NE(ParseCommandLine({"--skill", "casual"}).error, "");
  EXPECT_NE(app::UsageText().find("--skill"), std::string::npos);
}

TEST(CommandLine, RejectsUnknownAndMalformedArguments) {
  // Covers a missing value, a wrong sign, trailing characters, zero, and values out of range:
  // 99999999999 is more than a 32-bit int holds. In the --data-dir case the next option must not
  // be taken as the directory's name.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},
      {"--seed"},
      {"--seed", "-1"},
      {"--seed", "12x"},
      {"--seconds", "0"},
      {"--seconds", "nan"},
      {"--seconds", "inf"},
      {"--levels", "0"},
      {"--levels", "1.5"},
      {"--levels", "99999999999"},
      {"--data-dir", "--headless"},
      {"positional"},
      {"--autoplay", "--back-after", "0"},
      {"--autoplay", "--back-after", "soon"},
      {"--analytics-log"},
  };
  for (const auto& args : bad) EXPECT_NE(ParseCommandLine(args).error, "") << args[0];
}

// Each case is refused or accepted by one rule, with a message that names
// the option: digits only for counts, plain decimals for times, no empty
// values, and no option that needs another without it.
TEST(CommandLine, RefusesOrAcceptsEachEdgeByOneRule) {
  // The number cases sit at the limits of their types. 18446744073709551615 is 2^64 - 1 and is
  // accepted, while one more is refused instead of wrapping to 0. 4e-324 still rounds to the
  // smallest double above zero, 1e-400 falls to zero, and 1e309 is beyond the largest double,
  // about 1.8e308.
  struct Case {
    std::vector<std::string> args;
    const char* refusal;  // part of the message; null when accepted
  } cases[] = {
      {{"--data-dir", ""}, "--data-dir needs a value, not an empty text"},
      {{"--report", ""}, "--report needs a value"},
      {{"--language", ""}, "--language needs a value"},
      {{"--back-after", "3"}, "--back-after needs --autoplay"},
      {{"--back-after", "3", "--autoplay"}, nullptr},
      {{"--levels", " 1"}, "--levels needs a positive whole number"},
      {{"--levels", "1 "}, "--levels"},
      {{"--levels", "+1"}, "--levels"},
      {{"--seed", " 5"}, "--seed"},
      {{"--seed", "18446744073709551616"}, "--seed"},
      {{"--seed", "18446744073709551615"}, nullptr},
      {{"--seconds", "4e-324"}, nullptr},
      {{"--seconds", "1e-400"}, "--seconds needs a positive decimal number"},
      {{"--seconds", "1e309"}, "--seconds"},
      {{"--seconds", " 2"}, "--seconds"},
      {{"--seconds", "0x10"}, "--seconds"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds", ".5"}, nullptr},
      {{"--seconds", "2e1"}, nullptr},
      {{"--seconds", "2e"}, "--seconds"},
      {{"--keys", "1:Tab,1.5:Shift+Tab,2:Enter"}, nullptr},
      {{"--keys", "0:Escape"}, nullptr},
      {{"--keys", "1:Tab,"}, "--keys needs SECONDS:KEY entries"},
      {{"--keys", "Tab"}, "--keys needs SECONDS:KEY entries"},
      {{"--keys", "1:Q"}, "not '1:Q'"},
      {{"--keys", "-1:Tab"}, "--keys needs"},
      {{"--keys", "2:Tab,1:Enter"}, "in time order"},
      {{"--keys", "1e999:Tab"}, "a finite number"},
      {{"--replay", "r.replay", "--event-log", "e.jsonl", "--report", "r.json", "--headless"}, nullptr},
      {{"--record", "r.replay", "--autoplay", "--seed", "3"}, nullptr},
      {{"--replay", "r.replay", "--seed", "3"}, "--seed cannot be used with --replay"},
      {{"--replay", "r.replay", "--autoplay"}, "--autoplay cannot be used with --replay"},
      {{"--replay", "r.replay", "--data-dir", "d"}, "--data-dir cannot be used with --replay"},
      {{"--replay", "r.replay", "--record", "again.replay"}, "--record cannot be used with --replay"},
      {{"--replay", ""}, "--replay needs a value"},
  };
  // The failure messages read args[1], so a case here needs at least two arguments; a lone
  // argument belongs in the list of the test above.
  for (const Case& c : cases) {
    const app::ParseResult r = ParseCommandLine(c.args);
    if (!c.refusal) {
      EXPECT_EQ(r.error, "") << c.args[0] << " " << c.args[1];
      continue;
    }
    EXPECT_NE(r.error.find(c.refusal), std::string::npos) << c.args[0] << " '" << c.args[1] << "' gave: " << r.error;
  }
  // Being accepted is not enough: the tiny value must also reach the options without being rounded
  // to zero.
  EXPECT_GT(*ParseCommandLine({"--seconds", "4e-324"}).options.seconds, 0.0);
  const auto keys = ParseCommandLine({"--keys", "1:Tab,1.5:Shift+Tab"}).options.keys;
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[1].key, platform::Key::Tab);
  EXPECT_TRUE(keys[1].shift);
  EXPECT_DOUBLE_EQ(keys[1].seconds, 1.5);
}

TEST(EventLogLine, NamesObjectsAndEscapesText) {
  app::EventLog log;
  // The time is written with four decimals, so 0.05 becomes 0.0500, and the quote inside the
  // source id gets a backslash.
  std::string line = log.FormatLine(AdRequested(AdType::Rewarded, "Re\"vive"), 3, 0.05);
  EXPECT_EQ(line,
            R"({"frame":3,"time":0.0500,"event":"AdRequested","fields":{"AdType":"Rewarded","SourceId":"Re\"vive"}})");
  // An event without a car is written with a JSON null, not with an empty name.
  std::string car = log.FormatLine(CarDespawned({}), 1, 0);
  EXPECT_EQ(car, R"({"frame":1,"time":0.0000,"event":"CarDespawned","fields":{"Car":null}})");
}

// The log builds each line in one kept buffer: a line after a longer one
// holds only its own text, numbers at their limits are written whole, and
// texts are escaped wherever they appear, report parameters in name order.
TEST(EventLogLine, EachLineHoldsOnlyItsOwnTextEscaped) {
  struct Case {
    std::function<std::string(app::EventLog&)> format;
    const char* line;
  };
  // The longest line comes first, so text left in the buffer would show up in the shorter line
  // after it. Among the numbers, a NaN time becomes null, 0.00005 rounds up to 0.0001, and
  // -0.00004 keeps its sign as -0.0000. The display index is the level index plus one, so
  // INT32_MIN gives -2147483647.
  const std::vector<Case> cases = {
      {[](app::EventLog& log) {
         const AnalyticsEventInvoked report(
             "Car\"Crashed", {{"Quote\"d", "a\\b"}, {"Ctl", "x\n\t\x01\ry"}, {"Euro", "\xe2\x82\xac"}});
         return log.FormatLine(report, 123456789012LL, 1.5);
       },
       R"({"frame":123456789012,"time":1.5000,"event":"AnalyticsEventInvoked","fields":{"EventId":"Car\"Crashed",)"
       R"("Parameters":{"Ctl":"x\n\t\u0001\ry","Euro":")" "\xe2\x82\xac" R"(","Quote\"d":"a\\b"}}})"},
      {[](app::EventLog& log) { return log.FormatLine(AdLureShown(""), -3, std::nan("")); },
       R"({"frame":-3,"time":null,"event":"AdLureShown","fields":{"SourceId":""}})"},
      {[](app::EventLog& log) { return log.FormatLine(LevelStarted(INT32_MIN, INT32_MAX, -0.00004f), 0, 0.00005); },
       R"({"frame":0,"time":0.0001,"event":"LevelStarted","fields":{"LevelIndex":-2147483648,)"
       R"("RequiredProgress":2147483647,"Difficulty":-0.0000,"DisplayIndex":-2147483647}})"},
      {[](app::EventLog& log) { return log.FormatLine(AnalyticsEventInvoked("E", {}), 9, 0); },
       R"({"frame":9,"time":0.0000,"event":"AnalyticsEventInvoked","fields":{"EventId":"E","Parameters":{}}})"},
  };
  app::EventLog log;
  // One log serves both passes, so in the second the long first case also follows a short line.
  for (int pass = 0; pass < 2; ++pass)
    for (const Case& c : cases) EXPECT_EQ(c.format(log), c.line) << "pass " << pass;
  // Numbers past one digit in the names of objects.
  std::vector<std::unique_ptr<engine::GameObject>> objects;
  std::string name;
  // The names alternate but share one count: the last object, at i = 11, is a Hatchback with
  // number 12, although only six objects have that name. Numbers are given in the order NameOf
  // first meets the objects, so objects[2] is still Bus#3 when asked again.
  for (int i = 0; i < 12; ++i) {
    objects.push_back(std::make_unique<engine::GameObject>(i % 2 ? "Hatchback(Clone)" : "Bus"));
    ASSERT_TRUE(log.NameOf(objects.back()->Id(), name));
  }
  EXPECT_EQ(name, "Hatchback(Clone)#12");
  ASSERT_TRUE(log.NameOf(objects[2]->Id(), name));
  EXPECT_EQ(name, "Bus#3");
}

// Two objects of one name are told apart by their instance numbers, a
// component by its object's number, and a destroyed object keeps its name.
TEST(EventLogLine, NumbersEachSceneObjectAndKeepsTheNameOfAGoneOne) {
  app::EventLog log;
  auto a = std::make_unique<engine::GameObject>("Sedan(Clone)");
  auto b = std::make_unique<engine::GameObject>("Sedan(Clone)");
  Car& carB = b->AddComponent<Car>();
  std::string name;
  ASSERT_TRUE(log.NameOf(a->Id(), name));
  EXPECT_EQ(name, "Sedan(Clone)#1");
  // The component is asked for before its object, so the number given here is the one b must get
  // below.
  ASSERT_TRUE(log.NameOf(carB.Id(), name));
  EXPECT_EQ(name, "Sedan(Clone)#2");
  ASSERT_TRUE(log.NameOf(b->Id(), name));
  EXPECT_EQ(name, "Sedan(Clone)#2");
  // The id is copied out first, because carB is a dangling reference once b is reset.
  const engine::ObjectId gone = carB.Id();
  b.reset();
  ASSERT_TRUE(log.NameOf(gone, name));
  EXPECT_EQ(name, "Sedan(Clone)#2");
}

// A car object handed out again (from a pool) is a new appearance on the
// road: its next spawn gives it the next number.
TEST(EventLogFile, EachSpawnOfACarIsANewInstance) {
  const std::string path = ::testing::TempDir() + "event_log_spawns.jsonl";
  engine::GameObject object("Taxi(Clone)");
  Car& car = object.AddComponent<Car>();
  {
    // The log lives in an inner scope, so it is closed and gone before the file is read back.
    app::EventLog log;
    std::string error;
    ASSERT_TRUE(log.Open(path, error)) << error;
    CarSpawned(&car, {}, {}, {}).Invoke();
    CarDespawned(&car).Invoke();
    CarSpawned(&car, {}, {}, {}).Invoke();
    ASSERT_TRUE(log.Close());
  }
  std::ifstream in(path);
  std::vector<std::string> cars;
  // Skips the six characters of "Car": with its quotes and takes the next 15, the exact length of
  // "Taxi(Clone)#1" with its quotes. A longer name or a two-digit number would be cut off.
  for (std::string line; std::getline(in, line);) cars.push_back(line.substr(line.find("\"Car\":") + 6, 15));
  // The despawn still belongs to the first appearance and keeps #1; only the second spawn moves on
  // to #2.
  EXPECT_EQ(cars, (std::vector<std::string>{"\"Taxi(Clone)#1\"", "\"Taxi(Clone)#1\"", "\"Taxi(Clone)#2\""}));
}

TEST(EventLogFile, LinesFollowDeliveryOrderAndLeaveOutWrappers) {
  std::string path = ::testing::TempDir() + "event_log_order.jsonl";
  {
    app::EventLog log;
    std::string error;
    ASSERT_TRUE(log.Open(path, error)) << error;
    // Raises a second event while the first is still being delivered, the case in which the two
    // lines could end up in the wrong order.
    auto relay = LevelStartRequested::Subscribe([](const LevelStartRequested& e) {
      LevelStarted(e.Index, 5, 0.25f).Invoke();
    });
    LevelStartRequested(2).Invoke();
    EXPECT_EQ(log.Lines(), 2u);
    ASSERT_TRUE(log.Close());
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // Room for 511 bytes, enough for the two short lines this test writes; more events would need a
  // larger buffer.
  char buf[512] = {};
  size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  std::string text(buf, n);
  size_t requested = text.find("LevelStartRequested"), started = text.find("\"LevelStarted\"");
  ASSERT_NE(requested, std::string::npos);
  ASSERT_NE(started, std::string::npos);
  EXPECT_LT(requested, started);
  EXPECT_EQ(text.find("EventProcessed"), std::string::npos);
}
