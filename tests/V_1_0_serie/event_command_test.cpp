// The command run on each run event, with real processes: a small script records what it was
// given, so values with shell metacharacters, quotes and newlines are seen to arrive unchanged
// and to run nothing; a command that hangs is ended after its (shortened) limit without
// holding up the event loop; every way a command fails is told once.
#include "V_1_0_serie/qt/event_command.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <map>

#include "tests/V_1_0_serie/loop_until.h"
#include "tests/V_1_0_serie/qt_app.h"
#include "tests/support/temp_dir.h"

#ifndef Q_OS_WIN
#include <signal.h>
#include <sys/stat.h>

namespace oxr::qt {
namespace {

namespace fs = std::filesystem;

// Writes a shell script that does `body` and makes it executable.
fs::path script(const fs::path& dir, const std::string& name, const std::string& body) {
  const fs::path p = dir / name;
  test::write_bytes(p, "#!/bin/sh\n" + body);
  ::chmod(p.c_str(), 0755);
  return p;
}

QString q(const fs::path& p) {
  return QString::fromStdString(p.string());
}

// A process that has ended may stay a zombie until someone reaps it: that counts as ended.
bool alive(pid_t pid) {
  const std::string stat = test::read_bytes("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t state = stat.rfind(')');
  return state != std::string::npos && state + 2 < stat.size() && stat[state + 2] != 'Z';
}

// The parts of a file written as NUL-ended strings.
std::vector<std::string> nul_fields(const std::string& bytes) {
  std::vector<std::string> out;
  std::string field;
  for (char c : bytes) {
    if (c == '\0') {
      out.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  return out;
}

const char* const kVariables[] = {"OXR_EVENT", "OXR_CYCLE", "OXR_STATUS", "OXR_REASON", "OXR_FILE",
                                  "OXR_T1",    "OXR_T2",    "OXR_UNIT",   "OXR_TIME"};

class EventCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { test::ensure_application(); }
  fs::path dir() const { return tmp.path(); }
  QString settings() const { return q(dir() / kEventCommandSettingsName); }

  // Records its arguments, then every event variable, each ended by a NUL.
  fs::path recorder() {
    std::string body =
        "out=\"$(dirname \"$0\")/record.$$\"\n: > \"$out.part\"\n"
        "for a in \"$@\"; do printf 'ARG=%s\\0' \"$a\" >> \"$out.part\"; done\n";
    for (const char* v : kVariables)
      body += std::string("printf '") + v + "=%s\\0' \"$" + v + "\" >> \"$out.part\"\n";
    body += "mv \"$out.part\" \"$out\"\n";
    return script(dir(), "record.sh", body);
  }
  std::vector<fs::path> records() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir()))
      if (e.path().filename().string().rfind("record.", 0) == 0 && e.path().extension() != ".sh" &&
          e.path().extension() != ".part")
        out.push_back(e.path());
    return out;
  }

  test::TempDir tmp;
  std::vector<CommandFailure> failures;
};

TEST_F(EventCommandTest, ValuesArriveUnchangedInTheEnvironmentAndRunNothing) {
  const fs::path rec = recorder();
  // Each of these, were it ever put through a shell, would create a file named "pwned".
  RunEvent e;
  e.kind = RunEventKind::CycleEnded;
  e.cycle = "A; touch pwned";
  e.status = "TC-Break";
  e.reason = "$(touch pwned) `touch pwned` 'quoted' \"double\"";
  e.file = (dir() / "line\nbreak | touch pwned & .oxr").string();
  e.comment = "first line\nsecond line > pwned";
  e.t1 = "151";
  e.t2 = "149";
  e.unit = "C";
  e.time = "13.12.2026 04:00:00";
  // The arguments as the operator set them are passed as they are, not expanded.
  write_event_command(settings(), {q(rec), {"$OXR_CYCLE", "*", "two words", "a,b", "", "\"x\""}});

  EventCommandRunner runner(settings(), q(dir()));
  runner.on_failure = [this](const CommandFailure& f) { failures.push_back(f); };
  runner.run(e);
  ASSERT_TRUE(
      test::loop_until([&] { return !records().empty() && runner.running() == 0; }, 10'000));

  const std::vector<std::string> fields = nul_fields(test::read_bytes(records().front()));
  const std::vector<std::string> expected = {"ARG=$OXR_CYCLE",
                                             "ARG=*",
                                             "ARG=two words",
                                             "ARG=a,b",
                                             "ARG=",
                                             "ARG=\"x\"",
                                             "OXR_EVENT=ended",
                                             "OXR_CYCLE=" + e.cycle,
                                             "OXR_STATUS=" + e.status,
                                             "OXR_REASON=" + e.reason,
                                             "OXR_FILE=" + e.file,
                                             "OXR_T1=151",
                                             "OXR_T2=149",
                                             "OXR_UNIT=C",
                                             "OXR_TIME=" + e.time};
  EXPECT_EQ(fields, expected);
  EXPECT_FALSE(fs::exists(dir() / "pwned"));
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_TRUE(failures.empty());
}

TEST_F(EventCommandTest, TheSettingsFileKeepsEveryArgumentAsItWasSet) {
  const std::vector<EventCommand> cases = {
      {QStringLiteral("/usr/bin/mosquitto_pub"), {}},
      {QStringLiteral("curl"), {QStringLiteral("only one, with a comma")}},
      {QStringLiteral("mail"),
       {QStringLiteral("-s"), QStringLiteral("Pumpe \"OXR\" = 150 °C; 100%"), QString(),
        QStringLiteral("a\\b"), QStringLiteral("  blanks  ")}},
  };
  for (const EventCommand& c : cases) {
    SCOPED_TRACE(c.program.toStdString());
    ASSERT_TRUE(write_event_command(settings(), c));
    EXPECT_EQ(read_event_command(settings()), c);
  }
  EXPECT_EQ(read_event_command(q(dir() / "absent.ini")), EventCommand{});
}

TEST_F(EventCommandTest, AHangingCommandIsEndedAtItsLimitWithWhatItStartedAndTheLoopGoesOn) {
  // The script starts a child of its own, as a script's curl would, and waits for it.
  const fs::path hang =
      script(dir(), "hang.sh", "sleep 60 &\necho $! > \"$(dirname \"$0\")/child\"\nwait\n");
  const fs::path rec = recorder();
  EventCommandRunner::Limits limits;
  limits.max_running = 1;
  limits.time_limit_ms = 400;
  EventCommandRunner runner(settings(), q(dir()), limits);
  runner.on_failure = [this](const CommandFailure& f) { failures.push_back(f); };

  int ticks = 0;
  QTimer ticker;
  ticker.setInterval(20);
  QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
  ticker.start();

  QElapsedTimer handed;
  handed.start();
  runner.run(RunEvent{}, {q(hang), {}});
  // The next event waits for its turn, and then runs.
  runner.run(RunEvent{}, {q(rec), {}});
  EXPECT_LT(handed.elapsed(), 300);
  EXPECT_EQ(runner.waiting(), 1);

  ASSERT_TRUE(test::loop_until([&] { return !records().empty(); }, 10'000));
  ASSERT_TRUE(test::loop_until([&] { return runner.running() == 0; }, 5'000));
  EXPECT_GT(ticks, 10);  // the event loop ran all along
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].kind, CommandFailure::Kind::TimedOut);
  EXPECT_EQ(failures[0].program, hang.string());
  EXPECT_EQ(failures[0].seconds, 1);

  const std::string child = test::read_bytes(dir() / "child");
  ASSERT_FALSE(child.empty());
  const pid_t pid = static_cast<pid_t>(std::stol(child));
  ASSERT_TRUE(test::loop_until([&] { return !alive(pid); }, 3'000));
}

TEST_F(EventCommandTest, EachFailureIsToldOnceWithWhatWentWrong) {
  using K = CommandFailure::Kind;
  struct Case {
    const char* name;
    std::string body;  // empty: a program that does not exist
    K kind;
    int exit_code;
  };
  const Case cases[] = {
      {"missing", {}, K::NotStarted, 0},
      {"exit 3", "exit 3\n", K::ExitCode, 3},
      {"killed", "kill -KILL $$\n", K::Crashed, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    const fs::path program =
        c.body.empty() ? dir() / "no-such-program" : script(dir(), "fails.sh", c.body);
    EventCommandRunner runner(settings(), q(dir()));
    runner.on_failure = [this](const CommandFailure& f) { failures.push_back(f); };
    runner.run(RunEvent{}, {q(program), {}});
    ASSERT_TRUE(test::loop_until([&] { return runner.running() == 0; }, 10'000));
    QTest::qWait(50);  // a second report would come now
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].kind, c.kind);
    EXPECT_EQ(failures[0].program, program.string());
    EXPECT_EQ(failures[0].exit_code, c.exit_code);
    if (c.kind == K::NotStarted) {
      EXPECT_FALSE(failures[0].detail.empty());
    }
  }
}

TEST_F(EventCommandTest, PastTheWaitingBoundAnEventIsSkippedAndSaysSo) {
  const fs::path hang = script(dir(), "hang.sh", "exec sleep 60\n");
  EventCommandRunner::Limits limits;
  limits.max_running = 1;
  limits.max_waiting = 1;
  EventCommandRunner runner(settings(), q(dir()), limits);
  runner.on_failure = [this](const CommandFailure& f) { failures.push_back(f); };
  for (int i = 0; i < 3; ++i) runner.run(RunEvent{}, {q(hang), {}});
  EXPECT_EQ(runner.running(), 1);
  EXPECT_EQ(runner.waiting(), 1);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].kind, CommandFailure::Kind::Skipped);
  // No program set: nothing runs and nothing is told.
  failures.clear();
  runner.run(RunEvent{}, {});
  EXPECT_EQ(runner.waiting(), 1);
  EXPECT_TRUE(failures.empty());
}

}  // namespace
}  // namespace oxr::qt
#endif
