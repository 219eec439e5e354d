/*
 * Builds the ordered list of folders a recording may fall back to, writes bytes there under a
 * fresh name that never replaces a file, finds those files again, and words the user messages
 * about them. save_folders yields the list that save_fallback_bytes walks in order.
 * fallback_files_of accepts the names save_fallback_bytes makes: the stem, an optional "-k", then
 * the extension. Every message is German for lang 1 and English for any other value.
 */
#include "Tools_oxr/fallback_file.h"

#include <algorithm>
#include <string_view>
#include <system_error>

#include "platform/file_writes.h"

namespace oxr {

namespace fs = std::filesystem;

namespace {

std::string fallback_stem(const std::string& cycle_name) {
  // A name that fails is_valid_cycle_name gives the stem kFallbackPrefix + "cycle", so unusable
  // names never reach a path.
  return kFallbackPrefix + (is_valid_cycle_name(cycle_name) ? cycle_name : std::string("cycle"));
}

bool all_digits(std::string_view s) {
  // The empty string is rejected, so a bare "-" before the extension does not pass the check in
  // fallback_files_of.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::vector<SaveFolder> save_folders(const fs::path& work_dir, const fs::path& documents,
                                     const fs::path& temp) {
  std::vector<SaveFolder> folders;
  // Folders are compared by weakly_canonical path, so two spellings of one folder count once; the
  // first keeps its place and flags.
  const auto add = [&](const fs::path& path, bool create, bool temporary) {
    if (path.empty()) return;
    std::error_code ec;
    const fs::path same = fs::weakly_canonical(path, ec);
    for (const SaveFolder& f : folders) {
      std::error_code fec;
      if (fs::weakly_canonical(f.path, fec) == same) return;
    }
    folders.push_back({path, create, temporary});
  };
  add(work_dir, false, false);
  // Only this entry has create set, so it is the only folder made on demand.
  if (!documents.empty()) add(documents / kProgramFolderName, true, false);
  add(temp, false, true);
  return folders;
}

FallbackSave save_fallback_bytes(const std::vector<SaveFolder>& folders,
                                 const std::string& cycle_name, const std::string& bytes) {
  const std::string stem = fallback_stem(cycle_name);
  // This result is returned unchanged when folders is empty.
  FallbackSave out{{SaveError::CannotWrite, {}, "no folder"}, false};
  for (const SaveFolder& folder : folders) {
    if (folder.create) {
      // A folder that cannot be made records its error and the search moves on to the next folder.
      if (const std::error_code ec = make_folder(folder.path)) {
        out.result = {SaveError::CannotWrite, folder.path, ec.message()};
        continue;
      }
    }
    // Tries stem+ext, then stem-1+ext up to stem-999+ext. The first outcome other than Exists ends
    // the search in this folder, whether it succeeded or failed.
    for (int k = 0; k < 1000; ++k) {
      const fs::path path =
          folder.path / (stem + (k == 0 ? "" : "-" + std::to_string(k)) + kDataFileExtension);
      out.result = write_new_file(path, bytes);
      if (out.result.error == SaveError::Exists) continue;  // an earlier one keeps its name
      break;
    }
    // Only a successful write returns early; a failure leaves out.result holding the last attempt
    // and goes to the next folder.
    if (out.ok()) {
      out.temporary = folder.temporary;
      return out;
    }
  }
  // When the last folder had all 1000 names taken, the Exists is reported as CannotWrite; the path
  // and detail of that last attempt are kept.
  if (out.result.error == SaveError::Exists) out.result.error = SaveError::CannotWrite;
  return out;
}

FallbackSave save_fallback_data_file(const std::vector<SaveFolder>& folders,
                                     const std::string& cycle_name, const DataFileHeader& header,
                                     const SampleBuffer& samples, int lang) {
  return save_fallback_bytes(folders, cycle_name, measurement_file_bytes(header, samples, lang));
}

std::vector<fs::path> fallback_files_in(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string_view prefix = kFallbackPrefix;
    const std::string_view ext = kDataFileExtension;
    // The name must be longer than prefix plus extension, so something lies between them; what it
    // is does not matter here.
    if (name.size() <= prefix.size() + ext.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
      continue;
    std::error_code sec;
    // symlink_status does not follow links, so a link is never listed even when it points to a
    // file. Sorting orders whole paths, and that is name order inside one folder.
    if (fs::is_regular_file(it->symlink_status(sec))) found.push_back(it->path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::vector<fs::path> fallback_files_of(const fs::path& folder, const std::string& cycle_name) {
  const std::string stem = fallback_stem(cycle_name);
  std::vector<fs::path> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string_view ext = kDataFileExtension;
    // Here an exact stem+ext is allowed, because it is the k = 0 name.
    if (name.size() < stem.size() + ext.size() || name.compare(0, stem.size(), stem) != 0 ||
        name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
      continue;
    const std::string_view between =
        std::string_view(name).substr(stem.size(), name.size() - stem.size() - ext.size());
    // Example with stem "oxr-unsaved-cycle": the middle "-12" passes and "2" is rejected. The sort
    // is by text, so "-10" comes before "-2".
    if (!between.empty() && !(between[0] == '-' && all_digits(between.substr(1)))) continue;
    std::error_code sec;
    if (fs::is_regular_file(it->symlink_status(sec))) found.push_back(it->path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::string own_name_failure(int lang, const std::string& cycle_name, const SaveResult& own) {
  // Exists gets a clause naming the file the cycle's own name would have had. Any other failure
  // shows its detail in parentheses, or nothing when the detail is empty.
  if (own.error == SaveError::Exists)
    return lang == 1 ? ": es gibt schon eine Datei " + cycle_name + kDataFileExtension +
                           ", und sie wird nicht ersetzt"
                     : ": a file " + cycle_name + kDataFileExtension +
                           " is already there, and it is not replaced";
  return own.detail.empty() ? "" : " (" + own.detail + ")";
}

std::string fallback_saved_message(int lang, const std::string& cycle_name, const SaveResult& own,
                                   const FallbackSave& saved) {
  const std::string why = own_name_failure(lang, cycle_name, own);
  // The temp-folder warning is added on its own line only when the fallback file is in a temporary
  // folder.
  const std::string warning = saved.temporary ? "\n" + temp_file_warning(lang) : "";
  if (lang == 1)
    return "Die Messdaten des Zyklus " + cycle_name +
           " konnten nicht unter ihrem Namen gespeichert werden" + why +
           ".\nSie wurden in der Datei\n" + saved.result.path.string() + "\ngespeichert." + warning;
  return "The measuring data of cycle " + cycle_name + " could not be saved under their own name" +
         why + ".\nThey were saved to the file\n" + saved.result.path.string() + warning;
}

std::string temp_file_warning(int lang) {
  return lang == 1 ? "Diese Datei liegt im temporären Ordner und wird beim Neustart des PCs "
                     "gelöscht. Bitte kopieren Sie sie jetzt in einen anderen Ordner."
                   : "This file is in the temporary folder and will be deleted when the PC "
                     "restarts. Please copy it to another folder now.";
}

std::string temp_files_reminder(int lang, const std::vector<fs::path>& files) {
  std::string list;
  // Each path ends with a newline, so the closing sentence begins on its own line; an empty list
  // leaves just the two sentences.
  for (const fs::path& f : files) list += f.string() + "\n";
  return lang == 1 ? "Messdaten, die nicht im Arbeitsordner gespeichert werden konnten, liegen "
                     "noch im temporären Ordner:\n" +
                         list +
                         "Dateien im temporären Ordner werden beim Neustart des PCs gelöscht. "
                         "Bitte kopieren Sie sie in einen anderen Ordner."
                   : "Measuring data that could not be saved in the working folder are still in "
                     "the temporary folder:\n" +
                         list +
                         "Files in the temporary folder are deleted when the PC restarts. Please "
                         "copy them to another folder.";
}

std::string not_saved_message(int lang, const std::string& cycle_name) {
  if (lang == 1)
    return "Die Messdaten des Zyklus " + cycle_name +
           " konnten in keinem Ordner gespeichert werden.\nBitte Speicherplatz und Schreibrecht "
           "des Arbeitsordners prüfen.";
  return "The measuring data of cycle " + cycle_name +
         " could not be saved in any folder.\nPlease check the disk space and the write "
         "permission of the working folder.";
}

}  // namespace oxr
