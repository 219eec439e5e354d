#pragma once
// What happens to a run that an operator who is away wants to learn at once: a cycle started
// or ended, its data saved, the link lost or back, recordings recovered, measured values
// missing. The window's logic decides each event once and hands it to a RunEvents sink, which
// the program entry sets (a desktop notification, a command of the operator's choice, the
// tray icon); without one the events go nowhere.
#include <string>
#include <utility>
#include <vector>

namespace oxr {

enum class RunEventKind {
  CycleStarted,         // the controller confirmed the cycle running
  CycleEnded,           // the stop gave the row its final status
  DataSaved,            // the run's data file is written
  FallbackUsed,         // the data file could not be written; the samples went elsewhere
  DataNotSaved,         // neither file could be written; the samples stay in memory
  LinkLost,             // the controller went away while the schedule was armed
  LinkBack,             // ... and answers the line again
  RecordingsRecovered,  // a journal left by an interrupted run became its data file
  NoValues,             // a running cycle delivered no measured value for a minute
  Test,                 // the operator's test from the command settings
};

// The word OXR_EVENT carries: "started", "ended", "saved", ...
const char* run_event_word(RunEventKind kind);

// All texts are UTF-8; values the event has no use for stay empty.
struct RunEvent {
  RunEventKind kind = RunEventKind::Test;
  // Faults and every end other than "terminated".
  bool urgent = false;
  std::string time;        // dd.mm.yyyy hh:mm:ss, local time
  std::string cycle;       // the cycle's name
  std::string status;      // the row's end word as the English table shows it ("terminated")
  std::string reason;      // what caused it, in words, in the current language
  std::string file;        // the data file, fallback file or recovered file (full path)
  std::string comment;     // the cycle's comment
  std::string t1, t2;      // the current zone temperatures as shown, whole degrees in `unit`
  std::string set1, set2;  // the set temperatures, whole degrees in `unit`
  std::string unit;        // "C" or "F"
  // The notification, in the current language.
  std::string summary;
  std::string body;

  bool operator==(const RunEvent&) const = default;
};

// The variables a command run for the event gets (OXR_EVENT, OXR_CYCLE, OXR_STATUS,
// OXR_REASON, OXR_FILE, OXR_T1, OXR_T2, OXR_UNIT, OXR_TIME, then OXR_COMMENT, OXR_SET1,
// OXR_SET2 and OXR_URGENT "1" or "0"), every one of them present, empty when the event has no
// such value.
std::vector<std::pair<std::string, std::string>> run_event_environment(const RunEvent& event);

// Why a command run for an event did not do its work.
struct CommandFailure {
  enum class Kind {
    NotStarted,  // the program could not be started (detail: the system's reason)
    ExitCode,    // it ended with an exit code other than 0
    Crashed,     // it ended by a signal it did not ask for
    TimedOut,    // it ran past its limit and was ended (seconds)
    Skipped,     // too many were still running or waiting; this event ran nothing
  };
  Kind kind = Kind::NotStarted;
  std::string program;
  std::string detail;
  int exit_code = 0;
  int seconds = 0;
};

class RunEvents {
 public:
  virtual ~RunEvents() = default;
  // Called on the window's thread at the moment the event is decided; must not block.
  virtual void raise(const RunEvent& event) = 0;
};

}  // namespace oxr
