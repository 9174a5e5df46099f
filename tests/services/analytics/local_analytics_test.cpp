// The local backend: its lines, its batches, and what it does when the log
// cannot take them.
#include "services/analytics/local_analytics.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/app_info.hpp"
#include "engine/time.hpp"

namespace {

using Status = engine::AppendResult::Status;

// Keeps the log in memory. A successful Append stores its lines as one batch, so a test can tell
// the number of writes from the number of lines; a failed one leaves no trace but the raised call
// count.
class FakeLog final : public engine::AppendLog {
 public:
  engine::AppendResult Append(std::span<const std::string> lines) override {
    ++calls;
    engine::AppendResult result;
    result.status = failWith;
    result.droppedForRoom = dropForRoom;
    // Written with nothing dropped has an empty error, Written with drops says "storage full", and
    // any other status gives the device error. A write that dropped older lines still counts as
    // Ok(), so its lines are stored.
    result.error = failWith == Status::Written ? (dropForRoom ? "storage full" : "") : "No space left on device";
    if (result.Ok()) batches.emplace_back(lines.begin(), lines.end());
    return result;
  }
  std::string Where() const override { return "/data/analytics.jsonl"; }
  std::vector<std::string> Lines() const {
    std::vector<std::string> all;
    for (const auto& b : batches) all.insert(all.end(), b.begin(), b.end());
    return all;
  }
  std::vector<std::vector<std::string>> batches;
  Status failWith = Status::Written;
  size_t dropForRoom = 0;
  int calls = 0;
};

// The log, the notices and the clock value belong to the fixture, so they outlive a backend made
// in a test body. That matters because the backend still writes when it is destroyed.
class LocalAnalyticsTest : public ::testing::Test {
 protected:
  LocalAnalyticsTest() { engine::Time::Reset(); }
  // Returns a started backend that reads its clock from now, so a test moves time by changing that
  // field. The session start is fixed in here: a later change of now shows up in utc but not in
  // sessionStart.
  std::unique_ptr<LocalAnalytics> Make(size_t batch = 3, float seconds = 30, size_t pending = 1000) {
    LocalAnalyticsSettings s;
    s.batchSize = batch;
    s.flushSeconds = seconds;
    s.pendingLimit = pending;
    auto sdk = std::make_unique<LocalAnalytics>(
        log, s, [this](const std::string& m) { notices.push_back(m); }, [this] { return now; });
    sdk->SetVersionName("1.2.3");
    sdk->Start(AnalyticsSdkOptions{}, "secret-api-key");
    return sdk;
  }
  static void Report(LocalAnalytics& sdk, int n) {
    for (int i = 0; i < n; ++i) sdk.LogEvent("CarStopped", {{"Currency", std::to_string(i)}});
  }

  FakeLog log;
  std::vector<std::string> notices;
  int64_t now = 1709834709512;  // 2024-03-07T18:05:09.512Z
};

TEST_F(LocalAnalyticsTest, ALineHoldsTheReportAndWhereAndWhenItWasMade) {
  // With a batch size of one the report is written at once, with no Tick or Flush.
  auto sdk = Make(1);
  engine::Time::state().frameCount = 120;
  engine::Time::state().time = 2.0;
  // 1500 ms after 18:05:09.512 is 18:05:11.012, which carries into the seconds and shows that the
  // milliseconds are kept.
  now += 1500;
  sdk->LogEvent("LevelFinished", {{"LevelResult", "Completed"}, {"LevelIndex", "4"}});
  ASSERT_EQ(log.Lines().size(), 1u);
  const std::string text = log.Lines()[0];
  const nlohmann::json line = nlohmann::json::parse(text);
  EXPECT_EQ(line["seq"], 1);
  EXPECT_EQ(line["event"], "LevelFinished");
  EXPECT_EQ(line["parameters"], (nlohmann::json{{"LevelIndex", "4"}, {"LevelResult", "Completed"}}));
  EXPECT_EQ(line["frame"], 120);
  EXPECT_EQ(line["gameTime"], 2.0);
  EXPECT_EQ(line["utc"], "2024-03-07T18:05:11.012Z");
  EXPECT_EQ(line["sessionStart"], "2024-03-07T18:05:09.512Z");
  EXPECT_EQ(line["version"], "1.2.3");
  EXPECT_EQ(line["platform"], engine::Application::Info().platform);
  // The key handed to Start must not reach the log, and a raw line break would split one report
  // into two lines.
  EXPECT_EQ(text.find("secret-api-key"), std::string::npos);
  EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST_F(LocalAnalyticsTest, BatchesGoOutAtTheirSizeAfterTheirTimeAndOnFlush) {
  auto sdk = Make(3, 30);
  Report(*sdk, 2);
  EXPECT_TRUE(log.batches.empty());
  Report(*sdk, 1);
  ASSERT_EQ(log.batches.size(), 1u);
  EXPECT_EQ(log.batches[0].size(), 3u);

  Report(*sdk, 1);
  // Ticks add up: 29.5 s is just short of the limit of 30, and the next half second reaches it.
  sdk->Tick(29.5f);
  EXPECT_EQ(log.batches.size(), 1u);
  sdk->Tick(0.5f);
  ASSERT_EQ(log.batches.size(), 2u) << "thirty seconds after the last write";
  EXPECT_EQ(log.batches[1].size(), 1u);

  Report(*sdk, 2);
  sdk->Flush();
  ASSERT_EQ(log.batches.size(), 3u);
  Report(*sdk, 1);
  // A pause writes what is pending without waiting for size or time, as Flush does.
  sdk->OnApplicationPause(true);
  EXPECT_EQ(log.batches.size(), 4u);
  sdk->Flush();
  EXPECT_EQ(log.batches.size(), 4u) << "nothing to write, no empty batch";

  // The sequence runs on across batches of 3, 1, 2 and 1 lines, so the seven reports are numbered
  // 1 to 7 with no gap or repeat.
  std::vector<int> seqs;
  for (const std::string& l : log.Lines()) seqs.push_back(nlohmann::json::parse(l)["seq"]);
  EXPECT_EQ(seqs, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(LocalAnalyticsTest, NothingIsWrittenBeforeStartOrWithoutAKey) {
  LocalAnalytics sdk(log, {}, [](const std::string&) {});
  // One report comes before Start and one after a Start with an empty key. Neither may be held
  // back for later, so the Flush finds nothing to append.
  sdk.LogEvent("CarStopped", {});
  sdk.Start(AnalyticsSdkOptions{}, "");
  sdk.LogEvent("CarStopped", {});
  sdk.Flush();
  EXPECT_FALSE(sdk.IsStarted());
  EXPECT_EQ(log.calls, 0);
}

TEST_F(LocalAnalyticsTest, AFullDiskKeepsTheNewestReportsInMemoryAndSaysSoOnce) {
  // Room for five pending reports: of the eight made below, numbers 1 to 3 are dropped and 4 to 8
  // stay.
  auto sdk = Make(3, 30, 5);
  log.failWith = Status::Full;
  Report(*sdk, 3);
  EXPECT_EQ(log.calls, 1);
  Report(*sdk, 5);
  EXPECT_EQ(log.calls, 1) << "after a failure, batches wait for the timer";
  EXPECT_EQ(sdk->PendingCount(), 5u);
  EXPECT_EQ(sdk->DroppedCount(), 3u);
  // The timer tries again and fails again, yet the count of notices stays at one.
  sdk->Tick(30);
  EXPECT_EQ(log.calls, 2);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("cannot write /data/analytics.jsonl"), std::string::npos) << notices[0];
  EXPECT_NE(notices[0].find("No space left on device"), std::string::npos);

  log.failWith = Status::Written;
  // The retry writes all five reports in one append although the batch size is three, which is why
  // the next three reports make batch number two.
  sdk->Tick(30);
  std::vector<int> seqs;
  for (const std::string& l : log.Lines()) seqs.push_back(nlohmann::json::parse(l)["seq"]);
  EXPECT_EQ(seqs, (std::vector<int>{4, 5, 6, 7, 8}));
  EXPECT_EQ(sdk->PendingCount(), 0u);
  Report(*sdk, 3);
  EXPECT_EQ(log.batches.size(), 2u) << "batches go out at their size again";
  EXPECT_EQ(notices.size(), 1u);
}

TEST_F(LocalAnalyticsTest, OlderReportsDroppedForRoomAreReportedOnce) {
  auto sdk = Make(1);
  // Both appends below report four dropped lines, but only the first leads to a notice.
  log.dropForRoom = 4;
  Report(*sdk, 2);
  EXPECT_EQ(log.Lines().size(), 2u);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("dropped for room"), std::string::npos) << notices[0];
}

TEST_F(LocalAnalyticsTest, WhatIsBatchedIsWrittenWhenTheBackendGoes) {
  // The temporary backend dies at the end of this statement. Four reports are below the batch size
  // of 20 and no time passes, so only its destruction can have written them.
  Report(*Make(20), 4);
  EXPECT_EQ(log.Lines().size(), 4u);
}

TEST(LocalAnalyticsClock, UtcTextsWithMilliseconds) {
  EXPECT_EQ(LocalAnalytics::FormatUtc(0), "1970-01-01T00:00:00.000Z");
  EXPECT_EQ(LocalAnalytics::FormatUtc(951825600999), "2000-02-29T12:00:00.999Z");
  // Times before 1970 must round down to the earlier second: -1 ms is second -1 plus 999 ms, where
  // plain integer division would give second 0 and a negative remainder.
  EXPECT_EQ(LocalAnalytics::FormatUtc(-1), "1969-12-31T23:59:59.999Z");
}

}  // namespace
