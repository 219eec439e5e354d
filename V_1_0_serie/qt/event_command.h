#pragma once
// The command of the operator's choice, run for each run event: a program and its arguments
// from oxr-pump.ini beside oxrconf.dat (never a shell line; no value of the event is ever put
// into the command line), the event in environment variables (OXR_EVENT, OXR_CYCLE, ...).
// Commands run without holding up the window, a few at a time; each is ended after its limit.
// A command that cannot start, fails or is ended is handed to on_failure once.
#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

#include "platform/run_events.h"

class QProcess;

namespace oxr::qt {

inline constexpr const char* kEventCommandSettingsName = "oxr-pump.ini";

struct EventCommand {
  QString program;  // empty: events run nothing
  QStringList arguments;

  bool operator==(const EventCommand&) const = default;
};

// The command as the settings file holds it (nothing set: an empty command).
EventCommand read_event_command(const QString& settings_file);
// False when the file could not be written.
bool write_event_command(const QString& settings_file, const EventCommand& command);

class EventCommandRunner : public QObject {
  Q_OBJECT
 public:
  struct Limits {
    int max_running = 3;
    int max_waiting = 16;
    int time_limit_ms = 30'000;
  };

  // settings_file: read afresh for every event, so a changed command counts at once.
  EventCommandRunner(QString settings_file, QString work_dir, Limits limits,
                     QObject* parent = nullptr);
  EventCommandRunner(QString settings_file, QString work_dir, QObject* parent = nullptr)
      : EventCommandRunner(std::move(settings_file), std::move(work_dir), Limits{}, parent) {}
  // Commands still running are ended.
  ~EventCommandRunner() override;

  // The command of the settings file for `event`.
  void run(const RunEvent& event);
  // A given command (the settings dialog's Test, before it is saved).
  void run(const RunEvent& event, const EventCommand& command);

  int running() const { return static_cast<int>(running_.size()); }
  int waiting() const { return static_cast<int>(waiting_.size()); }
  const QString& settings_file() const { return settings_file_; }

  std::function<void(const CommandFailure&)> on_failure;

 private:
  struct Job {
    EventCommand command;
    RunEvent event;
  };
  void start(Job job);
  void finish(QProcess* process);
  void fail(const CommandFailure& failure);

  QString settings_file_;
  QString work_dir_;
  Limits limits_;
  std::vector<QProcess*> running_;
  std::deque<Job> waiting_;
};

}  // namespace oxr::qt
