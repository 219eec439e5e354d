/*
 * Checks the help window that shows a rich text help file for the main form's language. On each
 * activation it reads the language's file from the working directory, falls back to the installed
 * data folder when that file is missing, not rich text, a folder or too large, and reports a
 * missing file with a message while keeping what it showed before. A nested activation while that
 * message is open must not raise a second message. The help menu and a tool button on the main
 * form show the window and ask for focus.
 */
#include "Tools_oxr/u_hilfe/tformhelp.h"
#include "tests/support/form_fixture.h"

namespace oxr::test {
namespace {

// Wraps text in a minimal RTF document; the closing \par is why each plain text read back ends in
// "\n".
std::string rtf(const std::string& text) {
  return "{\\rtf1\\ansi " + text + "\\par}";
}

class HelpWindow : public FormFixture {
 protected:
  // Drops any previous help window before the main form is made anew, sets the language on that
  // form, then builds the help window on the form and the data folder, which is created first so
  // the window gets an existing folder.
  TFormHelp& build(std::uint8_t lang) {
    help.reset();
    TFormzyklus& main = make_form();
    main.lang_index = lang;
    std::filesystem::create_directories(data_dir.path());
    help = std::make_unique<TFormHelp>(main, data_dir.path());
    return *help;
  }

  TempDir data_dir;
  std::unique_ptr<TFormHelp> help;
};

TEST_F(HelpWindow, LoadsTheFileOfTheLanguageFromTheWorkingDirectory) {
  struct Case {
    std::uint8_t lang;
    const char* file;
    const char* text;
  };
  // Language 0 loads oxrhelpe.rtf and 1 loads oxrhelpd.rtf; the German case also checks that the
  // RTF escape in the file arrives as the UTF-8 text of the case.
  for (const Case c : {Case{0, "oxrhelpe.rtf", "English help"},
                       Case{1, "oxrhelpd.rtf", "Deutsche Hilfe f\xC3\xBCr Sie"}}) {
    SCOPED_TRACE(c.file);
    TFormHelp& h = build(c.lang);
    write_bytes(file("oxrhelpe.rtf"), rtf("English help"));
    write_bytes(file("oxrhelpd.rtf"), rtf("Deutsche Hilfe f\\'fcr Sie"));
    // An installed copy of the same name exists too, so the working directory copy must be the one
    // chosen.
    write_bytes(data_dir.path() / c.file, rtf("installed copy"));

    h.FormActivate();

    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(h.RichEdit1.plain_text(), std::string(c.text) + "\n");
    EXPECT_EQ(h.RichEdit1.source(), file(c.file));
    // The loaded text is also rendered as HTML with paragraph markup.
    EXPECT_NE(h.RichEdit1.html().find("<p>"), std::string::npos);
  }
}

TEST_F(HelpWindow, ReloadsOnEveryActivation) {
  TFormHelp& h = build(1);
  write_bytes(file("oxrhelpd.rtf"), rtf("erste Fassung"));
  h.FormActivate();
  write_bytes(file("oxrhelpd.rtf"), rtf("zweite Fassung"));
  // The second activation shows the rewritten file, so nothing is cached from the first load.
  h.FormActivate();
  EXPECT_EQ(h.RichEdit1.plain_text(), "zweite Fassung\n");
}

TEST_F(HelpWindow, FallsBackToTheInstalledDataFolder) {
  struct Case {
    const char* name;
    const char* in_work_dir;  // nullptr = no file there
  };
  for (const Case c : {Case{"missing in the working directory", nullptr},
                       Case{"not rich text in the working directory", "just some text"}}) {
    SCOPED_TRACE(c.name);
    TFormHelp& h = build(0);
    // Without an RTF header the working directory file counts as unusable and the data folder copy
    // is taken without a message.
    if (c.in_work_dir) write_bytes(file("oxrhelpe.rtf"), c.in_work_dir);
    write_bytes(data_dir.path() / "oxrhelpe.rtf", rtf("installed help"));

    h.FormActivate();

    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(h.RichEdit1.plain_text(), "installed help\n");
    EXPECT_EQ(h.RichEdit1.source(), data_dir.path() / "oxrhelpe.rtf");
  }
}

TEST_F(HelpWindow, MissingFileIsReportedOnEachActivationAndTheContentsStay) {
  struct Case {
    std::uint8_t lang;
    const char* file;
    const char* message;
  };
  for (const Case c : {Case{0, "oxrhelpe.rtf", "Helpfile not in directory"},
                       Case{1, "oxrhelpd.rtf", "Hilfedatei nicht vorhanden"}}) {
    SCOPED_TRACE(c.file);
    dialogs.clear_shown();
    TFormHelp& h = build(c.lang);
    write_bytes(file(c.file), rtf("shown before"));
    // The menu click shows the window and the first activation loads "shown before" into it.
    h.Hilfe1Click();
    h.FormActivate();
    std::filesystem::remove(file(c.file));
    // The other language's file is no stand-in.
    write_bytes(file(c.lang == 0 ? "oxrhelpd.rtf" : "oxrhelpe.rtf"), rtf("other language"));

    h.FormActivate();
    h.FormActivate();

    // One message per activation: the missing file is reported every time, not only once.
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{c.message, c.message}));
    EXPECT_TRUE(h.form.visible());
    EXPECT_EQ(h.RichEdit1.plain_text(), "shown before\n");
  }
}

TEST_F(HelpWindow, ActivationUnderItsOwnMessageDoesNotAskAgain) {
  TFormHelp& h = build(1);
  // A nested event loop under the box may activate the window once more.
  dialogs.while_next_message([&] { h.FormActivate(); });
  h.FormActivate();
  EXPECT_EQ(dialogs.messages().size(), 1u);
}

TEST_F(HelpWindow, UnreadableCandidatesAreReportedNotFollowed) {
  TFormHelp& h = build(0);
  // A folder of the file's name and an oversized file are no help file.
  std::filesystem::create_directories(file("oxrhelpe.rtf"));
  write_bytes(data_dir.path() / "oxrhelpe.rtf",
              rtf(std::string(TFormHelp::kMaxHelpFileBytes, 'x')));
  h.FormActivate();
  EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Helpfile not in directory"});
  // Nothing was loaded, so the editor keeps no source path.
  EXPECT_TRUE(h.RichEdit1.source().empty());
}

TEST_F(HelpWindow, HelpMenuAndToolButtonShowTheWindowAndBringItUp) {
  for (const bool tool_button : {false, true}) {
    SCOPED_TRACE(tool_button ? "ToolButton13" : "Hilfe1");
    TFormHelp& h = build(0);
    // The main form holds a pointer to the help window's form, which is what both buttons act on.
    ASSERT_EQ(form->help_form, &h.form);
    if (tool_button)
      form->ToolButton13.click();
    else
      form->Hilfe1.click();
    EXPECT_TRUE(h.form.visible());
    EXPECT_TRUE(h.form.focus_requested());
  }
}

}  // namespace
}  // namespace oxr::test
