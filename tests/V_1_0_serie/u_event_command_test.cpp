// The settings of the event command as the operator uses them: the dialog in both languages,
// its Test running what the fields hold (saved or not) with a test event, OK and Cancel; and a
// command that fails told in panel 0 of the main window, never as a box.
#include "V_1_0_serie/u_event_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "Tools_oxr/texts.h"
#include "V_1_0_serie/run_event_services.h"
#include "tests/V_1_0_serie/loop_until.h"
#include "tests/V_1_0_serie/qt_support.h"
#include "tests/support/form_fixture.h"

namespace oxr::test {
namespace {

namespace fs = std::filesystem;

// Each test works in the fixture's folder: the settings file and the recorder script are both
// paths from file().
class EventCommandSettings : public FormFixture {
 protected:
  EventCommandSettings() { qt_app(); }
  // The runner and the dialog read and write the event command in this "oxr-pump.ini".
  QString settings() const { return QString::fromStdString(file("oxr-pump.ini").string()); }
  // Writes what it was run with to "ran": its arguments, then OXR_EVENT, one a line.
  fs::path recorder() {
    const fs::path p = file("record.sh");
    // The script writes "ran.part" and then renames it, so a test waiting for "ran" to exist never
    // reads a file that is half written.
    write_bytes(p,
                "#!/bin/sh\n{ for a in \"$@\"; do echo \"$a\"; done; echo \"$OXR_EVENT\"; } > "
                "\"$(dirname \"$0\")/ran.part\"\nmv \"$(dirname \"$0\")/ran.part\" "
                "\"$(dirname \"$0\")/ran\"\n");
    ::chmod(p.c_str(), 0755);
    return p;
  }
};

TEST_F(EventCommandSettings, TheDialogReadsInEachLanguageAndKeepsItsLabelsAsAccessibleNames) {
  struct Case {
    int lang;
    const char* title;
    const char* program;
    const char* arguments;
    const char* test;
  };
  const Case cases[] = {
      {0, "Command on events", "&Program:", "&Arguments, one per line:", "&Test"},
      {1, "Befehl bei Ereignissen", "&Programm:", "&Argumente, eines pro Zeile:", "&Testen"},
  };
  // One runner serves both dialogs; the second argument is the fixture's folder.
  qt::EventCommandRunner runner(settings(), QString::fromStdString(dir.path().string()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    // The empty third argument gives the dialog no test event; this test never presses Test.
    qt::EventCommandDialog dialog(c.lang, runner, {});
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(dialog.test_button()->text(), QString::fromUtf8(c.test));
    // Only labels with a buddy are checked; "&Program:" must leave the name "Program:" on its
    // field.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
      if (!label->buddy()) continue;
      QString spoken = label->text();
      spoken.remove(QLatin1Char('&'));
      EXPECT_EQ(label->buddy()->accessibleName(), spoken);
      EXPECT_TRUE(label->text() == QString::fromUtf8(c.program) ||
                  label->text() == QString::fromUtf8(c.arguments))
          << label->text().toStdString();
    }
    // The fields are checked directly as well, so labels that lose their buddies still fail the
    // test.
    EXPECT_EQ(dialog.program_edit()->accessibleName(),
              QString::fromUtf8(c.program).remove(QLatin1Char('&')));
    EXPECT_EQ(dialog.arguments_edit()->accessibleName(),
              QString::fromUtf8(c.arguments).remove(QLatin1Char('&')));
  }
}

TEST_F(EventCommandSettings, TestRunsWhatTheFieldsHoldAndOnlyOkKeepsIt) {
  const qt::EventCommand saved{QStringLiteral("/bin/true"), {QStringLiteral("old")}};
  ASSERT_TRUE(qt::write_event_command(settings(), saved));
  qt::EventCommandRunner runner(settings(), QString::fromStdString(dir.path().string()));
  std::vector<CommandFailure> failures;
  // Failures are collected so the end of the test can expect none.
  runner.on_failure = [&failures](const CommandFailure& f) { failures.push_back(f); };
  TFormzyklus& f = make_form();

  // The "$(date)" argument must reach the program as one literal argument, as the recorded output
  // shows.
  const qt::EventCommand typed{QString::fromStdString(recorder().string()),
                               {QStringLiteral("-s"), QStringLiteral("Pumpe; $(date)")}};
  {
    qt::EventCommandDialog dialog(0, runner, [&f] { return f.test_run_event(); });
    EXPECT_EQ(dialog.command(), saved);  // the file's command in the fields
    dialog.program_edit()->setText(typed.program);
    // Trailing empty lines are no arguments.
    dialog.arguments_edit()->setPlainText(typed.arguments.join(QLatin1Char('\n')) + "\n\n");
    EXPECT_EQ(dialog.command(), typed);
    QTest::mouseClick(dialog.test_button(), Qt::LeftButton);
    // Test starts the program without waiting for it, so the test polls for "ran" for up to 10 s.
    ASSERT_TRUE(loop_until([&] { return fs::exists(file("ran")); }, 10'000));
    // Each argument is one line, then the test event's OXR_EVENT value.
    EXPECT_EQ(read_bytes(file("ran")), "-s\nPumpe; $(date)\ntest\n");
    EXPECT_FALSE(dialog.result_label()->text().isEmpty());
    dialog.reject();
  }
  EXPECT_EQ(qt::read_event_command(settings()), saved);  // Test and Cancel keep the file

  {
    qt::EventCommandDialog dialog(0, runner, [&f] { return f.test_run_event(); });
    // With no program, Test answers at once in the result label, and nothing is started.
    dialog.program_edit()->setText(QString());
    QTest::mouseClick(dialog.test_button(), Qt::LeftButton);
    EXPECT_EQ(dialog.result_label()->text().toStdString(),
              added_text(0, AddedText::CommandNoProgram));
    dialog.program_edit()->setText(typed.program);
    dialog.arguments_edit()->setPlainText(typed.arguments.join(QLatin1Char('\n')));
    // Only accept writes the fields to the settings file.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_EQ(qt::read_event_command(settings()), typed);
  // Waits for every started command to end, so the failures list is final before it is checked.
  ASSERT_TRUE(loop_until([&] { return runner.running() == 0; }, 5'000));
  EXPECT_TRUE(failures.empty());
}

TEST_F(EventCommandSettings, AFailedCommandIsToldInPanelZeroAndTheLogNeverAsABox) {
  ASSERT_TRUE(qt::write_event_command(
      settings(), {QString::fromStdString(file("no-such-program").string()), {}}));
  TFormzyklus& f = make_form();
  FrameLog log(file("oxr-pump.log"));
  f.frame_log = &log;
  f.FormCreate();
  f.form.show();
  // Startup is run for 2 s and its boxes are cleared, so the later check of shown boxes sees only
  // the failed command.
  advance_ms(2000);
  dialogs.clear_shown();
  // The services register themselves as the form's run_events, which the next line asserts.
  qt::RunEventServices services(f, nullptr, QString::fromStdString(dir.path().string()));
  ASSERT_EQ(f.run_events, &services);

  f.raise_run_event(f.test_run_event());
  ASSERT_TRUE(loop_until([&] { return services.commands().running() == 0; }, 10'000));
  const std::string told = fill_in(added_text(f.lang_index, AddedText::CommandNotStarted),
                                   {file("no-such-program").string(), ""});
  // Shown a second later, once the exchange of the moment has written its own texts there.
  advance_ms(1000);
  // Only the text before the first '(' is compared, as a prefix of panel 0.
  EXPECT_EQ(f.StatusBar1.panel(0).rfind(told.substr(0, told.find('(')), 0), 0u)
      << f.StatusBar1.panel(0);
  EXPECT_TRUE(dialogs.shown().empty());
  // Flushed first, so the FAULT entry is in the file when it is read.
  log.flush();
  const std::string logged = read_bytes(file("oxr-pump.log"));
  EXPECT_NE(logged.find("FAULT"), std::string::npos) << logged;
  EXPECT_NE(logged.find("no-such-program"), std::string::npos) << logged;
}

}  // namespace
}  // namespace oxr::test
