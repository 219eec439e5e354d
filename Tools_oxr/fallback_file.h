#pragma once
// Where a run's samples go when they cannot be saved under the cycle's own name in the working
// folder (the name held by an earlier file, a full disk, a folder that takes no files): a file
// oxr-unsaved-<cycle name>[-k].oxr in the first folder that takes it. Nothing is replaced.
#include <filesystem>
#include <string>
#include <vector>

#include "Tools_oxr/data_file.h"

namespace oxr {

inline constexpr const char* kFallbackPrefix = "oxr-unsaved-";

// A folder the samples may go to.
struct SaveFolder {
  std::filesystem::path path;
  bool create = false;     // made when it is first needed
  bool temporary = false;  // emptied when the PC restarts
};

// The folder of this program in the user's documents folder.
inline constexpr const char* kProgramFolderName = "OXR Pump Control";

// Where a recording goes, in this order: the working folder; the program's folder in the
// user's documents folder, made when first needed; the temp folder, which many systems empty
// when the PC restarts. An empty folder is left out, and so is one that comes twice.
std::vector<SaveFolder> save_folders(const std::filesystem::path& work_dir,
                                     const std::filesystem::path& documents,
                                     const std::filesystem::path& temp);

struct FallbackSave {
  SaveResult result;       // the file written, or the last failure
  bool temporary = false;  // the file lies in a folder emptied when the PC restarts
  bool ok() const { return result.ok(); }
};

// Writes bytes under a new fallback name of cycle_name (a name that is no cycle name becomes
// "cycle") into the first folder of `folders` that takes them.
FallbackSave save_fallback_bytes(const std::vector<SaveFolder>& folders,
                                 const std::string& cycle_name, const std::string& bytes);
// The measurement file of header and samples, the same way.
FallbackSave save_fallback_data_file(const std::vector<SaveFolder>& folders,
                                     const std::string& cycle_name, const DataFileHeader& header,
                                     const SampleBuffer& samples, int lang);

// Every fallback file in folder, of any cycle, in name order.
std::vector<std::filesystem::path> fallback_files_in(const std::filesystem::path& folder);
// The fallback files of cycle_name in folder (plain files named as save_fallback_bytes names
// them), in name order.
std::vector<std::filesystem::path> fallback_files_of(const std::filesystem::path& folder,
                                                     const std::string& cycle_name);

// Messages (lang 0 English, 1 German).
// The samples went to the fallback file `saved` because `own` could not be written; a file in
// the temp folder comes with the warning that it goes when the PC restarts.
std::string fallback_saved_message(int lang, const std::string& cycle_name, const SaveResult& own,
                                   const FallbackSave& saved);
// Why a file was not written under the cycle's own name, as the end of a sentence: ": a file
// ... is already there ..." or " (the system's reason)".
std::string own_name_failure(int lang, const std::string& cycle_name, const SaveResult& own);
// Not even the fallback file could be written; the samples stay in memory.
std::string not_saved_message(int lang, const std::string& cycle_name);
// A file in the temp folder goes when the PC restarts and must be copied elsewhere.
std::string temp_file_warning(int lang);
// At the start: fallback files still in the temp folder, with the same warning.
std::string temp_files_reminder(int lang, const std::vector<std::filesystem::path>& files);

}  // namespace oxr
