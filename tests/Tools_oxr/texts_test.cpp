/*
 * Checks the language tables: numbered messages, status code texts, editor texts, main form
 * captions, start screen texts, file dialog labels and accessible names for controls and table
 * cells. Each table is read through a function taking a language index and a key; the tests show
 * that 0 selects English and that any other index gives German. Texts are compared exactly,
 * blanks, line breaks and all, because the program shows them unchanged. Numbers outside a table
 * throw std::out_of_range for messages and cells, give an empty text for status codes and give
 * nullptr for controls without an entry.
 */
#include "Tools_oxr/texts.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

namespace oxr {
namespace {

// Language indices as the tables take them; 2, 3, 7 and 255 are used below to show that every
// index other than 0 falls back to German.
constexpr int kEnglish = 0;
constexpr int kGerman = 1;

// Texts whose blanks, line breaks and typos are easy to lose.
TEST(MessageTable, TrickyTextsAreExact) {
  struct Case {
    int k;
    const char* english;
    const char* german;
  };
  // Each entry holds a message number with its English and German text, including leading blanks,
  // trailing blanks, "\n\r" pairs and "\r\n" breaks.
  const Case cases[] = {
      {8,
       "Zoom: Press left mouse button and select area\n\rScroll: Press right mouse button and move",
       "Zoom: Linke Maustaste gedrückt halten und Bereich markieren\n\rScrollen: Rechte Maustaste "
       "gedrückt halten und verschieben"},
      {11, "Checksum error occured ", "Checksummenfehler aufgetreten"},
      {18,
       "The stopped continuous operation cycle has been saved!\nDo you want to gernerate a new "
       "continuous operation cycle with up-dated time?\nIf a new cycle is generated the stopped "
       "continuous operation cycle will be removed from the table\nand replaced with the new one.",
       "Der gestoppte Endlos-Zyklus wurde gespeichert!\nSoll ein neuer Endlos-Zyklus mit "
       "aktualisierter Startzeit erstellt werden?\nBei Neuerstellung wird der gestoppte "
       "Endlos-Zyklus aus der Tabelle entfernt\nund durch den neuen ersetzt."},
      {21, " timed out.\nThe cycle could not be started",
       " ist schon überschritten. \nDer Zyklus kann nicht mehr gestartet werden."},
      {37,
       "There is a cycle in the continuous operation mode.\r\nBecause the start of the cycle is "
       "after the start\r\nof the continuous operation cycle, the entered cycle will not be "
       "implemented.",
       "Es existiert ein Zyklus im Endlos-Modus.\r\nDa sich der Start des von Ihnen eingegebenen "
       "Zyklus nach dem Start \r\ndes Zyklus im Endlos-Modus befindet, wird dieser nicht "
       "übernommen."},
      {40, "Space is not allowed!", "Das Leerzeichen ist nicht erlaubt!"},
      {66, "Control Mode read", "Kontroll-Modus gelesen"},
      {69, "The both first bytes are not A & T", "Die beiden ersten bytes sind nicht A & T"},
      {83, "Data received", "Daten empfangen"},
      {91,
       "There is already a continuous operation cycle in the table.\nIf you want to entered a new "
       "one, please change or delete the existing cycle.",
       "Es befindet sich bereits ein Endlos-Zyklus in der Tabelle.\nWenn Sie einen neuen Zyklus "
       "eingeben wollen, müssen Sie den existierenden Zyklus ändern oder löschen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    EXPECT_EQ(message_text(kEnglish, c.k), c.english);
    EXPECT_EQ(message_text(kGerman, c.k), c.german);
  }
}

// Catches a missing entry, a shifted column or a text copied into the wrong language.
TEST(MessageTable, BothColumnsFilledAndDifferExceptTheSharedTexts) {
  // Numbers whose text is the same in both languages; any other number must differ.
  const std::set<int> same_in_both = {3, 4, 5, 25, 26, 54, 57, 61, 76, 81, 82, 85};
  std::set<int> found_same;
  // Walks every number from 0 to kMessageCount - 1, so an empty slot anywhere fails, not only in
  // the sampled texts.
  for (int k = 0; k < kMessageCount; ++k) {
    SCOPED_TRACE(k);
    EXPECT_FALSE(message_text(kEnglish, k).empty());
    EXPECT_FALSE(message_text(kGerman, k).empty());
    if (message_text(kEnglish, k) == message_text(kGerman, k)) found_same.insert(k);
  }
  // Comparing whole sets fails both on a new accidental match and on a listed shared text that has
  // started to differ.
  EXPECT_EQ(found_same, same_in_both);
}

TEST(MessageTable, AnyLanguageButZeroIsGermanAndBadNumbersThrow) {
  // Number 27 is the status "bitte starten" seen in the table rows; languages 2 and 255 get the
  // German text like 1.
  EXPECT_EQ(message_text(2, 27), "bitte starten");
  EXPECT_EQ(message_text(255, 27), "bitte starten");
  EXPECT_EQ(message_text(kEnglish, 27), "please start");
  // The valid range is 0 to kMessageCount - 1; both neighbours throw.
  EXPECT_THROW(message_text(kGerman, -1), std::out_of_range);
  EXPECT_THROW(message_text(kGerman, kMessageCount), std::out_of_range);
}

TEST(StatusCodeTexts, OnlyCodeFourFollowsTheLanguage) {
  // Status codes by number; nullptr marks code 4, the one code whose text depends on the language
  // and which is checked on its own below. Codes 15 to 19 count down from E05 to E01.
  const char* const expected[kStatusCodeCount] = {
      "OK",  "S01", "S02", "S03", nullptr, "MC-END", "TC-STOP", "S07", "TC-BREAK", "S09",
      "S10", "S11", "S12", "S13", "S14",   "E05",    "E04",     "E03", "E02",      "E01"};
  for (int code = 0; code < kStatusCodeCount; ++code) {
    if (!expected[code]) continue;
    SCOPED_TRACE(code);
    EXPECT_EQ(status_code_text(kEnglish, code), expected[code]);
    EXPECT_EQ(status_code_text(kGerman, code), expected[code]);
  }
  EXPECT_EQ(status_code_text(kEnglish, 4), "Data received");
  EXPECT_EQ(status_code_text(kGerman, 4), "Daten empfangen");
}

TEST(StatusCodeTexts, CodeOutsideTheTableGivesAnEmptyText) {
  // Unlike message_text, an unknown code gives "" instead of throwing; 20 is one past the 20
  // entries above.
  for (int code : {-1, 20, 255}) EXPECT_EQ(status_code_text(kGerman, code), "") << code;
}

TEST(EditorTexts, BothSetsHoldTheirExactTexts) {
  const EditorTexts& de = editor_texts(kGerman);
  const EditorTexts& en = editor_texts(kEnglish);
  // Editor texts are stored as fragments in indexed arrays; the leading blanks of date_limit[1]
  // and the trailing blank of set_range[1] are part of the fragments.
  EXPECT_EQ(de.comment_too_long, "Zu viele Zeichen, max. 25 Zeichen bitte!");
  EXPECT_EQ(de.date_limit[1], "   14 Tage im voraus bestimmt werden!");
  EXPECT_EQ(de.set_range[1], "Der Wert muß zwischen ");
  EXPECT_EQ(de.hyst_range[0], " ist kein gültiger Hysteresewert.");
  EXPECT_EQ(de.table_full[1],
            "Wenn Sie weitere Zyklen erstellen wollen, müssen Sie einen Zyklus löschen.");
  EXPECT_EQ(de.overlap,
            "Der von Ihnen eingebene Zyklus überschneidet \nsich mit einem bereits erstellten "
            "Zyklus!");
  EXPECT_EQ(de.start_past,
            "Zyklus ist nicht mehr realisierbar,\ndie Startzeit darf nicht in der Vergangenheit "
            "liegen!");
  EXPECT_EQ(en.date_limit[0], "You may fix the start date of a cycle only");
  EXPECT_EQ(en.date_limit[1], " within a 14-days-period in advance!");
  EXPECT_EQ(en.bad_date, "You have entered no valid Date!");
  EXPECT_EQ(en.set_range[3], " in this case.");
  EXPECT_EQ(en.hyst_range[1], "The value must has to be between ");
  EXPECT_EQ(en.start_past,
            "Cycle cannot be realized anymore, start time must \nnot be in the past!");
  // Language 3 returns a reference to the very same German object, not a copy.
  EXPECT_EQ(&editor_texts(3), &de);
}

TEST(MainCaptions, LookOfEachLanguage) {
  struct Case {
    const char* control;
    const char* german;
    const char* english;
  };
  // Controls are looked up by name; "&" in a caption stays in the text and marks the mnemonic
  // letter. Some captions break over two lines with "\r\n".
  const Case cases[] = {
      {"DateiZyklus1", "&Datei / Zyklus", "&File / Cycle"},
      {"ffnen1", "Öffn&en", "Op&en"},
      {"Einfgen1", "Einfügen", "Paste"},
      {"ComName1", "Be&zeichnung der Schnittstelle", "&Indication of the interface"},
      {"Hilfe1", "Inh&alt Hilfe", "&Topic Help"},
      {"RadioBut_F", "Temperaturen in °F", "Temperatures in °F"},
      {"Label_cycle", "Dateiname :", "Filename :"},
      {"Label_target1", "Solltemp. 1", "Set temp.1"},
      {"RadioBut_prea_off", "Aus", "Off"},
      {"RadioBut_prea_on", "Ein", "On"},
      {"But_print", "Seite d&rucken", "P&rint Page"},
      {"But_takeover", "&Werte übernehmen", "&Implement Values"},
      {"Memo1", "Zyklus", "Cycle"},
      {"Memo3", "Uhrzeit\r\nStart", "Start\r\nTime"},
      {"Memo6", "Status", "Status"},
      {"Label_act2", "Aktuelle Temperatur 2:", "Current temperature 2:"},
      {"But_start", "START", "START"},
      {"But_stop", "STOP", "STOP"},
      {"OpenDialog1", "Öffnen", "Open"},
      {"SaveDialog1", "Speichern", "Save"},
      {"Button1", "Zyklus\r\nlöschen", "Clear cycle "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    ASSERT_NE(main_caption(kGerman, c.control), nullptr);
    ASSERT_NE(main_caption(kEnglish, c.control), nullptr);
    EXPECT_STREQ(main_caption(kGerman, c.control), c.german);
    EXPECT_STREQ(main_caption(kEnglish, c.control), c.english);
  }
  // Controls without a caption entry give nullptr, which the loop above rules out with ASSERT_NE
  // before EXPECT_STREQ compares.
  EXPECT_EQ(main_caption(kGerman, "Lab_cycle"), nullptr);
  EXPECT_EQ(main_caption(kGerman, "Memo7"), nullptr);
}

TEST(StartTexts, EachLanguageHasItsTextsAndLook) {
  const StartTexts& de = start_texts(kGerman);
  const StartTexts& en = start_texts(kEnglish);
  // The German intro has one more line than the English one; the second line is a single blank in
  // German and empty in English.
  ASSERT_EQ(de.intro_lines.size(), 6u);
  ASSERT_EQ(en.intro_lines.size(), 5u);
  EXPECT_EQ(de.intro_lines[1], " ");
  EXPECT_EQ(en.intro_lines[1], "");
  EXPECT_EQ(de.intro_lines[3], "über ein PC-Terminal ermöglicht");
  EXPECT_EQ(en.intro_lines[3], "Please ensure that the pump is connected in accordance to the ");
  ASSERT_EQ(de.address_lines.size(), 2u);
  ASSERT_EQ(en.address_lines.size(), 2u);
  EXPECT_NE(de.address_lines, en.address_lines);
  // The English address lines must name the country, which the German ones need not.
  EXPECT_NE(en.address_lines[0].find("Germany"), std::string::npos);

  // Each language shows its own logo and disables its own button.
  EXPECT_TRUE(de.logo_de_visible && !de.logo_en_visible);
  EXPECT_TRUE(!en.logo_de_visible && en.logo_en_visible);
  EXPECT_TRUE(!de.deutsch_enabled && de.englisch_enabled);
  EXPECT_TRUE(en.deutsch_enabled && !en.englisch_enabled);

  EXPECT_EQ(de.quit_caption, "Beenden");
  EXPECT_EQ(en.quit_caption, "Quit");
  EXPECT_EQ(en.logo_hint, "The firm-sign of OXR");
  EXPECT_EQ(de.question_line2,
            "Sollen die abgespeicherten Zyklen mit Status 'bitte starten' aufgerufen werden?");
  EXPECT_EQ(en.question_line1, "You are starting the OXR Pump Control.");
  EXPECT_EQ(de.abort_caption, "Abbrechen");
  EXPECT_EQ(en.abort_caption, "Quit");
  EXPECT_EQ(de.chart_title, "Temperaturverlauf");
  EXPECT_EQ(en.chart_bottom_title, "Time");
  // The left chart axis runs to 250 in German and to 500 in English.
  EXPECT_DOUBLE_EQ(de.chart_left_max, 250.0);
  EXPECT_DOUBLE_EQ(en.chart_left_max, 500.0);
  EXPECT_DOUBLE_EQ(en.chart_left_min, 0.0);

  // The maker is fictitious: its addresses stay under the reserved example domain.
  EXPECT_NE(std::string(kMakerEmail).find("example.com"), std::string::npos);
  EXPECT_EQ(std::string(kMakerWebAddress).rfind("https://", 0), 0u);
  EXPECT_NE(std::string(kMakerWebAddress).find(".example.com"), std::string::npos);
}

TEST(FileDialogLabels, OpenAndSavePerLanguage) {
  struct Case {
    int lang;
    bool save;
    FileDialogLabels expected;
  };
  // Five labels per dialog: ok, cancel, type, name and folder. Language 7 gets the German save
  // labels.
  const Case cases[] = {
      {kGerman, false, {"Öffnen", "Abrechen", "Dateityp:", "Dateiname:", "Suchen in:"}},
      {kEnglish, false, {"Open", "Quit", "Filetyp:", "Filename:", "Search in:"}},
      {kGerman, true, {"&Speichern", "Abrechen", "Dateityp:", "Dateiname:", "Speichern"}},
      {kEnglish, true, {"&Save", "Quit", "Filetyp:", "Filename:", "Save"}},
      {7, true, {"&Speichern", "Abrechen", "Dateityp:", "Dateiname:", "Speichern"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lang) + (c.save ? " save" : " open"));
    // Open and save labels come from separate functions; only the ok and folder labels differ
    // between them.
    const FileDialogLabels& l = c.save ? save_dialog_labels(c.lang) : open_dialog_labels(c.lang);
    EXPECT_EQ(l.ok, c.expected.ok);
    EXPECT_EQ(l.cancel, c.expected.cancel);
    EXPECT_EQ(l.type, c.expected.type);
    EXPECT_EQ(l.name, c.expected.name);
    EXPECT_EQ(l.folder, c.expected.folder);
  }
}

// A screen reader must tell the eighteen arrow buttons apart, in either language.
TEST(AccessibleNames, SpinButtonsAndStopButtonHaveDistinctNames) {
  // Each spin button must have a non-empty name, and the set must grow by one per button, so two
  // buttons sharing a name fail.
  for (int lang : {kEnglish, kGerman}) {
    std::set<std::string> names;
    for (const char* button : kSpinButtonNames) {
      SCOPED_TRACE(button);
      const char* name = accessible_name(lang, button);
      ASSERT_NE(name, nullptr);
      EXPECT_NE(std::string(name), "");
      names.insert(name);
    }
    EXPECT_EQ(names.size(), kSpinButtonNames.size());
    // The stop button needs a name too but is not part of the spin button set.
    ASSERT_NE(accessible_name(lang, "BBStop"), nullptr);
  }
  EXPECT_STREQ(accessible_name(kGerman, "SpeButdateup"), "Startdatum +1 Tag");
  EXPECT_STREQ(accessible_name(kEnglish, "SpeButdateup"), "Start date +1 day");
  EXPECT_STREQ(accessible_name(kGerman, "SpeButhyst2down"), "Hysterese 2 -1 Grad");
  EXPECT_STREQ(accessible_name(kEnglish, "SpeButdurminup"), "Cycle duration +1 minute");
  EXPECT_STRNE(accessible_name(kGerman, "BBStop"), accessible_name(kEnglish, "BBStop"));
  // An edit field such as MEdatum has no entry and gives nullptr.
  EXPECT_EQ(accessible_name(kGerman, "MEdatum"), nullptr);
}

TEST(AccessibleNames, TableCellsNameRowAndColumn) {
  // A cell's name joins the row number with the column caption; columns run 1 to 6, for example 4
  // is the end date and 3 the start time.
  EXPECT_EQ(cell_accessible_name(kGerman, 1, 1), "Zeile 1, Zyklus");
  EXPECT_EQ(cell_accessible_name(kGerman, 3, 4), "Zeile 3, Enddatum");
  EXPECT_EQ(cell_accessible_name(kEnglish, 5, 6), "Row 5, Status");
  EXPECT_EQ(cell_accessible_name(kEnglish, 2, 3), "Row 2, Start time");
  std::set<std::string> names;
  // 5 rows by 6 columns must give 30 distinct names, so no two cells are read out alike.
  for (int row = 1; row <= 5; ++row) {
    for (int col = 1; col <= 6; ++col) names.insert(cell_accessible_name(kGerman, row, col));
  }
  EXPECT_EQ(names.size(), 30u);
  // Row 0 and column 7 lie outside the grid and throw.
  EXPECT_THROW(cell_accessible_name(kGerman, 0, 1), std::out_of_range);
  EXPECT_THROW(cell_accessible_name(kGerman, 1, 7), std::out_of_range);
}

}  // namespace
}  // namespace oxr
