// Page printing: the print dialog, an image of the main window on one landscape page under a
// header that documents the run on the chart, and the repaint of the editor group a second
// after the dialog closed. Also the chart's settings as the window defines them.
#include <algorithm>

#include "Tools_oxr/chart_logic.h"
#include "Tools_oxr/u_zyklus/tformzyklus.h"

namespace oxr {

namespace {
constexpr int kPrintDocumentTitleMsg = 72;  // "OXR diagram" / "OXR Diagramm"
}  // namespace

void TFormzyklus::wire_printing() {
  set_up_chart(Chart2);
  BitBtn1.set_caption("ZoomAll");
  But_print.OnClick = [this] { Drucken1Click(); };
  Drucken1.OnClick = [this] { Drucken1Click(); };
  ToolButton7.OnClick = [this] { Drucken1Click(); };
  Timer2.OnTimer = [this] { Timer2Timer(); };
}

void TFormzyklus::Drucken1Click() {
  const bool chosen = env.dialogs.print_dialog();
  // The dialog's close comes before its answer is acted on, whichever button closed it.
  PrintDialog1Close();
  if (!chosen) return;
  // The service lets the window repaint what the dialog covered, copies it as it is on
  // screen and prints it; a page that could not be printed has no message of its own.
  env.services.print_main_window(msg(kPrintDocumentTitleMsg), page_header_now());
}

void TFormzyklus::PrintDialog1Close() {
  Timer2.set_enabled(true);
}

void TFormzyklus::Timer2Timer() {
  // Hiding and showing the group makes it paint itself afresh.
  GroupBox_Einstellungen.set_visible(false);
  GroupBox_Einstellungen.set_visible(true);
  Timer2.set_enabled(false);
}

bool TFormzyklus::documents_header_run() const {
  const DataFileHeader& d = documented.header;
  return documented.source == DocumentedRun::Source::run && d.cycle_name == header.cycle_name &&
         d.start_date == header.start_date && d.start_time == header.start_time;
}

void TFormzyklus::document_live_sample(std::uint16_t index) {
  if (!SampleBuffer::holds(index)) return;  // the chart drew nothing either
  const MeasurementSample& s = samples[index];
  DocumentedRun& d = documented;
  // A run of its own, or the chart started afresh with this sample.
  if (!documents_header_run() || Chart2.Series1.count() == 1) {
    d.source = DocumentedRun::Source::run;
    d.header = header;
    d.file_name.clear();
    d.samples.clear();
    d.samples.reserve(kSampleCount);  // once: no allocation per sample from here on
    d.first_time = s.sample_date + s.sample_time;
  }
  d.samples.push_back({s.temp1, s.temp2, index});
  d.last_time = s.sample_date + s.sample_time;
  d.header.value_count = header.value_count;
}

void TFormzyklus::document_loaded_file() {
  DocumentedRun& d = documented;
  d.samples.clear();
  if (file_opened != 1 || loaded_sample_count <= 0) {
    d.source = DocumentedRun::Source::nothing;  // a cycle file: the chart is empty
    return;
  }
  d.source = DocumentedRun::Source::file;
  d.header = header;
  d.file_name = Lab_cycle.caption();
  const auto count = static_cast<std::size_t>(std::min(loaded_sample_count, kSampleCount));
  d.samples.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    d.samples.push_back({samples[i].temp1, samples[i].temp2, samples[i].sample_no});
  d.first_time = samples[0].sample_date + samples[0].sample_time;
  d.last_time = samples[count - 1].sample_date + samples[count - 1].sample_time;
}

PageHeader TFormzyklus::page_header_now() const {
  const PageFacts facts{lang_index, unit_celsius == 1, env.clock.now(),
                        measuring_active == 1 && TImcresponse.enabled() && documents_header_run()};
  // What the chart no longer shows, the page does not document either.
  PageHeader page = page_header(Chart2.Series1.count() == 0 ? DocumentedRun{} : documented, facts);
  // The page names the reference drawn behind the curves as well.
  if (reference) page.lines.push_back({"", {Lab_reference.caption()}});
  return page;
}

}  // namespace oxr
