// The progress events: names, parameter texts through the JSON writer, the log lines after
// them, the tutorial's stage on every write, and the revenue service's starter.
#include "game/services/AnalyticsEvents.h"

#include <gtest/gtest.h>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "game/services/AdRevenueAnalyticsStarter.h"
#include "game/services/AnalyticsActivator.h"
#include "game/services/LocalAnalytics.h"
#include "game/tutorial/Tutorial.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::Log;
using game::AnalyticsEvents;

// One event and what it should leave behind. send is a plain function pointer, so the lambdas in
// the table cannot capture anything.
struct Row {
  const char* what;
  void (*send)();
  const char* event;
  std::optional<std::string> params;  // none: no parameter text at all
  const char* log;
};

// GoogleTest finds this by argument type and prints the row's name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const Row& r, std::ostream* os) { *os << r.what; }

struct Events : ::testing::TestWithParam<Row> {
  testing_support::TestEngine t;
  services_test::InstalledRecorders rec;
};

TEST_P(Events, ReportThenLog) {
  const Row& r = GetParam();
  // The checks below expect exactly one line, so whatever was logged during setup has to go first.
  Log::Clear();
  r.send();
  ASSERT_EQ(rec.analytics.events.size(), 1u);
  EXPECT_EQ(rec.analytics.events[0].name, r.event);
  // An unset optional equals only another unset one, so an event sent with empty text would fail
  // the rows that expect no parameters.
  EXPECT_EQ(rec.analytics.events[0].params, r.params);
  ASSERT_EQ(Log::Lines().size(), 1u);
  // The log line opens with the name of the installed service, here the recorder's, and the row
  // holds the rest.
  EXPECT_EQ(Log::Lines()[0].text, std::string("Recorder") + r.log);
}

// The parameter texts have no space after the colon, unlike those of the ad events. The walk row
// uses -300 to show that the sign is kept. The last lambda names each test, so the row names must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    All, Events,
    ::testing::Values(Row{"tutor", [] { AnalyticsEvents::SendTutorEvent(4); }, "tutorial", R"({"stage":4})", ": Tutor Stage 4 logged."},
                      Row{"zone", [] { AnalyticsEvents::SendEnterSaveZoneEvent(12); }, "enterZone", R"({"zone":12})",
                          ": Entered Save Zone 12 logged."},
                      Row{"walk", [] { AnalyticsEvents::SendWalk100mEvent(-300); }, "walk", R"({"distance":-300})", ": walked -300."},
                      Row{"lobby", [] { AnalyticsEvents::SendStartLobbyEvent(); }, "startLobby", std::nullopt, ": starting lobby."},
                      Row{"fromLobby", [] { AnalyticsEvents::SendLoadingFromLobbyEvent(); }, "loadingFromLobby", std::nullopt,
                          ": loading from lobby."}),
    [](const auto& info) { return std::string(info.param.what); });

// No recorders are installed here, so the line begins with "Analytics" in place of a service name.
TEST(EventsWithoutAService, StillWriteTheirLogLines) {
  testing_support::TestEngine t;
  Log::Clear();
  AnalyticsEvents::SendWalk100mEvent(100);
  EXPECT_TRUE(Log::Contains("Analytics: walked 100."));
}

TEST(TutorialStage, EveryWriteOfTheStateReportsTheNewStage) {
  testing_support::TestEngine t;
  services_test::InstalledRecorders rec;
  // Stored before the component is created. No frame runs in this test, so the steps below count
  // from 3 without waiting for one.
  engine::KeyValueStore::SetInt("TutorialState", 3);
  auto* tutorial = engine::GameObject::Create("Tutorial")->AddComponent<game::Tutorial>();
  tutorial->NextStep(1);  // BuyCoal -> GrabCoal
  tutorial->PreviousStep();
  tutorial->NextStep(2);  // BuyCoal -> FillTrainWithCoal
  // The stages go 3 + 1 = 4, back to 3, then 3 + 2 = 5. A step back reports like a step forward,
  // while picking up the stored 3 reports nothing, or the list would have a fourth entry.
  EXPECT_EQ(rec.analytics.Texts(), (std::vector<std::string>{R"(tutorial {"stage":4})", R"(tutorial {"stage":3})",
                                                             R"(tutorial {"stage":5})"}));
  EXPECT_TRUE(Log::Contains("Recorder: Tutor Stage 4 logged."));
}

TEST(Activator, LogsAndActivatesWithTheKeyAndNoFirstActivationUpdate) {
  testing_support::TestEngine t;
  game::LocalAnalytics local(std::make_shared<game::LocalAnalyticsFile>(game::AnalyticsSink::Options{t.dir().File("a.jsonl")}));
  Log::Clear();
  local.ReportEvent("before");  // an SDK that was never activated sends nothing
  game::AnalyticsActivator::Activate(local, "");
  // This is the first line since the log was cleared, so the event sent before activation wrote
  // none.
  EXPECT_EQ(Log::Lines().at(0).text, "Start init LocalAnalytics");
  EXPECT_TRUE(local.activated());
  EXPECT_FALSE(local.firstActivationAsUpdate());
  // Still 0 after activation: the early event was dropped, not kept and sent later.
  EXPECT_EQ(local.file().reported(), 0u);
}

// How the revenue service's dependency check ends, and the line written for each.
struct StarterRow {
  const char* what;
  bool cancelled, faulted;
  game::DependencyStatus status;
  engine::LogLevel level;
  const char* line;
};
void PrintTo(const StarterRow& r, std::ostream* os) { *os << r.what; }
struct Starter : ::testing::TestWithParam<StarterRow> {};
// The recorder's pending result stands in for the dependency check, so the test decides when it
// ends and how.
TEST_P(Starter, LogsHowTheCheckEnded) {
  testing_support::TestEngine t;
  services_test::InstalledRecorders rec;
  const StarterRow& r = GetParam();
  engine::GameObject::Create("Starter")->AddComponent<game::AdRevenueAnalyticsStarter>();
  // These frames let the component start its check. The log is then cleared, so the next three
  // show that it waits in silence.
  t.Frames(3);
  Log::Clear();
  t.Frames(3);
  EXPECT_EQ(Log::Lines().size(), 0u) << "nothing before the check ends";
  // The whole result is filled in before another frame runs, so the component never sees it half
  // written. The error text is set for every row, but only the faulted one may show it.
  rec.revenue.next->cancelled = r.cancelled;
  rec.revenue.next->faulted = r.faulted;
  rec.revenue.next->error = "disk on fire";
  rec.revenue.next->status = r.status;
  rec.revenue.next->done = true;
  t.Frames(2);
  // Exactly one line after two frames, so the outcome is not logged again on each frame.
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(Log::Lines()[0].level, r.level);
  EXPECT_EQ(Log::Lines()[0].text, r.line);
}
// The cancelled and faulted rows carry the status Available on purpose: either flag must win over
// the status, or they would log the ready line.
INSTANTIATE_TEST_SUITE_P(
    All, Starter,
    ::testing::Values(
        StarterRow{"cancelled", true, false, game::DependencyStatus::Available, engine::LogLevel::Error, "CheckDeps was canceled."},
        StarterRow{"faulted", false, true, game::DependencyStatus::Available, engine::LogLevel::Error,
                   "CheckDeps encountered an error: disk on fire"},
        StarterRow{"available", false, false, game::DependencyStatus::Available, engine::LogLevel::Info,
                   "RevenueRecorder готов к использованию!"},
        StarterRow{"missing", false, false, game::DependencyStatus::UnavailableMissing, engine::LogLevel::Error,
                   "RevenueRecorder не может быть использован: UnavailableMissing"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
