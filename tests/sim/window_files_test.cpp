// A run's data file against the simulated controller: it never takes the place of a file
// already there, its samples then go to a fallback file and the operator is told, and the next
// start neither writes them a second time nor calls the run interrupted.
#include <filesystem>
#include <fstream>

#include "Tools_oxr/data_file.h"
#include "Tools_oxr/journal.h"
#include "Tools_oxr/texts.h"
#include "platform/file_writes.h"
#include "tests/sim/window_run_support.h"

namespace oxr::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "261209-000";

class WindowFiles : public RunFixture {
 protected:
  // An operator's cycle file saved under the name the next cycle will get.
  void earlier_file_of_that_name() {
    DataFileHeader h;
    h.start_date = kRunDay - 3;
    h.start_time = 8.0 / 24;
    h.duration = 1.0 / 24;
    h.cycle_name = kName;
    h.unit_word = "Celcius";
    h.preheating_word = kPreheatingOffWord;
    h.set1_deg = 90;
    h.operation_mode = 4;
    earlier = cycle_file_bytes(h, 1);
    std::ofstream(file(std::string(kName) + ".oxr"), std::ios::binary) << earlier;
  }
  // A two-minute cycle from 10:01 run to its end by the controller.
  void run_two_minutes() {
    plan(0, "10:01", "00:02");
    ASSERT_EQ(row(1).cycle_name, kName);
    w().But_start.click();
    ASSERT_TRUE(run_until([&] { return w().TImcresponse.enabled(); }, 120));
    advance_ms(60000);
    journal_while_running = file_bytes(std::string(kName) + ".oxr.journal");
    ASSERT_GT(replay_journal(journal_while_running).samples, 3);
    ASSERT_TRUE(run_until([&] { return status_cell(1) == "beendet"; }, 300));
  }
  // The program started again in the same folder; the boxes of its first show.
  std::vector<std::string> restart() {
    form.reset();
    dialogs.clear_shown();
    make_form(&sim);
    w().FormCreate();
    w().form.show();
    return dialogs.messages();
  }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename() != "oxrconf.dat") out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  static bool mentions(const std::vector<std::string>& messages, const std::string& what) {
    for (const std::string& m : messages)
      if (m.find(what) != std::string::npos) return true;
    return false;
  }

  std::string earlier;
  std::string journal_while_running;
};

TEST_F(WindowFiles, ARunNeverTakesThePlaceOfAFileAlreadyThere) {
  open_window(4);
  earlier_file_of_that_name();
  run_two_minutes();

  EXPECT_EQ(file_bytes(std::string(kName) + ".oxr"), earlier) << "the earlier file stays";
  const fs::path fallback = file(std::string("oxr-unsaved-") + kName + ".oxr");
  EXPECT_EQ(dialogs.messages(),
            std::vector<std::string>{
                "Die Messdaten des Zyklus 261209-000 konnten nicht unter ihrem Namen gespeichert "
                "werden: es gibt schon eine Datei 261209-000.oxr, und sie wird nicht ersetzt.\n"
                "Sie wurden in der Datei\n" +
                fallback.string() + "\ngespeichert."});
  const auto lines = file_lines(fallback.filename().string());
  ASSERT_GE(lines.size(), 9u + 12u);
  EXPECT_EQ(lines[3], "261209-000,,");
  EXPECT_EQ(lines.back().substr(lines.back().size() - 11), "MC-END,OFF,");
  EXPECT_EQ(names(), (std::vector<std::string>{"261209-000.oxr", fallback.filename().string()}))
      << "the journal went with the samples on disk";

  // The run had ended and its samples are safe: the next start has nothing to say about it.
  const std::vector<std::string> at_start = restart();
  EXPECT_FALSE(mentions(at_start, kName));
  EXPECT_EQ(names(), (std::vector<std::string>{"261209-000.oxr", fallback.filename().string()}));
}

TEST_F(WindowFiles, AJournalLeftBesideItsFallbackFileIsNotWrittenTwice) {
  open_window(4);
  earlier_file_of_that_name();
  run_two_minutes();
  const fs::path fallback = file(std::string("oxr-unsaved-") + kName + ".oxr");
  const std::string saved = file_bytes(fallback.filename().string());
  // As if the journal could not be removed after the fallback save: it was cut off during
  // the run, and reads like an interrupted one.
  std::ofstream(file(std::string(kName) + ".oxr.journal"), std::ios::binary)
      << journal_while_running;

  const std::vector<std::string> at_start = restart();
  EXPECT_FALSE(mentions(at_start, kName)) << "no cycle is called interrupted";
  EXPECT_EQ(file_bytes(std::string(kName) + ".oxr"), earlier);
  EXPECT_EQ(file_bytes(fallback.filename().string()), saved);
  EXPECT_EQ(names(), (std::vector<std::string>{"261209-000.oxr", fallback.filename().string()}));
}

// Refuses the data files of one folder (.oxr), leaving its journals alone.
class DataFilesRefused : public WriteRefusal {
 public:
  std::error_code refuse(const fs::path& file) override {
    return file.extension() == ".oxr" ? std::make_error_code(std::errc::no_space_on_device)
                                      : std::error_code{};
  }
};

TEST_F(WindowFiles, ARunWhoseFileCouldNotBeSavedAnywhereComesBackAsEndedNotInterrupted) {
  open_window(4);
  {
    DataFilesRefused refused;
    ScopedWriteRefusal in_force(refused);
    run_two_minutes();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], not_saved_message(1, kName));
  }
  const std::vector<std::string> at_start = restart();
  ASSERT_TRUE(mentions(at_start, kName));
  const std::string text = at_start.back();
  EXPECT_EQ(text.rfind("Der Messzyklus 261209-000 war beendet, aber seine Messwerte konnten "
                       "damals nicht gespeichert werden.",
                       0),
            0u)
      << text;
  EXPECT_NE(text.find(file(std::string(kName) + ".oxr").string()), std::string::npos);
  const auto lines = file_lines(std::string(kName) + ".oxr");
  EXPECT_EQ(lines.back().substr(lines.back().size() - 11), "MC-END,OFF,");
  EXPECT_EQ(names(), std::vector<std::string>{"261209-000.oxr"});
}

}  // namespace
}  // namespace oxr::test
