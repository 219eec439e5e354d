// The main window's cycle data files and the poll's side of recording: the example file of a
// mode-2 run written byte for byte through the poll and the stop, opening measurement and
// cycle files into the editor and the chart, saving again, and files that do not read.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "Tools_oxr/data_file.h"
#include "Tools_oxr/date_time.h"
#include "Tools_oxr/editor_values.h"
#include "tests/Tools_oxr/scripted_serial.h"
#include "tests/support/form_fixture.h"

namespace oxr::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads a whole file as raw bytes, with no newline conversion.
std::string read_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// Bytes of a test data file, for byte-for-byte comparison.
std::string fixture(const std::string& name) {
  return read_bytes(std::filesystem::path(OXR_TEST_DATA) / name);
}

// A measurement frame as the controller sends it.
Bytes measurement(std::uint16_t n, std::uint16_t raw1, std::uint16_t raw2,
                  std::uint8_t error_pump = 0, std::uint8_t state = 4) {
  // Values go out low byte first: raw1 1234, hex 04D2, is sent as D2 then 04.
  const auto lo = [](unsigned v) { return static_cast<std::uint8_t>(v & 0xFF); };
  const auto hi = [](unsigned v) { return static_cast<std::uint8_t>(v >> 8); };
  // Fixed leading bytes, then the error/pump byte, the state, both raw temperatures and the sample
  // number, then the checksum that with_checksum adds.
  return with_checksum({'A', 'T', 'M', 14, 'V', error_pump, state, lo(raw1), hi(raw1), lo(raw2),
                        hi(raw2), lo(n), hi(n)});
}

// A time of day as a fraction of a day: at(14, 0, 25) is 50425 / 86400.
DateTime at(int h, int m, int s = 0) { return (h * 3600 + m * 60 + s) / 86400.0; }

class FilesTest : public FormFixture {
 protected:
  void SetUp() override {
    // The form talks to the scripted line, and °C is chosen. Start-up dialogs are forgotten so
    // each test counts only its own.
    make_form(&line);
    w().RadioBut_C.set_checked(true);
    dialogs.clear_shown();
  }
  TFormzyklus& w() { return *form; }

  // Row 1 running as the start leaves it, measuring in `mode`.
  void running_row(DateTime day, DateTime start, DateTime duration, int mode) {
    // Fills row 1 as a started run would and confirms it, so later polls record samples for it.
    // The cycle name gives the measurement file its name.
    CycleRecord& r = w().schedule.rows[0];
    r.cycle_name = "020315-007";
    r.start_date = day;
    r.start_time = start;
    r.duration = duration;
    const CycleEnd end = cycle_end(day, start, duration);
    r.end_date = end.end_date;
    r.end_time = end.end_time;
    r.comment = "first try";
    r.preheating = 1;
    r.set_temp1 = 1200;
    r.set_temp2 = 1100;
    r.hyst1 = 50;
    r.hyst2 = 40;
    r.status_text = w().msg(29);
    w().show_row_cells(1);
    w().cycle_count = 1;
    w().row_selected = {1, 0, 0, 0, 0};
    w().control_mode = mode;
    w().current_row = 0;
    w().measuring_active = 1;
    w().start_active = 1;
    w().tc_connected = 1;
    w().run_confirmed();
  }
  void poll(const Bytes& frame) {
    // Queues a frame on the line, then runs the response timer that reads and handles it. An empty
    // frame is a poll with no answer.
    line.arrive(frame);
    w().TImcresponseTimer();
  }
  void copy_fixture(const std::string& name, const std::string& as) {
    // Copies a test data file into the fixture folder under a new name.
    std::filesystem::copy_file(std::filesystem::path(OXR_TEST_DATA) / name, file(as));
  }
  void open(const std::string& name) {
    // Queues the open dialog's answer before the click that shows the dialog.
    dialogs.answer_open(file(name).string());
    w().But_open.click();
  }

  // The scripted line shares the fixture's clock.
  ScriptedSerial line{clock};
};

TEST_F(FilesTest, TheExampleRunStoppedFromThePcWritesTheExampleFile) {
  w().lang_index = 0;
  const DateTime day = encode_date(2002, 3, 15);
  // The wall clock stands 25 seconds into a run that started at 14:00, lasts 30 minutes and runs
  // in mode 2.
  clock.set_wall(day + at(14, 0, 25));
  running_row(day, at(14, 0), at(0, 30), 2);
  poll(measurement(0, 250, 251));
  poll(measurement(1, 279, 275));
  poll(measurement(2, 305, 299));
  // After frames 0 to 2, the last index is 2 and the header counts 3 values.
  EXPECT_EQ(w().last_sample_index, 2);
  EXPECT_EQ(w().header.value_count, 3);
  // The confirmation that the stop brings up is answered No.
  dialogs.answer_confirm(false);
  w().But_stopClick();
  // Everything written through the polls and the stop, in English, must match the example file
  // exactly.
  EXPECT_EQ(read_bytes(file("020315-007.oxr")), fixture("measurement_en.oxr"));
  EXPECT_EQ(w().StatusBar1.panel(0), "Interruption of measuring cycle by PC-Stop");
  EXPECT_EQ(w().cell(1, 6).text(), "PC-Stop");
  ASSERT_FALSE(line.frames.empty());
  // The last frame on the line must be exactly this one, checksum included.
  EXPECT_EQ(line.frames.back().bytes, with_checksum({'A', 'T', 'W', 7, 'O', 0}));
  EXPECT_TRUE(w().TIstop.enabled());
}

TEST_F(FilesTest, TheLabelsAndThePumpPanelFollowTheFrame) {
  struct Case {
    bool celsius;
    int mode;
    std::uint8_t error_pump;
    std::string t1, t2, panel1, cell, status;
  };
  // Raw values are tenths: 1234 is 123.4 °C, shown as 123, or as 254 in °F (123.4 × 1.8 + 32 =
  // 254.12); 567 gives 56 or 134. Mode 1 shows no second zone. Error byte 12 turns the pump off
  // and puts E02 in the cell and the sample. Byte 7 has no meaning, so the cell keeps its text and
  // the sample status stays empty.
  const Case cases[] = {
      {true, 4, 0, "123", "56", "Pumpe: AN", "läuft", "OK"},
      {false, 4, 0, "254", "134", "Pumpe: AN", "läuft", "OK"},
      {true, 1, 0, "123", "", "Pumpe: AN", "läuft", "OK"},
      {true, 2, 12, "123", "56", "Pumpe: AUS", "E02", "E02"},
      {true, 3, 7, "123", "56", "Pumpe: AN", "läuft", ""},  // no meaning: the cell stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.error_pump));
    // Calling SetUp again gives each case a new form.
    SetUp();
    if (!c.celsius) w().RadioBut_F.set_checked(true);
    running_row(46365, at(10, 0), at(1, 0), c.mode);
    poll(measurement(0, 1234, 567, c.error_pump));
    EXPECT_EQ(w().Lab_tact1.caption(), c.t1);
    EXPECT_EQ(w().Lab_tact2.caption(), c.t2);
    EXPECT_EQ(w().StatusBar1.panel(1), c.panel1);
    EXPECT_EQ(w().cell(1, 6).text(), c.cell);
    EXPECT_EQ(w().samples[0].sample_status, c.status);
    // Samples hold whole °C whatever unit is shown.
    EXPECT_EQ(w().samples[0].temp1, 123);
    EXPECT_EQ(w().samples[0].temp2, 56);
    // The row's status keeps its running text even when the cell shows an error.
    EXPECT_EQ(w().schedule.rows[0].status_text, "läuft");
    EXPECT_TRUE(w().TImcresponse.enabled());
  }
}

TEST_F(FilesTest, AStatusCodeHoldsUntilAHigherOneOrACleanFrameComes) {
  running_row(46365, at(10, 0), at(1, 0), 4);
  // E02 holds against the lower code 4 and is cleared only by a frame with no error.
  const std::pair<std::uint8_t, std::string> steps[] = {
      {0, "Daten empfangen"}, {12, "E02"}, {4, "E02"}, {0, "Daten empfangen"}};
  std::uint16_t n = 0;
  for (const auto& [error, shown] : steps) {
    SCOPED_TRACE(int(error));
    poll(measurement(n++, 500, 500, error));
    // The status panel is written by Timer1, not by the response timer.
    w().Timer1Timer();
    EXPECT_EQ(w().StatusBar1.panel(3), "Status: " + shown);
  }
}

TEST_F(FilesTest, SamplesAreDatedAcrossMidnightAndAMissingOneStaysBlank) {
  // Samples come ten seconds apart from 23:59:30. Sample 3 falls on 00:00:00 and sample 4 on
  // 00:00:10, both dated the next day; number 5 never arrives.
  running_row(46365, at(23, 59, 30), at(1, 0), 4);
  for (std::uint16_t n : {0, 1, 2, 3, 4, 6, 7}) poll(measurement(n, 500, 500));
  const auto& s = w().samples;
  EXPECT_EQ(format_time(s[4].sample_time), "00:00:10");
  EXPECT_EQ(s[2].sample_date, 46365);
  EXPECT_EQ(s[3].sample_date, 46366) << "00:00:00 is past midnight";
  EXPECT_EQ(s[4].sample_date, 46366);
  EXPECT_EQ(s[5], blank_sample);
  EXPECT_EQ(s[6].sample_date, 46365) << "after a gap the first sample's date";
  EXPECT_EQ(s[7].sample_date, 46365);
}

TEST_F(FilesTest, ASampleNumberPastTheBufferStoresNothingButCountsAsAnAnswer) {
  running_row(46365, at(10, 0), at(1, 0), 4);
  poll(measurement(0, 500, 500));
  // Three polls with no answer raise the no-data count to 3.
  for (int i = 0; i < 3; ++i) poll({});  // three empty polls
  EXPECT_EQ(w().no_data_count, 3);
  const MeasurementSample before = w().samples[0];
  // Sample 9000 lies past the buffer. It resets the no-data count and counts as a value, but
  // stores nothing and leaves the labels and chart as the earlier sample set them.
  poll(measurement(9000, 900, 900));
  EXPECT_EQ(w().no_data_count, 0);
  EXPECT_EQ(w().header.value_count, 2);
  EXPECT_EQ(w().last_sample_index, 0);
  EXPECT_EQ(w().samples[0], before);
  EXPECT_EQ(w().Lab_tact1.caption(), "50");
  EXPECT_EQ(w().Chart2.Series1.count(), 1);
  EXPECT_TRUE(w().TImcresponse.enabled());
}

TEST_F(FilesTest, AGermanMeasurementFileOpensWithTheEnglishInterfaceAndSavesBack) {
  // English interface, German file.
  w().lang_index = 0;
  copy_fixture("measurement_de.oxr", "251231-012.oxr");
  open("251231-012.oxr");
  EXPECT_TRUE(dialogs.messages().empty());
  EXPECT_EQ(w().file_opened, 1);
  EXPECT_EQ(w().Lab_cycle.caption(), "251231-012.oxr");
  EXPECT_EQ(w().MEdatum.text(), "31.12.2025");
  EXPECT_EQ(w().MEstartz.text(), "23:59");
  EXPECT_EQ(w().MEcycled.text(), "01:00");
  EXPECT_EQ(w().Edit_comment.text(), "Prüfung über Nacht");
  EXPECT_TRUE(w().RadioBut_F.checked());
  EXPECT_EQ(w().MEtarget1.text(), "302");  // 150 °C
  EXPECT_TRUE(w().RadioBut_prea_off.checked());
  // Only the comment can be changed.
  EXPECT_FALSE(w().MEdatum.enabled());
  EXPECT_FALSE(w().MEtarget1.enabled());
  EXPECT_FALSE(w().But_takeover.enabled());
  EXPECT_FALSE(w().SpeButdateup.enabled());
  EXPECT_TRUE(w().Edit_comment.enabled());
  // Mode 3: both zones drawn, in °F, zoom and scrolling allowed again.
  EXPECT_EQ(w().Chart2.Series1.count(), 4);
  EXPECT_EQ(w().Chart2.Series2.count(), 4);
  EXPECT_DOUBLE_EQ(w().Chart2.Series1.points()[0].y, 140.0) << "60 °C, converted once";
  // Four samples, so the bottom axis runs from 0 to 3.
  EXPECT_EQ(w().Chart2.bottom_axis().maximum, 3);
  EXPECT_TRUE(w().Chart2.zoom_allowed());
  EXPECT_TRUE(w().Chart2.show_hint());

  w().But_save.click();
  EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Measuring cycle saved"});
  const std::string saved = read_bytes(file("251231-012.oxr"));
  const std::string original = fixture("measurement_de.oxr");
  // English titles now; the values, statuses and pump texts as they were.
  EXPECT_EQ(saved.substr(0, 37), "Start date,Start time,Cycle duration,");
  const auto samples_part = [](const std::string& bytes) {
    return bytes.substr(bytes.find("\r\n0,"));
  };
  EXPECT_EQ(samples_part(saved), samples_part(original));
  // The comment is stored with underscores for spaces and with each ü as the single Latin-1 byte
  // 0xFC.
  EXPECT_NE(saved.find("\r\n251231-012,Pr\xFC" "fung_\xFC" "ber_Nacht,\r\n"), std::string::npos);
}

TEST_F(FilesTest, AFahrenheitFileConvertsEachPointOnceBothWays) {
  // The file's samples in whole °C: zone 1 60..63, zone 2 55..58.
  w().control_mode = 4;
  copy_fixture("measurement_de.oxr", "251231-012.oxr");
  // Counting series resets shows that each point is converted once, not once per redraw.
  int resets1 = 0, resets2 = 0;
  w().Chart2.Series1.on_reset = [&] { ++resets1; };
  w().Chart2.Series2.on_reset = [&] { ++resets2; };
  const auto expect_points = [&](auto convert) {
    ASSERT_EQ(w().Chart2.Series1.count(), 4);
    ASSERT_EQ(w().Chart2.Series2.count(), 4);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_DOUBLE_EQ(w().Chart2.Series1.points()[std::size_t(i)].y, convert(60.0 + i));
      EXPECT_DOUBLE_EQ(w().Chart2.Series2.points()[std::size_t(i)].y, convert(55.0 + i));
    }
  };

  open("251231-012.oxr");  // put in as °C, then the file's unit switches the display
  ASSERT_TRUE(w().RadioBut_F.checked());
  expect_points(chart_point_to_fahrenheit);
  EXPECT_EQ(resets1, 2);  // the file's points, then one conversion
  EXPECT_EQ(resets2, 2);

  w().RadioBut_C.operator_click();
  // Back in °C, the points are the round trip of the converted values and are compared with
  // exactly that round trip.
  expect_points([](double c) { return chart_point_to_celsius(chart_point_to_fahrenheit(c)); });
  EXPECT_EQ(resets1, 3);
  EXPECT_EQ(resets2, 3);
}

TEST_F(FilesTest, AnEndlessCycleFileFillsTheEditorForPlanning) {
  // The day before the file's start: its date and time stand as they are.
  clock.set_wall(encode_date(2026, 4, 1) + 8.0 / 24);
  copy_fixture("cycle_endless_de.oxr", "vorlage.oxr");
  // The editor starts disabled; opening a cycle file must enable it again for planning.
  w().disable_editor();
  open("vorlage.oxr");
  EXPECT_TRUE(dialogs.messages().empty());
  EXPECT_EQ(w().MEdatum.text(), "02.04.2026");
  // A cycle file loads for planning, not as an opened measurement.
  EXPECT_EQ(w().file_opened, 0);
  EXPECT_TRUE(w().CheckBox_endlos.checked());
  // Endless shows as 24:00 and is kept as a duration of one whole day.
  EXPECT_EQ(w().MEcycled.text(), "24:00");
  EXPECT_EQ(w().editor.edit_duration, 1.0);
  EXPECT_EQ(w().MEstartz.text(), "09:15");
  EXPECT_EQ(w().MEtarget1.text(), "200");
  EXPECT_TRUE(w().RadioBut_prea_on.checked());
  EXPECT_TRUE(w().RadioBut_C.checked());
  EXPECT_TRUE(w().MEdatum.enabled());
  EXPECT_TRUE(w().But_takeover.enabled());
  EXPECT_FALSE(w().MEcycled.enabled()) << "endless: no duration to enter";
  // A cycle file brings no samples to draw.
  EXPECT_EQ(w().Chart2.Series1.count(), 0);
}

// Values out of the editor's limits in a cycle file meet the same checks as typed ones: the
// same corrections and messages on opening, so the take-over makes the same row of them.
TEST_F(FilesTest, OpenedCycleValuesAreCheckedAsTypedOnes) {
  // Each case writes a cycle file, opens it and takes it over, then types the same values into a
  // new editor and takes those over. The messages and the rows must match.
  struct Case {
    const char* name;
    int lang;
    bool fahrenheit;
    std::array<int, 4> degrees;  // set1, set2, hyst1, hyst2 as the file holds them (°C, K)
    const char* duration;
    int days_ahead;
    std::size_t messages;
    const char* first_message;
  };
  // clang-format off
  const Case cases[] = {
      {"900 °C, 50 K and no duration", 1, false, {900, 60, 50, 1}, "00:00:00", 1, 2,
       "'  900  ' ist kein gültiger Sollwert.\rDer Wert muß zwischen 60 und 240 liegen."},
      {"zone 2 too cold and too loose, in °F", 0, true, {100, 20, 2, 40}, "02:00:00", 1, 2,
       "'  68  ' is not a valid set temperature value.\rThe value has to be between 140 and 464 "
       "in this case."},
      {"three weeks ahead", 1, false, {120, 130, 3, 4}, "01:30:00", 21, 1,
       "Das Startdatum eines Zyklus darf maximal\r   14 Tage im voraus bestimmt werden!"},
      {"all within the limits", 0, false, {120, 130, 3, 4}, "01:30:00", 2, 0, ""},
  };
  // clang-format on
  const DateTime today = date_of(clock.now());
  // First case: 900 °C lies above 240 and gives two messages. Second: zone 2's 20 °C shows as 68
  // °F, below 140, also two messages. Third: the start lies 21 days ahead, past the 14-day limit,
  // one message. The last case has none.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new form in the case's language and unit, with both zones editable and earlier dialogs
    // forgotten.
    const auto fresh_form = [&] {
      form.reset();
      make_form(&line);
      w().lang_index = static_cast<std::uint8_t>(c.lang);
      if (c.lang == 0) w().apply_main_captions_english();
      w().control_mode = 4;  // both zones editable
      (c.fahrenheit ? w().RadioBut_F : w().RadioBut_C).set_checked(true);
      dialogs.clear_shown();
    };

    // The header holds whole °C and K and a duration as hh:mm:ss, and is written in the case's
    // language.
    DataFileHeader h;
    h.start_date = today + c.days_ahead;
    h.start_time = at(10, 30);
    h.duration = *parse_file_time(c.duration);
    h.cycle_name = "261201-004";
    h.unit_word = c.fahrenheit ? "Fahrenheit" : "Celcius";
    h.preheating_word = kPreheatingOnWord;
    h.set1_deg = static_cast<std::int16_t>(c.degrees[0]);
    h.set2_deg = static_cast<std::int16_t>(c.degrees[1]);
    h.hyst1_deg = static_cast<std::int16_t>(c.degrees[2]);
    h.hyst2_deg = static_cast<std::int16_t>(c.degrees[3]);
    h.operation_mode = 4;
    {
      std::ofstream out(file("vorlage.oxr"), std::ios::binary);
      out << cycle_file_bytes(h, c.lang);
    }
    fresh_form();
    open("vorlage.oxr");
    // Messages from opening are kept before the take-over can add any.
    const std::vector<std::string> opened = dialogs.messages();
    dialogs.clear_shown();
    w().But_takeover.click();
    ASSERT_EQ(w().cycle_count, 1);
    const CycleRecord from_file = w().schedule.rows[0];

    // The operator types what the file said into a fresh editor.
    fresh_form();
    w().But_new.click();
    // Setting the text and then leaving the field runs the same checks an operator's entry does.
    const auto type = [](MaskEdit& field, const std::string& text) {
      field.set_text(text);
      field.exit();
    };
    type(w().MEdatum, format_date(h.start_date));
    type(w().MEstartz, "10:30");
    // The editor takes hh:mm, the first five characters of the file's duration.
    type(w().MEcycled, std::string(c.duration).substr(0, 5));
    for (std::size_t i = 0; i < kTempFields.size(); ++i) {
      const TempField f = kTempFields[i];
      // Internal values are tenths, so the file's degrees times 10 become what the field shows in
      // the case's unit; 20 °C appears as 68 in °F.
      type(w().temp_edit(f),
           std::to_string(shown_from_internal(kind_of(f), !c.fahrenheit, c.degrees[i] * 10)));
    }
    w().RadioBut_prea_on.set_checked(true);
    const std::vector<std::string> typed = dialogs.messages();
    w().But_takeover.click();
    ASSERT_EQ(w().cycle_count, 1);
    CycleRecord from_typing = w().schedule.rows[0];

    ASSERT_EQ(typed.size(), c.messages);
    EXPECT_EQ(typed.empty() ? "" : typed[0], c.first_message);
    EXPECT_EQ(opened, typed);
    // Names are not compared; everything else must match.
    from_typing.cycle_name = from_file.cycle_name;
    EXPECT_EQ(from_file, from_typing);
    // Whatever the input, the corrected row keeps within limits in tenths: zone 2 set at least 60,
    // zone 1 at most 240, hystereses at most 30, and a duration of at least a minute.
    EXPECT_GE(from_file.set_temp2, 600);
    EXPECT_LE(from_file.set_temp1, 2400);
    EXPECT_LE(from_file.hyst1, 300);
    EXPECT_LE(from_file.hyst2, 300);
    EXPECT_GE(to_ms(from_file.duration), kMinuteMs);
  }
}

TEST_F(FilesTest, FilesThatCannotBeReadLeaveTheEditorAsItWas) {
  copy_fixture("measurement_de.oxr", "251231-012.oxr");
  const std::string good = read_bytes(file("251231-012.oxr"));
  {
    std::ofstream out(file("kurz.oxr"), std::ios::binary);
    // Cut 30 bytes short, so the read runs out of data.
    out << good.substr(0, good.size() - 30);
  }
  const std::string date_before = w().MEdatum.text();
  const std::string name_before = w().Lab_cycle.caption();
  open("kurz.oxr");
  ASSERT_EQ(dialogs.messages().size(), 1u);
  // rfind at 0 checks that the message starts with this text.
  EXPECT_EQ(dialogs.messages()[0].rfind("Die Datei kann nicht gelesen werden: sie endet zu früh", 0),
            0u);
  // Far bigger than any data file: broken, not missing.
  {
    std::ofstream out(file("riesig.oxr"), std::ios::binary);
    // 4 MiB of padding after a good file.
    out << good << std::string(4 * 1024 * 1024, ' ');
  }
  open("riesig.oxr");
  ASSERT_EQ(dialogs.messages().size(), 2u);
  EXPECT_EQ(dialogs.messages()[1].rfind("Die Datei kann nicht gelesen werden: ", 0), 0u)
      << dialogs.messages()[1];
  EXPECT_NE(dialogs.messages()[1].find("Es wurde nichts geladen."), std::string::npos);
  // A name with no file behind it.
  open("fehlt.oxr");
  EXPECT_EQ(dialogs.messages().back(), "Datei nicht vorhanden");
  // None of the three failures changed the editor's date or set the opened or failed flags.
  EXPECT_EQ(w().MEdatum.text(), date_before);
  EXPECT_EQ(w().file_opened, 0);
  EXPECT_EQ(w().open_failed, 0);
  EXPECT_EQ(w().Lab_cycle.caption(), "fehlt.oxr") << "the chosen name, as the missing file has it";
  (void)name_before;
}

TEST_F(FilesTest, SavingACycleFileAsksBeforeReplacingOne) {
  w().lang_index = 0;
  w().control_mode = 3;
  // Mode 3 and the editor defaults give a known file to save.
  w().set_editor_defaults();
  w().RadioBut_C.set_checked(true);  // as the first show's unit switch leaves it
  w().Edit_comment.set_text("a b");
  // No extension is given; the save adds .oxr.
  dialogs.answer_save(file("vorlage").string());
  w().But_save.click();
  const std::string bytes = read_bytes(file("vorlage.oxr"));
  // The unit and preheating appear in words, and the comment's space becomes an underscore.
  EXPECT_NE(bytes.find("\r\nCelcius,Preheating_OFF,\r\n"), std::string::npos);
  EXPECT_NE(bytes.find(",a_b,\r\n"), std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - 16), "60,60,1,1,3,0,\r\n");
  ASSERT_EQ(dialogs.shown().size(), 1u);
  // The save dialog offers only .oxr files.
  EXPECT_EQ(dialogs.shown()[0].file.filter, "Measuring data (*.oxr)|*.oxr");
  EXPECT_EQ(dialogs.shown()[0].file.default_ext, "oxr");

  // Saved again under the same name: No brings the dialog back, which is then cancelled.
  dialogs.clear_shown();
  // Three answers are queued for one click: the save dialog, the overwrite question (No), and the
  // reopened save dialog (cancelled).
  dialogs.answer_save(file("vorlage.oxr").string());
  dialogs.answer_confirm(false);
  dialogs.answer_save(std::nullopt);
  w().But_save.click();
  ASSERT_EQ(dialogs.shown().size(), 3u);
  EXPECT_EQ(dialogs.shown()[1].confirm.text, "File already exists.\nOverwrite?");
  // No answer is left over, so each queued one was used.
  EXPECT_EQ(dialogs.pending(), 0u);
}

std::string text_of(const std::filesystem::path& p) {
  // Copies the UTF-8 bytes of a path into a plain string.
  const std::u8string s = p.u8string();
  return std::string(s.begin(), s.end());
}

// The dialogs hand names over as UTF-8 text, umlauts and letters beyond Latin-1 included.
TEST_F(FilesTest, NamesBeyondAsciiSaveAndOpenUnderTheirOwnName) {
  w().lang_index = 0;
  w().set_editor_defaults();
  // ł lies outside Latin-1, so the name cannot pass through a one-byte code page.
  const std::filesystem::path saved = dir.path() / std::filesystem::path(u8"Vorlage_ł");
  dialogs.answer_save(text_of(saved));
  w().But_save.click();
  std::filesystem::path with_ext = saved;
  with_ext += ".oxr";
  EXPECT_TRUE(std::filesystem::is_regular_file(with_ext));

  // One name within Latin-1 and one beyond it.
  for (const std::u8string name : {u8"Messung_ä.oxr", u8"Próba_łódź.oxr"}) {
    const std::filesystem::path p = dir.path() / std::filesystem::path(name);
    std::filesystem::copy_file(std::filesystem::path(OXR_TEST_DATA) / "measurement_de.oxr", p);
    dialogs.answer_open(text_of(p));
    w().But_open.click();
    EXPECT_EQ(w().file_opened, 1) << text_of(name);
    EXPECT_EQ(w().Lab_cycle.caption(), text_of(name));
  }
  // The streamed message is only evaluated on failure, when a message exists.
  EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front();
}

#ifdef _WIN32
// Windows takes some names as devices ("nul" swallows what is written, "com1" is the pump's
// port) and refuses or changes others; such a cycle file is refused with a message.
TEST_F(FilesTest, ANameWindowsRefusesIsReportedAndNothingIsWritten) {
  w().lang_index = 0;
  w().set_editor_defaults();
  // A snapshot of the folder, to check that each refused save wrote nothing.
  const auto names_here = [this] {
    std::vector<std::filesystem::path> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e);
    return names;
  };
  const auto before = names_here();
  for (const char* chosen : {"nul.oxr", "com1", "a:b.oxr", "Messung."}) {
    SCOPED_TRACE(chosen);
    // Joined with a backslash, as the Windows dialog returns names.
    dialogs.answer_save(text_of(dir.path()) + "\\" + chosen);  // as the dialog gives it
    w().But_save.click();
    // The extension is added only when the chosen name has no dot, so "Messung." keeps its
    // trailing dot in the message.
    const std::string name = std::string(chosen) + (std::strchr(chosen, '.') ? "" : ".oxr");
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages().back(),
              "\"" + name +
                  "\" cannot be a file name on this computer.\nNothing was saved; please choose "
                  "another name.");
    EXPECT_EQ(names_here(), before);
  }
}
#endif

TEST_F(FilesTest, PickingARowOrNewLeavesTheOpenedFile) {
  copy_fixture("measurement_de.oxr", "251231-012.oxr");
  // Pass 0 leaves by New, pass 1 by entering a table row's first cell.
  for (int leave = 0; leave < 2; ++leave) {
    SCOPED_TRACE(leave);
    open("251231-012.oxr");
    ASSERT_EQ(w().file_opened, 1);
    if (leave == 0) {
      w().But_new.click();
    } else {
      // Gives row 1 a name and status, so entering it has something to load.
      w().schedule.rows[0].cycle_name = "261209-000";
      w().schedule.rows[0].status_text = "bitte starten";
      w().show_row_cells(1);
      w().cell(1, 1).enter();
    }
    // Either way the opened file is left and the editor is enabled again.
    EXPECT_EQ(w().file_opened, 0);
    EXPECT_TRUE(w().MEtarget1.enabled());
  }
}

}  // namespace
}  // namespace oxr::test
