#pragma once
// A measurement file of a few samples as the program writes it, for tests that read one back.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Tools_oxr/data_file.h"

namespace oxr::test {

// Samples i = 0 .. n-1 of zone temperatures temp1[i], temp2[i] (whole °C), 10 s apart from
// 09.12.2026 08:00:00, written in operation mode `mode`.
inline std::string measurement_bytes(int mode, const std::vector<std::int16_t>& temp1,
                                     const std::vector<std::int16_t>& temp2, int lang = 1) {
  DataFileHeader h;
  h.start_date = 46365.0;
  h.start_time = 8.0 / 24;
  h.duration = 1.0 / 24;
  h.cycle_name = "261209-001";
  h.comment = "reference";
  h.unit_word = "Celsius";
  h.preheating_word = kPreheatingOffWord;
  h.set1_deg = 180;
  h.set2_deg = 120;
  h.hyst1_deg = 2;
  h.hyst2_deg = 2;
  h.operation_mode = static_cast<std::int16_t>(mode);
  h.value_count = static_cast<std::uint16_t>(temp1.size());
  auto samples = std::make_unique<SampleBuffer>();
  for (std::size_t i = 0; i < temp1.size(); ++i) {
    MeasurementSample& s = (*samples)[i];
    s.sample_no = static_cast<std::uint16_t>(i);
    s.temp1 = temp1[i];
    s.temp2 = i < temp2.size() ? temp2[i] : 0;
    s.sample_date = h.start_date;
    s.sample_time = h.start_time + static_cast<double>(i) * 10 / 86400;
    s.sample_status = "OK";
    s.pump_text = "ON";
  }
  return measurement_file_bytes(h, *samples, lang);
}

}  // namespace oxr::test
