#pragma once
// A reference run: the samples of an earlier measurement file, drawn faintly behind the live
// chart so the operator sees at a glance whether today's run behaves like a good earlier one,
// and the deviation of the running cycle from it at the same elapsed time.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Tools_oxr/data_file.h"
#include "platform/chart_model.h"

namespace oxr {

struct ReferenceCurve {
  std::string name;                 // the file's name as the operator chose it
  std::vector<std::int16_t> temp1;  // whole °C; entry i is sample i, i × 10 s after the start
  std::vector<std::int16_t> temp2;
  bool zone2 = false;  // the file's operating mode draws zone 2 (3 or 4), as its own chart does

  int count() const { return static_cast<int>(temp1.size()); }
};

struct ReferenceRead {
  std::optional<ReferenceCurve> curve;  // set when the file can be a reference
  DataFileReadResult result;            // why it could not be read, when it could not
  bool no_samples = false;              // read, but without measured values (a cycle file)
};

// A measurement file's bytes as a reference named `name`.
ReferenceRead read_reference(std::string_view bytes, std::string name);

// The reference's zones on the chart's reference series in the display unit, titled
// "Reference 1" / "Referenz 1" in language lang; zone 2 only when the file draws it. The axes
// and the live series are left as they are: the reference never changes what they show.
void show_reference(Chart& chart, const ReferenceCurve& reference, bool unit_celsius, int lang);

// Both reference series empty and out of the legend.
void remove_reference(Chart& chart);

// The deviation of live sample `index` (raw1, raw2: tenths of °C, as the controller sends
// them) from the reference sample at the same elapsed time, in the display unit, for example
// "Δ1 +2 °C   Δ2 -1 °C"; zone 2 when it is charted live (zone2_live) and in the reference.
// Empty past the reference's end.
std::string deviation_text(const ReferenceCurve& reference, std::uint16_t index, std::uint16_t raw1,
                           std::uint16_t raw2, bool zone2_live, bool unit_celsius);

}  // namespace oxr
