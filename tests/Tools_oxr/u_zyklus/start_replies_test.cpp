// The start sequence when a measurement frame comes in place of an acknowledgement: in place
// of the switch-on's it shows the controller runs and the run goes on; in place of any other
// the start ends in order within its bound.
#include <string>
#include <vector>

#include "Tools_oxr/date_time.h"
#include "Tools_oxr/texts.h"
#include "tests/Tools_oxr/scripted_serial.h"
#include "tests/support/form_fixture.h"

namespace oxr::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr DateTime kToday = 46365.0;  // 09.12.2026, the day of kTestNow

Bytes measurement(std::uint8_t state, std::uint16_t sample_no) {
  return with_checksum({'A', 'T', 'M', 14, 'V', 0, state, 0x52, 0x03, 0x58, 0x02,
                        static_cast<std::uint8_t>(sample_no & 0xFF),
                        static_cast<std::uint8_t>(sample_no >> 8)});
}

class StartReplies : public FormFixture {
 protected:
  // The window shown and connected to a controller that answers every frame, except that the
  // frame `replaced` of the start sequence (1 = its switch-off .. 7 = its switch-on) is
  // answered, once, with a measurement frame; a cycle from 10:01 for an hour is armed.
  TFormzyklus& armed(int replaced) {
    line.on_frame = [this, replaced](const Bytes& f) {
      switch (f[2]) {
        case 'Z':
          line.arrive(with_checksum({'A', 'T', 'Z', 8, 1, 0, 7}), 5);
          return;
        case 'R':
          line.arrive(with_checksum({'A', 'T', 'R', 9, 'M', 0, 0, 4}), 5);
          return;
        case 'W':
          break;
        default:
          return;
      }
      sequence_frame = f[4] == 'O' && f[5] == 0 ? 1 : sequence_frame + 1;
      const bool switch_on = f[4] == 'O' && f[5] == 2;
      const auto state = static_cast<std::uint8_t>(switch_on ? 4 : 0);
      if (sequence_frame == replaced && !replaced_once) {
        replaced_once = true;
        line.arrive(measurement(4, 0), 5);
      } else {
        line.arrive(with_checksum({'A', 'T', 'W', 8, f[4], 0, state}), 5);
      }
    };
    TFormzyklus& f = make_form(&line);
    f.FormCreate();
    f.form.show();
    advance_ms(2000);
    EXPECT_EQ(f.tc_connected, 1);
    CycleRecord& r = f.schedule.rows[0];
    r.cycle_name = "261209-000";
    r.start_date = kToday;
    r.start_time = 10 * kOneHour + kOneMinute;
    r.duration = kOneHour;
    r.end_date = kToday;
    r.end_time = r.start_time + r.duration;
    r.status_text = f.msg(27);
    r.set_temp1 = r.set_temp2 = 600;
    r.hyst1 = r.hyst2 = 10;
    f.show_row_cells(1);
    f.cycle_count = 1;
    dialogs.clear_shown();
    f.But_start.click();
    line.frames.clear();
    return f;
  }

  ScriptedSerial line{clock};
  int sequence_frame = 0;
  bool replaced_once = false;
};

TEST_F(StartReplies, AMeasurementInPlaceOfTheSwitchOnsAcknowledgementConfirmsTheStart) {
  TFormzyklus& f = armed(7);
  advance_ms(65000);  // due at 10:01, the sequence takes 3 s
  EXPECT_EQ(line.frames.size(), 7u);
  EXPECT_EQ(f.tc_init_running, 0);
  EXPECT_TRUE(f.TImcresponse.enabled());
  EXPECT_EQ(f.cell(1, 6).text(), "läuft");
  EXPECT_EQ(f.samples[0].temp1, 85) << "the frame is the run's sample 0";
  EXPECT_EQ(f.samples[0].sample_status, "OK");
  EXPECT_TRUE(dialogs.messages().empty());
}

class OtherReplaced : public StartReplies, public ::testing::WithParamInterface<int> {};

TEST_P(OtherReplaced, AMeasurementInPlaceOfAnyOtherAcknowledgementEndsTheStartInOrder) {
  const int replaced = GetParam();
  TFormzyklus& f = armed(replaced);
  for (int s = 0; s < 70 && f.tc_init_running == 0; ++s) advance_ms(1000);
  ASSERT_EQ(f.tc_init_running, 1) << "due at 10:01";
  advance_ms(3000 + 400 * replaced);  // the frames before it, then its bound
  EXPECT_EQ(f.tc_init_running, 0);
  EXPECT_EQ(f.start_active, 0);
  EXPECT_EQ(f.cell(1, 6).text(), "T-Break");
  ASSERT_EQ(line.frames.size(), static_cast<std::size_t>(replaced) + 1);
  EXPECT_EQ(line.frames.back().bytes, with_checksum({'A', 'T', 'W', 7, 'O', 0}));
  // The frame read by the wrong reader is reported as such, then the start's end.
  EXPECT_EQ(dialogs.messages(),
            (std::vector<std::string>{
                "Fehler: falscher Timer",
                fill_in(added_text(1, AddedText::StartNotConfirmed), {"261209-000"})}));
}

INSTANTIATE_TEST_SUITE_P(Frames1To6, OtherReplaced, ::testing::Range(1, 7));

}  // namespace
}  // namespace oxr::test
