/*
 * Tests the Qt dialogs against the requests they are given. Message and confirmation boxes are
 * inspected and answered from a zero-delay timer that fires inside the modal box's own event loop,
 * because confirm() and message() return only after the box has closed. The name_filters
 * translation is checked directly. File dialogs come from make_file_dialog and are never shown, so
 * their options, labels and directory are read straight back. The one QtDialogs of the fixture
 * carries the window title that every box is expected to show.
 */
#include "V_1_0_serie/qt/dialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "tests/V_1_0_serie/qt_support.h"

namespace oxr::qt {
namespace {

class DialogsTest : public ::testing::Test {
 protected:
  // The Qt application must exist before the first box is built.
  DialogsTest() { oxr::test::qt_app(); }
  // Runs `inspect` on the modal box once it is up (the box then has to be closed by it).
  static void when_box_up(std::function<void(QMessageBox*)> inspect) {
    // A zero timeout fires in the next event loop, the modal box's own, once the box is up. The
    // callback must close the box, or confirm() and message() would never return.
    QTimer::singleShot(0, [inspect] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      inspect(box);
    });
  }
  // Every box a test opens is expected to show this title.
  QtDialogs dialogs{QStringLiteral("OXR - Pump Control")};
};

TEST_F(DialogsTest, ConfirmationHasTheRelabelledButtonsAndNoCloseBox) {
  const ConfirmRequest request{"OXR - Pump Control", "Zyklen mit Status 'bitte starten' speichern?",
                               "Ja", "Nein"};
  // Both answers are tried, each through a box of its own.
  for (const bool answer_yes : {true, false}) {
    SCOPED_TRACE(answer_yes ? "Ja" : "Nein");
    when_box_up([answer_yes](QMessageBox* box) {
      EXPECT_EQ(box->windowTitle(), QStringLiteral("OXR - Pump Control"));
      EXPECT_EQ(box->text(), QStringLiteral("Zyklen mit Status 'bitte starten' speichern?"));
      // With no close box the operator must pick one of the two labelled buttons.
      EXPECT_FALSE(box->windowFlags() & Qt::WindowCloseButtonHint);
      QStringList labels;
      QPushButton* pick = nullptr;
      for (QAbstractButton* b : box->buttons()) {
        labels << b->text();
        if (b->text() == (answer_yes ? QStringLiteral("Ja") : QStringLiteral("Nein")))
          pick = qobject_cast<QPushButton*>(b);
      }
      // Sorted so the check does not depend on the order in which the style lays out the buttons.
      labels.sort();
      EXPECT_EQ(labels, (QStringList{QStringLiteral("Ja"), QStringLiteral("Nein")}));
      ASSERT_NE(pick, nullptr);
      pick->click();
    });
    // confirm returns true only when the button with the yes label was clicked.
    EXPECT_EQ(dialogs.confirm(request), answer_yes);
  }
}

TEST_F(DialogsTest, EscapeOnAConfirmationMeansNo) {
  // Escape closes the box, and confirm then returns false, the same as the no button.
  when_box_up([](QMessageBox* box) { oxr::test::press_key(box, Qt::Key_Escape); });
  EXPECT_FALSE(dialogs.confirm({"OXR - Pump Control", "?", "Ja", "Nein"}));
}

TEST_F(DialogsTest, MessageShowsEveryLineBreakOfItsTextAsOne) {
  // The texts put lines together with CR LF, LF, LF CR (message 8) and a lone CR (the
  // temperature range, the date limit, the full table).
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"Zoom: Linke Maustaste\n\rScrollen: Rechte <Maustaste>",
       "Zoom: Linke Maustaste\nScrollen: Rechte <Maustaste>"},
      {"'  500  ' ist kein gültiger Sollwert.\rDer Wert muß zwischen 60 und 240 liegen.",
       "'  500  ' ist kein gültiger Sollwert.\nDer Wert muß zwischen 60 und 240 liegen."},
      {"a\r\nb\nc\rd", "a\nb\nc\nd"},
      {"two\r\rbreaks\n\nhere\r\n\r\nand here", "two\n\nbreaks\n\nhere\n\nand here"},
      {"trailing\r", "trailing\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    QString shown;
    // Captures the shown text, then clicks OK so message() can return.
    when_box_up([&](QMessageBox* box) {
      shown = box->text();
      EXPECT_EQ(box->windowTitle(), QStringLiteral("OXR - Pump Control"));
      box->button(QMessageBox::Ok)->click();
    });
    dialogs.message(c.text);
    EXPECT_EQ(shown.toStdString(), c.shown);
  }
}

TEST_F(DialogsTest, NameFiltersFromTheToolkitNotation) {
  const struct {
    const char* toolkit;
    QStringList qt;
  } cases[] = {
      {"OXR files (*.oxr)|*.oxr", {QStringLiteral("OXR files (*.oxr)")}},
      {"OXR-Dateien|*.oxr|Alle|*.*",
       {QStringLiteral("OXR-Dateien (*.oxr)"), QStringLiteral("Alle (*.*)")}},
      {"Texte|*.txt;*.csv", {QStringLiteral("Texte (*.txt *.csv)")}},
      {"", {}},
      {"lonely description", {}},
  };
  // Each description|pattern pair becomes "description (patterns)", with semicolons between
  // patterns turned into spaces. A description that already names its pattern keeps it once. An
  // empty string, or a description without a pattern, gives no filter.
  for (const auto& c : cases) EXPECT_EQ(name_filters(c.toolkit), c.qt) << c.toolkit;
}

TEST_F(DialogsTest, FileDialogCarriesTheRelabelledItems) {
  FileDialogRequest request;
  request.title = "Speichern";
  request.filter = "OXR-Dateien (*.oxr)|*.oxr";
  request.default_ext = "oxr";
  request.initial_dir = QDir::tempPath().toStdString();
  request.ok_label = "&Speichern";
  request.cancel_label = "Abrechen";
  request.type_label = "Dateityp:";
  request.name_label = "Dateiname:";
  request.folder_label = "Speichern";
  // true asks for a save dialog; it is built but never shown, so only its settings are checked.
  auto dialog = QtDialogs::make_file_dialog(request, true, nullptr);
  EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
  EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Speichern"));
  EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("oxr"));
  // The description already names its pattern, so it is kept as it stands and the pattern is not
  // added again.
  EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("OXR-Dateien (*.oxr)")});
  EXPECT_EQ(dialog->labelText(QFileDialog::Accept), QStringLiteral("&Speichern"));
  EXPECT_EQ(dialog->labelText(QFileDialog::Reject), QStringLiteral("Abrechen"));
  EXPECT_EQ(dialog->labelText(QFileDialog::FileType), QStringLiteral("Dateityp:"));
  EXPECT_EQ(dialog->labelText(QFileDialog::FileName), QStringLiteral("Dateiname:"));
  // The LookIn label comes from folder_label.
  EXPECT_EQ(dialog->labelText(QFileDialog::LookIn), QStringLiteral("Speichern"));
  // Canonical paths, so a temp directory reached through a symlink still compares equal.
  EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(QDir::tempPath()).canonicalPath());

  // An empty request for an open dialog: it picks one existing file and starts in the current
  // directory.
  auto open = QtDialogs::make_file_dialog(FileDialogRequest{}, false, nullptr);
  EXPECT_EQ(open->acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(open->fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(QDir(open->directory()).canonicalPath(), QDir::current().canonicalPath());
}

}  // namespace
}  // namespace oxr::qt
