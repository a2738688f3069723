// The local analytics file: whole JSON lines in order, rotation at its size limit, and a
// disk that cannot take them (a size cap, a missing folder, a nearly full disk): the
// events are dropped with one warning, the file keeps only whole lines, and writing
// resumes when it can.
#include "game/services/AnalyticsSink.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "game/services/AdService.h"
#include "game/services/AdRevenueAnalytics.h"
#include "game/services/LocalAnalytics.h"
#include "tests/support/TestEngine.h"

namespace {
using game::AnalyticsSink;

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> out;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

std::string Numbered(int i) { return R"({"n":)" + std::to_string(i) + R"(,"pad":"................................"})"; }

TEST(AnalyticsSink, WritesWholeLinesInOrder) {
  testing_support::TempDir dir;
  AnalyticsSink sink({dir.File("a.jsonl")});
  for (int i = 0; i < 500; ++i) ASSERT_TRUE(sink.Append(Numbered(i)));
  sink.Drain();
  const auto lines = ReadLines(dir.File("a.jsonl"));
  ASSERT_EQ(lines.size(), 500u);
  for (int i = 0; i < 500; ++i) EXPECT_EQ(lines[i], Numbered(i));
  EXPECT_EQ(sink.written(), 500u);
  EXPECT_EQ(sink.dropped(), 0u);
  EXPECT_EQ(sink.TakeWarning(), "");
}

TEST(AnalyticsSink, RotatesBeforePassingTheLimitKeepingOneOlderFile) {
  testing_support::TempDir dir;
  const std::string path = dir.File("a.jsonl");
  AnalyticsSink sink({path, 4096, 4096, 0});
  for (int i = 0; i < 300; ++i) sink.Append(Numbered(i));
  sink.Drain();
  const auto now = ReadLines(path), older = ReadLines(path + ".1");
  EXPECT_LE(std::filesystem::file_size(path), 4096u);
  EXPECT_LE(std::filesystem::file_size(path + ".1"), 4096u);
  ASSERT_FALSE(now.empty());
  ASSERT_FALSE(older.empty());
  EXPECT_EQ(now.back(), Numbered(299));
  EXPECT_EQ(older.back(), Numbered(299 - static_cast<int>(now.size())));  // no line lost at the seam
  EXPECT_EQ(sink.dropped(), 0u);
}

TEST(AnalyticsSink, AFolderThatIsNotThereDropsWithOneWarning) {
  testing_support::TempDir dir;
  AnalyticsSink sink({dir.File("gone/a.jsonl")});
  for (int i = 0; i < 10; ++i) sink.Append(Numbered(i));
  sink.Drain();
  EXPECT_EQ(sink.dropped(), 10u);
  const std::string w = sink.TakeWarning();
  EXPECT_NE(w.find("analytics: events are dropped"), std::string::npos) << w;
  EXPECT_NE(w.find("No such file or directory"), std::string::npos) << w;
  sink.Append(Numbered(11));
  sink.Drain();
  EXPECT_EQ(sink.TakeWarning(), "") << "one warning only";
  // Once the folder is there, writing resumes.
  std::filesystem::create_directory(dir.File("gone"));
  sink.Append(Numbered(12));
  sink.Drain();
  EXPECT_EQ(ReadLines(dir.File("gone/a.jsonl")), std::vector<std::string>{Numbered(12)});
}

// A size cap (as `ulimit -f` sets, or a disk that fills up) stops a write half-way: the
// cut line is taken back off, so the file holds whole lines only.
TEST(AnalyticsSink, ASizeCapDropsTheRestAndLeavesOnlyWholeLines) {
  testing_support::TempDir dir;
  const std::string path = dir.File("a.jsonl");
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit capped = old;
  capped.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &capped), 0);
  {
    AnalyticsSink sink({path, 1 << 20, 4096, 0});
    for (int i = 0; i < 40; ++i) sink.Append(Numbered(i));
    sink.Drain();
    EXPECT_GT(sink.written(), 0u);
    EXPECT_GT(sink.dropped(), 0u);
    EXPECT_EQ(sink.written() + sink.dropped(), 40u);
    EXPECT_NE(sink.TakeWarning().find("File too large"), std::string::npos);
    EXPECT_EQ(sink.TakeWarning(), "");
  }
  setrlimit(RLIMIT_FSIZE, &old);
  const auto lines = ReadLines(path);
  EXPECT_LE(std::filesystem::file_size(path), 1000u);
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], Numbered(static_cast<int>(i)));
}

TEST(AnalyticsSink, LeavesTheLastOfTheDiskToTheStore) {
  testing_support::TempDir dir;
  AnalyticsSink sink({dir.File("a.jsonl"), 1 << 20, 4096, int64_t{1} << 60});  // more than any disk has
  sink.Append(Numbered(1));
  sink.Drain();
  EXPECT_EQ(sink.dropped(), 1u);
  EXPECT_NE(sink.TakeWarning().find("the disk is nearly full"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.File("a.jsonl")));
}

// The lines both local services write: the parameter text kept as given, the revenue's
// typed parameters in order, 0.0123 a number.
TEST(LocalAnalytics, LinesCarryRunTimeAndTheTextsAsGiven) {
  testing_support::TestEngine t;
  auto file = std::make_shared<game::LocalAnalyticsFile>(AnalyticsSink::Options{t.dir().File("a.jsonl")});
  game::LocalAnalytics analytics(file);
  game::LocalRevenueAnalytics revenue(file);
  analytics.Activate({});
  analytics.ReportEvent("video_ads_success", R"({"ad_type": "rewarded", "placement": "ad_revive"})");
  analytics.ReportEvent("startLobby");
  game::AnalyticsServices::revenue = &revenue;
  game::AdRevenueAnalytics::OnAdRevenuePaidEvent("unit", game::AdInfo{"unit", "Revive", "Net", 0.0123});
  game::AnalyticsServices::revenue = nullptr;
  file->sink().Drain();
  const auto lines = ReadLines(t.dir().File("a.jsonl"));
  ASSERT_EQ(lines.size(), 3u);
  const auto a = nlohmann::json::parse(lines[0]), b = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(a["params"], R"({"ad_type": "rewarded", "placement": "ad_revive"})");
  EXPECT_EQ(a["run"], file->runId());
  EXPECT_EQ(a["seq"], 1);
  EXPECT_TRUE(a["time"].is_string());
  EXPECT_TRUE(b["params"].is_null());
  EXPECT_EQ(b["event"], "startLobby");
  EXPECT_NE(lines[2].find(R"("params":{"ad_platform":"local_ads","ad_source":"Net","ad_unit_name":"unit","ad_format":"Revive","currency":"USD","value":0.0123})"),
            std::string::npos)
      << lines[2];
}

}  // namespace
