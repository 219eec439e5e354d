// Runs whose working folder stops taking files (a full disk) against the simulated controller:
// the journal and the data file go on in the user's documents folder, then in the temp folder,
// the operator reads where, a file left in the temp folder is named again at each start, and a
// crash during such a run loses no sample.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "Tools_oxr/data_file.h"
#include "Tools_oxr/fallback_file.h"
#include "Tools_oxr/journal.h"
#include "Tools_oxr/texts.h"
#include "platform/file_writes.h"
#include "tests/sim/window_run_support.h"

namespace oxr::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "261209-000";

// Folders whose disks are full from the moment `full` is set.
class FullDisks : public WriteRefusal {
 public:
  std::error_code refuse(const fs::path& file) override {
    if (!full) return {};
    for (const fs::path& folder : folders) {
      const fs::path inside = file.lexically_normal().lexically_relative(folder.lexically_normal());
      if (!inside.empty() && *inside.begin() != "..")
        return std::make_error_code(std::errc::no_space_on_device);
    }
    return {};
  }
  std::vector<fs::path> folders;
  bool full = false;
};

class WindowFolders : public RunFixture {
 protected:
  fs::path documents() const { return user_dir.path() / "Dokumente"; }
  fs::path program_folder() const { return documents() / "OXR Pump Control"; }
  fs::path temp() const { return user_dir.path() / "tmp"; }

  // The program started again; the start page has taken the language from the file.
  std::vector<std::string> restart(int lang = 1) {
    form.reset();
    dialogs.clear_shown();
    make_form(&sim);
    w().FormCreate();
    w().lang_index = static_cast<std::uint8_t>(lang);
    w().form.show();
    return dialogs.messages();
  }
  static std::vector<std::string> mentioning(const std::vector<std::string>& messages,
                                             const std::string& what) {
    std::vector<std::string> out;
    for (const std::string& m : messages)
      if (m.find(what) != std::string::npos) out.push_back(m);
    return out;
  }
  static std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (it->path().filename() != "oxrconf.dat") out.push_back(it->path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

// The working folder fills up while a two-minute cycle records: what the operator reads, and
// where the samples end up, for each folder that refuses them too.
TEST_F(WindowFolders, AFullWorkingFolderSendsTheRecordingToTheNextFolder) {
  struct Case {
    const char* name;
    bool documents_blocked;  // a file stands where the documents folder would be
    bool temp_full;
    int lands_in;  // 1 documents, 2 temp, 0 nowhere
  };
  const Case cases[] = {
      {"documents folder", false, false, 1},
      {"temp folder", true, false, 2},
      {"no folder", true, true, 0},
  };
  const std::string journal_name = std::string(kName) + ".oxr.journal";
  const std::string fallback_name = std::string("oxr-unsaved-") + kName + ".oxr";
  const std::string no_space = std::make_error_code(std::errc::no_space_on_device).message();
  for (int lang : {1, 0}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (lang == 1 ? ", German" : ", English"));
      fs::remove_all(dir.path());
      fs::create_directories(dir.path());
      fs::remove_all(documents());
      if (c.documents_blocked) std::ofstream(documents()) << "a file";
      FullDisks disks;
      disks.folders = {dir.path()};
      if (c.temp_full) disks.folders.push_back(temp());
      ScopedWriteRefusal in_force(disks);

      open_window(4);
      w().lang_index = static_cast<std::uint8_t>(lang);
      plan(0, "10:01", "00:02");
      w().But_start.click();
      ASSERT_TRUE(run_until([&] { return w().TImcresponse.enabled(); }, 120));
      advance_ms(30000);
      disks.full = true;
      ASSERT_TRUE(run_until([&] { return status_cell(1) == w().msg(24); }, 300));
      const std::uint16_t newest = static_cast<std::uint16_t>(w().header.value_count - 1);

      const fs::path folder = c.lands_in == 1 ? program_folder() : temp();
      const fs::path fallback = folder / fallback_name;
      std::vector<std::string> expected;
      if (c.lands_in == 0) {
        expected = {fill_in(added_text(lang, AddedText::JournalNotWritableAnywhere),
                            {kName,
                             (dir.path() / journal_name).string() + "\n" +
                                 (program_folder() / journal_name).string() + "\n" +
                                 (temp() / journal_name).string(),
                             no_space}),
                    not_saved_message(lang, kName)};
      } else {
        std::string moved = fill_in(added_text(lang, AddedText::JournalMoved),
                                    {kName, (dir.path() / journal_name).string(), no_space,
                                     (folder / journal_name).string()});
        if (c.lands_in == 2) moved += "\n" + added_text(lang, AddedText::TempJournalWarning);
        expected = {moved,
                    fallback_saved_message(lang, kName,
                                           {SaveError::CannotWrite,
                                            dir.path() / (std::string(kName) + ".oxr"), no_space},
                                           {{SaveError::None, fallback, ""}, c.lands_in == 2})};
      }
      EXPECT_EQ(dialogs.messages(), expected);

      if (c.lands_in != 0) {
        // Every sample in the fallback file, the journal gone with them on disk.
        DataFileHeader h;
        auto samples = std::make_unique<SampleBuffer>();
        std::ifstream in(fallback, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        ASSERT_TRUE(read_data_file(bytes, h, *samples).ok());
        EXPECT_EQ(h.value_count, newest + 1);
        EXPECT_EQ((*samples)[newest].sample_status, "MC-END");
        EXPECT_EQ(names_in(folder), std::vector<std::string>{fallback_name});
      } else {
        EXPECT_EQ(w().last_sample_index, newest) << "the samples stay in memory";
      }
      EXPECT_EQ(names_in(dir.path()), c.lands_in == 0 ? std::vector<std::string>{journal_name}
                                                      : std::vector<std::string>{});

      // The next start names a file left in the temp folder, with the warning, until it is
      // moved away; a file in the documents folder is safe and not named again.
      disks.full = false;
      std::vector<std::string> at_start = restart(lang);
      const std::vector<std::string> reminders = mentioning(at_start, fallback_name);
      if (c.lands_in == 2) {
        EXPECT_EQ(reminders, std::vector<std::string>{temp_files_reminder(lang, {fallback})});
        EXPECT_EQ(mentioning(restart(lang), fallback_name), reminders) << "again at the next start";
        fs::rename(fallback, dir.path() / fallback_name);  // the operator copies it away
        EXPECT_TRUE(mentioning(restart(lang), fallback_name).empty());
      } else {
        EXPECT_TRUE(reminders.empty());
      }
      form.reset();
      fs::remove_all(temp());
      fs::create_directories(temp());
    }
  }
}

// The working folder refuses the journal from the third sample on; the program is killed an
// hour later. The next start recovers every sample shown, wherever the disk then allows.
TEST_F(WindowFolders, ACrashAfterTheWorkingFolderFilledUpLosesNoSample) {
  for (const bool still_full : {true, false}) {
    SCOPED_TRACE(still_full ? "the disk still full at the next start" : "room again");
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    fs::remove_all(documents());
    open_window(4);
    plan(0, "10:01", "02:00");
    w().But_start.click();
    ASSERT_TRUE(run_until([&] { return w().TImcresponse.enabled(); }, 120));
    // The journal has begun; samples 0 and 1 still reach it, sample 2 no longer.
    auto full = std::make_unique<FolderRefusal>(dir.path(), std::errc::no_space_on_device, 2);
    auto in_force = std::make_unique<ScopedWriteRefusal>(*full);
    advance_ms(3600 * 1000);
    ASSERT_GT(w().last_sample_index, 300);
    EXPECT_EQ(w().journal.path(), program_folder() / (std::string(kName) + ".oxr.journal"));
    std::vector<MeasurementSample> shown;
    for (std::size_t n = 0; n <= w().last_sample_index; ++n) shown.push_back(w().samples[n]);
    ASSERT_EQ(dialogs.messages().size(), 1u) << "the journal's move, told once";

    if (!still_full) {
      in_force.reset();
      full.reset();
    }
    dialogs.answer_confirm(false);  // the rest of the cycle is not planned again
    const std::vector<std::string> at_start = restart();  // killed: no stop ran
    const fs::path recovered =
        still_full ? program_folder() / (std::string("oxr-unsaved-") + kName + ".oxr")
                   : dir.path() / (std::string(kName) + ".oxr");
    const std::vector<std::string> told = mentioning(at_start, recovered.string());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].find(kName) != std::string::npos, true);

    DataFileHeader h;
    auto samples = std::make_unique<SampleBuffer>();
    std::ifstream in(recovered, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(read_data_file(bytes, h, *samples).ok());
    ASSERT_EQ(h.value_count, shown.size());
    for (const MeasurementSample& s : shown) {
      const MeasurementSample& r = (*samples)[s.sample_no];
      ASSERT_EQ(std::tie(r.sample_no, r.sample_date, r.sample_time, r.temp1, r.temp2),
                std::tie(s.sample_no, s.sample_date, s.sample_time, s.temp1, s.temp2))
          << "sample " << s.sample_no;
    }
    EXPECT_EQ((*samples)[shown.size() - 1].sample_status, "PC-STOP");
    for (const fs::path& folder : {dir.path(), program_folder(), temp()})
      for (const std::string& name : names_in(folder))
        EXPECT_EQ(name.find(".journal"), std::string::npos) << folder / name;
    form.reset();
  }
}

}  // namespace
}  // namespace oxr::test
