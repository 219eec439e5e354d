// The journal of the running cycle and the request to keep the PC awake while cycles are
// armed: what the run start, the poll and the stop call, and the recovery at the first show.
#include "Tools_oxr/fallback_file.h"
#include "Tools_oxr/texts.h"
#include "Tools_oxr/u_zyklus/tformzyklus.h"
#include "platform/file_writes.h"

namespace oxr {

namespace {

constexpr const char* kKeepAwakeReason =
    "Measuring cycles are armed; the pump controller needs the PC's sign of life";

}  // namespace

void TFormzyklus::wire_journal() {
  journal_notice.OnTimer = [this] { journal_noticeTimer(); };
}

void TFormzyklus::journal_begin(const DataFileHeader& header) {
  journal_fault_reported = 0;
  journal_notice.set_enabled(false);
  journal_fault = {header.cycle_name, {}, {}, {}, {}, false};
  // The working folder first; where it refuses the journal, the next folder that takes it.
  const std::vector<SaveFolder> folders = save_folders();
  for (std::size_t i = 0; i < folders.size(); ++i) {
    const SaveFolder& f = folders[i];
    const std::error_code made = f.create ? make_folder(f.path) : std::error_code{};
    if (!made && journal.begin(f.path, header, lang_index)) {
      journal_folder = i;
      if (i == 0) return;
      journal_fault.moved_to = journal.path();
      journal_fault.temporary = f.temporary;
      journal_fault_reported = 1;
      journal_notice.set_enabled(true);
      return;
    }
    const std::filesystem::path tried =
        made || journal.tried().empty() ? journal_path(f.path, header.cycle_name) : journal.tried();
    if (journal_fault.tried.empty()) {
      journal_fault.file = tried;
      journal_fault.reason = made ? made.message() : journal.error();
    }
    journal_fault.tried.push_back(tried);
  }
  journal_folder = folders.size();
  journal_fault_reported = 2;
  journal_notice.set_enabled(true);
}

bool TFormzyklus::journal_move_on(std::size_t from) {
  std::vector<MeasurementSample> recorded;
  for (std::size_t n = 0; n <= last_sample_index && SampleBuffer::holds(n); ++n)
    if (samples[n] != blank_sample) recorded.push_back(samples[n]);
  const std::vector<SaveFolder> folders = save_folders();
  for (std::size_t i = from; i < folders.size(); ++i) {
    const SaveFolder& f = folders[i];
    if (const std::error_code made = f.create ? make_folder(f.path) : std::error_code{}) {
      journal_fault.tried.push_back(f.path / journal.path().filename());
      continue;
    }
    if (journal.move_to(f.path, recorded)) {
      journal_folder = i;
      journal_fault.moved_to = journal.path();
      journal_fault.temporary = f.temporary;
      return true;
    }
    journal_fault.tried.push_back(journal.tried());
  }
  return false;
}

void TFormzyklus::journal_append(const MeasurementSample& sample) {
  // Once no folder took the journal the run goes on without one; that was said once.
  if (journal.append(sample) || journal_fault_reported == 2) return;
  journal_fault = {journal.path().stem().stem().string(),
                   journal.path(),
                   journal.error(),
                   {journal.path()},
                   {},
                   false};
  journal_fault_reported = journal_move_on(journal_folder + 1) ? 1 : 2;
  journal_notice.set_enabled(true);
}

void TFormzyklus::journal_finish(bool saved_ok, const MeasurementSample& last) {
  // A journal that could not be removed is found next to its complete data file at the
  // next start and removed then; one whose last line failed still holds the lines before.
  journal.finish(saved_ok, last);
}

void TFormzyklus::journal_noticeTimer() {
  journal_notice.set_enabled(false);
  const JournalFault& f = journal_fault;
  if (!f.moved_to.empty()) {
    std::string text = fill_in(added_text(lang_index, AddedText::JournalMoved),
                               {f.cycle_name, f.file.string(), f.reason, f.moved_to.string()});
    if (f.temporary) text += "\n" + added_text(lang_index, AddedText::TempJournalWarning);
    env.dialogs.message(text);
    return;
  }
  if (f.tried.size() > 1) {
    std::string files;
    for (const std::filesystem::path& p : f.tried)
      files += (files.empty() ? "" : "\n") + p.string();
    env.dialogs.message(fill_in(added_text(lang_index, AddedText::JournalNotWritableAnywhere),
                                {f.cycle_name, files, f.reason}));
    return;
  }
  env.dialogs.message(fill_in(added_text(lang_index, AddedText::JournalNotWritable),
                              {f.cycle_name, f.file.string(), f.reason}));
}

void TFormzyklus::journal_recover() {
  const std::vector<SaveFolder> folders = save_folders();
  RecoveryFolders where{{}, env.work_dir, folders};
  for (const SaveFolder& f : folders) where.journals.push_back(f.path);
  // Each recovered file is named first; the offers to continue come after all of them.
  std::vector<JournalRecovery> interrupted;
  const std::vector<JournalRecovery> found = recover_journals(where);
  // A journal that no end closed is a run the program's end cut off. Back within the
  // controller's own 5-s watch, the sign of life would keep that run heating with nobody
  // watching it: the controller is owed a switch-off, sent before any sign of life (link_watch).
  for (const JournalRecovery& r : found) {
    using O = JournalRecovery::Outcome;
    if (r.outcome != O::AlreadySaved && !(r.outcome == O::Recovered && r.ended))
      switch_off_owed = 1;
  }
  for (const JournalRecovery& r : found) {
    using O = JournalRecovery::Outcome;
    switch (r.outcome) {
      case O::Recovered: {
        // A run that had ended (its stop only could not save) is over; one cut off is not.
        if (!r.ended) interrupted.push_back(r);
        std::string text = fill_in(added_text(lang_index, r.ended ? AddedText::JournalRecoveredEnded
                                                                  : AddedText::JournalRecovered),
                                   {r.cycle_name, std::to_string(r.samples), r.data_file.string()});
        if (!r.own.ok())
          text += "\n" + fill_in(added_text(lang_index, AddedText::NotUnderOwnName),
                                 {own_name_failure(lang_index, r.cycle_name, r.own)});
        if (r.temporary) text += "\n" + temp_file_warning(lang_index);
        announce_recovered(r, text);
        env.dialogs.message(text);
        break;
      }
      case O::Unreadable:
        env.dialogs.message(fill_in(added_text(lang_index, AddedText::JournalUnreadable),
                                    {r.cycle_name, r.journal.string()}));
        break;
      case O::CannotWrite:
        env.dialogs.message(
            fill_in(added_text(lang_index, AddedText::JournalNotRecovered),
                    {r.cycle_name, r.data_file.string(), r.detail, r.journal.string()}));
        break;
      case O::AlreadySaved:  // a file holds every sample; only the journal's removal was missing
      case O::Empty:         // nothing had been measured
        break;
    }
  }
  for (const JournalRecovery& r : interrupted) offer_resume(r);
}

void TFormzyklus::remind_temp_fallback_files() {
  if (env.user_folders == nullptr) return;
  const std::filesystem::path temp = env.user_folders->temp();
  if (temp.empty()) return;
  const std::vector<std::filesystem::path> files = fallback_files_in(temp);
  if (!files.empty()) env.dialogs.message(temp_files_reminder(lang_index, files));
}

void TFormzyklus::keep_awake_begin() {
  if (keep_awake_held == 1 || sleep_inhibitor == nullptr) return;
  sleep_inhibitor->acquire(kKeepAwakeReason);
  keep_awake_held = 1;
}

void TFormzyklus::keep_awake_end() {
  if (keep_awake_held == 0) return;
  keep_awake_held = 0;
  if (sleep_inhibitor != nullptr) sleep_inhibitor->release();
}

}  // namespace oxr
