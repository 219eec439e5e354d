#pragma once
// Why a run ended. The numbers are the ones the program's documents and stored values know the
// ends by; 1 to 4 are never used, and a value outside the list counts as a stop from the PC.
#include <cstdint>

#include "Tools_oxr/data_file.h"

namespace oxr {

enum class EndReason : std::uint16_t {
  PcStop = 0,        // STOP, the stop window, START finding the controller gone, an unknown state
  McEnd = 5,         // the controller reported the cycle time over
  TcStop = 6,        // switched off at the controller
  TcBreak = 7,       // the controller broke the run off for lack of the PC's sign of life
  ConnectBreak = 8,  // the link watch found the controller gone
  TBreak = 9,        // no measured values, or a start the controller did not confirm
};

// Ended by the controller or the link: no continuation is offered and no STOP repeated.
constexpr bool ended_by_controller_or_link(EndReason r) {
  return r == EndReason::TcStop || r == EndReason::TcBreak || r == EndReason::ConnectBreak ||
         r == EndReason::TBreak;
}

// The message (table number) that tells the end in status bar panel 0.
constexpr int end_message_number(EndReason r) {
  switch (r) {
    case EndReason::McEnd:
      return 13;
    case EndReason::TcStop:
      return 14;
    case EndReason::TcBreak:
      return 79;
    case EndReason::ConnectBreak:
      return 80;
    case EndReason::TBreak:
      return 86;
    default:
      return 0;
  }
}

// The word the stop writes into the run's newest sample.
constexpr const char* end_word(EndReason r) {
  switch (r) {
    case EndReason::McEnd:
      return kEndWordMcEnd;
    case EndReason::TcStop:
      return kEndWordTcStop;
    case EndReason::TcBreak:
      return kEndWordTcBreak;
    case EndReason::ConnectBreak:
      return kEndWordConnectBreak;
    case EndReason::TBreak:
      return kEndWordTBreak;
    default:
      return kEndWordPcStop;
  }
}

}  // namespace oxr
