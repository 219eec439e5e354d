#pragma once
// The header of a printed page: what run the page documents (its name, times, settings) and
// the figures of each zone, in the current language and display unit.
#include <string>
#include <vector>

#include "Tools_oxr/data_file.h"
#include "Tools_oxr/run_figures.h"
#include "platform/clock.h"
#include "platform/services.h"

namespace oxr {

// What the chart shows: the samples of a run (live or ended) or of an opened measurement
// file, and the header its data file has.
struct DocumentedRun {
  enum class Source { nothing, run, file };
  Source source = Source::nothing;
  DataFileHeader header;
  std::string file_name;    // an opened file's name, without its folder
  DateTime first_time = 0;  // date and time of day of the first and of the newest sample
  DateTime last_time = 0;
  std::vector<PageSample> samples;
};

struct PageFacts {
  int lang = 1;  // 0 English, 1 German
  bool unit_celsius = true;
  DateTime printed_at = 0;
  bool still_running = false;  // the run is still measuring: its end is not known yet
};

PageHeader page_header(const DocumentedRun& run, const PageFacts& facts);

}  // namespace oxr
