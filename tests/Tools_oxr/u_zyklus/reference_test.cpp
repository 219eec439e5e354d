// The reference run in the main window: "Referenz laden…" and "Referenz entfernen" in the file
// menu, files it refuses with the chart left as it was, the unit switch, and axes that stay
// the live chart's.
#include <gtest/gtest.h>

#include <vector>

#include "Tools_oxr/texts.h"
#include "tests/support/form_fixture.h"
#include "tests/support/measurement_bytes.h"

namespace oxr::test {
namespace {

const std::vector<std::int16_t> kZone1{20, 35, 60, 61};
const std::vector<std::int16_t> kZone2{21, 30, 55, 54};

class ReferenceTest : public FormFixture {
 protected:
  // Every test starts on a German window. Tests that need another language call start again, which
  // replaces the form.
  void SetUp() override { start(1); }
  // A fresh window in language lang (1 German, °C; 0 English, °F), as its first show has it.
  void start(int lang) {
    // FormCreate runs before the language is set, so the unit button and the captions are set by
    // hand to match lang.
    make_form();
    w().FormCreate();
    w().lang_index = lang;
    if (lang == 1) {
      w().RadioBut_C.set_checked(true);
      w().apply_main_captions_german();
    } else {
      w().RadioBut_F.set_checked(true);
      w().apply_main_captions_english();
    }
    w().control_mode = 4;
    // Drops whatever FormCreate showed, so each check counts only the messages its own steps
    // produce.
    dialogs.clear_shown();
  }
  TFormzyklus& w() { return *form; }
  void put(const std::string& name, const std::string& bytes) { write_bytes(file(name), bytes); }
  // Queues the path as the next open dialog's answer, then clicks the menu item, as if the
  // operator had picked the file.
  void load(const std::string& name) {
    dialogs.answer_open(file(name).string());
    w().Referenzladen1.click();
  }
  std::vector<double> ys(const ChartSeries& s) {
    std::vector<double> out;
    for (const ChartPoint& p : s.points()) out.push_back(p.y);
    return out;
  }
};

// Expected y1 is in the window's unit: the file's values unchanged in German (°C), converted to °F
// in English.
TEST_F(ReferenceTest, TheFileMenuLoadsAndRemovesAReference) {
  struct Case {
    int lang;
    const char *load, *remove, *label, *title1, *title2;
    std::vector<double> y1;
  };
  const Case cases[] = {
      {1,
       "Referenz &laden…",
       "Referenz en&tfernen",
       "Referenz: gut.oxr",
       "Referenz 1",
       "Referenz 2",
       {20, 35, 60, 61}},
      {0,
       "&Load reference…",
       "Remo&ve reference",
       "Reference: gut.oxr",
       "Reference 1",
       "Reference 2",
       {68, 95, 140, 141.8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    // A fresh window per case, so the remove item starts disabled and neither reference series is
    // shown.
    start(c.lang);
    put("gut.oxr", measurement_bytes(4, kZone1, kZone2));
    EXPECT_EQ(w().Referenzladen1.caption(), c.load);
    EXPECT_EQ(w().Referenzentfernen1.caption(), c.remove);
    EXPECT_FALSE(w().Referenzentfernen1.enabled());
    EXPECT_FALSE(w().Chart2.Reference1.shown());

    load("gut.oxr");
    EXPECT_TRUE(dialogs.messages().empty());
    // The same dialog as "Öffnen": its filter and its relabelled items.
    ASSERT_FALSE(dialogs.shown().empty());
    // The reference dialog must reuse the data-file filter and the relabelled OK item of the open
    // command.
    EXPECT_EQ(dialogs.shown().back().file.filter, w().data_file_filter());
    EXPECT_EQ(dialogs.shown().back().file.ok_label, open_dialog_labels(c.lang).ok);
    EXPECT_EQ(w().Lab_reference.caption(), c.label);
    EXPECT_TRUE(w().Chart2.Reference1.shown());
    EXPECT_TRUE(w().Chart2.Reference2.shown());
    EXPECT_EQ(w().Chart2.Reference1.title(), c.title1);
    EXPECT_EQ(w().Chart2.Reference2.title(), c.title2);
    ASSERT_EQ(ys(w().Chart2.Reference1).size(), c.y1.size());
    for (std::size_t i = 0; i < c.y1.size(); ++i)
      EXPECT_DOUBLE_EQ(ys(w().Chart2.Reference1)[i], c.y1[i]);
    EXPECT_TRUE(w().Referenzentfernen1.enabled());
    // The printed page names the reference at the foot of its header.
    const auto printed_last_line = [&] {
      dialogs.answer_print(true);
      w().Drucken1Click();
      return services.printed_headers.back().lines.back();
    };
    EXPECT_EQ(printed_last_line(), (PageHeaderLine{"", {c.label}}));

    // Removal must reset every trace of the reference: the optional, both series and their points,
    // the label and the menu item.
    w().Referenzentfernen1.click();
    EXPECT_NE(printed_last_line(), (PageHeaderLine{"", {c.label}}));
    EXPECT_FALSE(w().reference.has_value());
    EXPECT_FALSE(w().Chart2.Reference1.shown() || w().Chart2.Reference2.shown());
    EXPECT_EQ(w().Chart2.Reference1.count() + w().Chart2.Reference2.count(), 0);
    EXPECT_EQ(w().Lab_reference.caption(), "");
    EXPECT_FALSE(w().Referenzentfernen1.enabled());
  }
}

TEST_F(ReferenceTest, AFileThatCannotBeAReferenceLeavesTheChartAsItWas) {
  DataFileHeader cycle;
  cycle.cycle_name = "261209-002";
  cycle.unit_word = "Celsius";
  cycle.preheating_word = kPreheatingOnWord;
  cycle.operation_mode = 4;
  const std::string good = measurement_bytes(4, kZone1, kZone2);
  struct Case {
    const char* name;
    // put is skipped for an empty string, and nothing in the loop deletes leer.oxr, so the two
    // missing-file cases only work while they come before any case that writes it.
    std::string bytes;  // empty: no such file
    int lang;
    std::string message;  // the whole text, or its beginning for a read error
  };
  const Case cases[] = {
      {"no such file", "", 1, "Datei nicht vorhanden"},
      {"no such file", "", 0, "File does not exist"},
      {"a cycle file", cycle_file_bytes(cycle, 1), 1,
       "Die Datei leer.oxr enthält keine Messwerte.\nNur eine Messdatei kann als Referenz "
       "dienen."},
      {"a cycle file", cycle_file_bytes(cycle, 1), 0,
       "The file leer.oxr holds no measured values.\nOnly a measurement file can be a "
       "reference."},
      {"cut off", good.substr(0, good.size() - 9), 1, "Die Datei kann nicht gelesen werden: "},
      {"cut off", good.substr(0, good.size() - 9), 0, "The file cannot be read: "},
      // Told as "Öffnen" tells it, not as a missing file.
      {"larger than any data file", std::string(kDataFileMaxBytes + 1, 'x'), 1,
       read_error_message({DataFileError::TooLarge, DataFileField::None, 0, 0}, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << ", language " << c.lang);
    start(c.lang);
    put("gut.oxr", good);
    load("gut.oxr");
    // A live point and the bottom axis are taken as the baseline, so a refused file is shown to
    // touch neither.
    w().Chart2.Series1.add(0, 42, "08:00:00");
    const std::vector<double> before = ys(w().Chart2.Reference1);
    const ChartAxis bottom = w().Chart2.bottom_axis();

    if (!c.bytes.empty()) put("leer.oxr", c.bytes);
    load("leer.oxr");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    // Only the first c.message.size() characters are compared, since a read error carries a reason
    // after its fixed start.
    EXPECT_EQ(dialogs.messages()[0].substr(0, c.message.size()), c.message);
    EXPECT_EQ(ys(w().Chart2.Reference1), before);
    // The label's last seven characters still name the earlier good reference.
    EXPECT_EQ(w().Lab_reference.caption().substr(w().Lab_reference.caption().size() - 7),
              "gut.oxr");
    EXPECT_EQ(w().Chart2.Series1.count(), 1);
    EXPECT_EQ(w().Chart2.bottom_axis().maximum, bottom.maximum);
  }

  // A cancelled dialog changes nothing and says nothing.
  dialogs.clear_shown();
  // nullopt answers the dialog as cancelled; the reference from the last case must survive.
  dialogs.answer_open(std::nullopt);
  w().Referenzladen1.click();
  EXPECT_TRUE(dialogs.messages().empty());
  EXPECT_TRUE(w().reference.has_value());
}

// Three rounds of °F then °C make six switches. Each switch must reset and redraw both series, so
// each reset counter ends at 6.
TEST_F(ReferenceTest, TheUnitSwitchDrawsTheReferenceAfreshBothWays) {
  put("gut.oxr", measurement_bytes(4, kZone1, kZone2));
  load("gut.oxr");
  int resets1 = 0, resets2 = 0;
  w().Chart2.Reference1.on_reset = [&] { ++resets1; };
  w().Chart2.Reference2.on_reset = [&] { ++resets2; };
  for (int round = 0; round < 3; ++round) {
    w().RadioBut_F.operator_click();
    ASSERT_EQ(w().Chart2.Reference1.count(), 4);
    // 60 °C is 140 °F and 54 °C is 129.2 °F, drawn from the file's own values.
    EXPECT_DOUBLE_EQ(w().Chart2.Reference1.points()[2].y, 140);
    EXPECT_DOUBLE_EQ(w().Chart2.Reference2.points()[3].y, 129.2);
    w().RadioBut_C.operator_click();
    // The file's values again, not the back-converted ones (0.55555 drifts).
    EXPECT_EQ(ys(w().Chart2.Reference1), (std::vector<double>{20, 35, 60, 61}));
    EXPECT_EQ(ys(w().Chart2.Reference2), (std::vector<double>{21, 30, 55, 54}));
  }
  EXPECT_EQ(resets1, 6);  // once per switch
  EXPECT_EQ(resets2, 6);
}

TEST_F(ReferenceTest, ZoomAllAndTheAxesStayTheLiveChartsWithADayBehindThem) {
  // The same steps with and without a full day behind the chart: the axes after each step are
  // the same.
  std::vector<std::int16_t> day1(8640), day2(8640);
  // 8640 samples at ten seconds each make 86400 s, one full day. Zone 2 stays at −20 throughout.
  for (int i = 0; i < 8640; ++i) {
    day1[std::size_t(i)] = static_cast<std::int16_t>(300 + i % 50);  // above the °C axis
    day2[std::size_t(i)] = static_cast<std::int16_t>(-20);
  }
  put("tag.oxr", measurement_bytes(4, day1, day2));
  std::filesystem::copy_file(std::filesystem::path(OXR_TEST_DATA) / "measurement_de.oxr",
                             file("251231-012.oxr"));
  // Runs the same steps on a fresh German window and records both axes after each step. Comparing
  // the runs with and without a reference shows the reference never widens an axis.
  const auto axes_along_the_steps = [&](bool with_reference) {
    start(1);
    std::vector<std::pair<ChartAxis, ChartAxis>> seen;
    const auto look = [&] { seen.emplace_back(w().Chart2.bottom_axis(), w().Chart2.left_axis()); };
    if (with_reference) load("tag.oxr");
    look();
    w().BitBtn1Click();  // nothing shown
    look();
    dialogs.answer_open(file("251231-012.oxr").string());
    w().ffnen1Click();  // a file of 4 samples, in °F
    look();
    w().BitBtn1Click();
    look();
    w().But_new.click();  // leaves the file's view, the chart empties
    w().start_active = 1;
    // With 1080 ticks armed, the bottom axis must end at 1079 whatever the reference spans. The
    // looks at 360 and 720 add two checks inside the run beside the hundreds.
    w().duration_ticks = 1080;
    for (std::uint16_t i = 0; i < 800; ++i) {
      w().add_live_sample(i, 250, 240);
      if (i % 100 == 0 || i == 360 || i == 720) look();
    }
    w().BitBtn1Click();
    look();
    return seen;
  };
  const auto without = axes_along_the_steps(false);
  // The run with a reference goes second, so the window left behind is the one the two checks
  // below inspect.
  const auto with = axes_along_the_steps(true);
  EXPECT_TRUE(w().Chart2.Reference1.shown());
  EXPECT_EQ(w().Chart2.Reference1.count(), 8640);
  ASSERT_EQ(with.size(), without.size());
  for (std::size_t i = 0; i < with.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(with[i].first.minimum, without[i].first.minimum);
    EXPECT_EQ(with[i].first.maximum, without[i].first.maximum);
    EXPECT_EQ(with[i].second.minimum, without[i].second.minimum);
    EXPECT_EQ(with[i].second.maximum, without[i].second.maximum);
    EXPECT_EQ(with[i].second.title, without[i].second.title);
  }
  EXPECT_EQ(with.back().first.maximum, 1079);  // the armed run's length
}

}  // namespace
}  // namespace oxr::test
