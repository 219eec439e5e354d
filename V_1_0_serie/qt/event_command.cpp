/*
 * Runs an optional external command for each run event, read from an INI settings file as a
 * program and its argument list. EventCommandRunner starts each command as a child process with
 * the event's variables added to its environment, and keeps at most max_running processes. Further
 * events wait in a queue of at most max_waiting, and events beyond that are reported as skipped.
 * Each process has its own time limit timer. When a process ends, finish() reports any failure
 * through on_failure and starts the oldest waiting job.
 */
#include "V_1_0_serie/qt/event_command.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTimer>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <unistd.h>
#endif

namespace oxr::qt {

namespace {

const char* const kProgramKey = "command/program";
const char* const kArgumentsKey = "command/arguments";
const char* const kTimedOutProperty = "oxr_timed_out";
const char* const kProgramProperty = "oxr_program";

}  // namespace

EventCommand read_event_command(const QString& settings_file) {
  const QSettings settings(settings_file, QSettings::IniFormat);
  EventCommand c;
  // The program is trimmed, so a blank entry counts as no command and run() does nothing.
  c.program = settings.value(QLatin1String(kProgramKey)).toString().trimmed();
  c.arguments = settings.value(QLatin1String(kArgumentsKey)).toStringList();
  return c;
}

bool write_event_command(const QString& settings_file, const EventCommand& command) {
  QSettings settings(settings_file, QSettings::IniFormat);
  settings.setValue(QLatin1String(kProgramKey), command.program.trimmed());
  settings.setValue(QLatin1String(kArgumentsKey), command.arguments);
  settings.sync();
  // False when the settings could not be written.
  return settings.status() == QSettings::NoError;
}

EventCommandRunner::EventCommandRunner(QString settings_file, QString work_dir, Limits limits,
                                       QObject* parent)
    : QObject(parent),
      settings_file_(std::move(settings_file)),
      work_dir_(std::move(work_dir)),
      limits_(limits) {}

EventCommandRunner::~EventCommandRunner() {
  for (QProcess* p : running_) {
    // Disconnected first so that finish() is not called into a runner that is being destroyed; the
    // process is then killed, waited for up to one second and deleted at once.
    p->disconnect(this);
#ifdef Q_OS_UNIX
    if (p->processId() > 0) ::kill(-static_cast<pid_t>(p->processId()), SIGKILL);
#endif
    p->kill();
    p->waitForFinished(1000);
    delete p;
  }
}

void EventCommandRunner::run(const RunEvent& event) {
  run(event, read_event_command(settings_file_));
}

void EventCommandRunner::run(const RunEvent& event, const EventCommand& command) {
  // No command configured: nothing starts and no failure is reported.
  if (command.program.isEmpty()) return;
  if (static_cast<int>(running_.size()) < limits_.max_running) {
    start({command, event});
    return;
  }
  // Example: with max_running 2 and max_waiting 3, a sixth event while two processes run and three
  // jobs wait is dropped as Skipped.
  if (static_cast<int>(waiting_.size()) >= limits_.max_waiting) {
    fail({CommandFailure::Kind::Skipped, command.program.toStdString(), {}, 0, 0});
    return;
  }
  waiting_.push_back({command, event});
}

void EventCommandRunner::start(Job job) {
  auto* process = new QProcess(this);
  process->setProgram(job.command.program);
  process->setArguments(job.command.arguments);
  process->setWorkingDirectory(work_dir_);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The event's variables replace system variables of the same name.
  for (const auto& [name, value] : run_event_environment(job.event))
    environment.insert(QString::fromStdString(name), QString::fromStdString(value));
  process->setProcessEnvironment(environment);
  // Nothing is read from it or fed to it: a command that writes much can never stall on a
  // full pipe, and one that reads waits for nothing.
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
#ifdef Q_OS_UNIX
  // Its own process group, so ending it at its limit also ends what it started (a script's
  // curl or mail).
  process->setChildProcessModifier([] { ::setsid(); });
#endif
  // The program name is kept on the process so that finish() can name it in a failure.
  process->setProperty(kProgramProperty, job.command.program);

  auto* limit = new QTimer(process);
  limit->setSingleShot(true);
  connect(limit, &QTimer::timeout, process, [process] {
    // The mark comes before the kill, so the finished signal that follows is reported as TimedOut
    // and not as a crash.
    process->setProperty(kTimedOutProperty, true);
#ifdef Q_OS_UNIX
    if (process->processId() > 0) ::kill(-static_cast<pid_t>(process->processId()), SIGKILL);
#endif
    process->kill();
  });
  connect(process, &QProcess::finished, this, [this, process] { finish(process); });
  connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError e) {
    // Only a failed start ends the job here; after other errors the process still emits finished.
    if (e == QProcess::FailedToStart) finish(process);
  });
  running_.push_back(process);
  process->start();
  // A process that failed to start gets no timer.
  if (process->state() != QProcess::NotRunning) limit->start(limits_.time_limit_ms);
}

void EventCommandRunner::finish(QProcess* process) {
  const auto it = std::find(running_.begin(), running_.end(), process);
  if (it == running_.end()) return;  // told twice (a failed start reports an error only once)
  running_.erase(it);
  const std::string program = process->property(kProgramProperty).toString().toStdString();
  // The timeout is checked first because a killed process also ends with CrashExit; the limit is
  // rounded up to whole seconds, so 2500 ms is reported as 3.
  if (process->property(kTimedOutProperty).toBool()) {
    fail({CommandFailure::Kind::TimedOut, program, {}, 0, (limits_.time_limit_ms + 999) / 1000});
  } else if (process->error() == QProcess::FailedToStart) {
    fail({CommandFailure::Kind::NotStarted, program, process->errorString().toStdString(), 0, 0});
  } else if (process->exitStatus() == QProcess::CrashExit) {
    fail({CommandFailure::Kind::Crashed, program, {}, 0, 0});
  } else if (process->exitCode() != 0) {
    fail({CommandFailure::Kind::ExitCode, program, {}, process->exitCode(), 0});
  }
  process->disconnect(this);
  // Deleted later, because this runs from the process's own signal.
  process->deleteLater();
  // One process ended, so one slot is free for the oldest waiting job.
  if (!waiting_.empty() && static_cast<int>(running_.size()) < limits_.max_running) {
    Job next = std::move(waiting_.front());
    waiting_.pop_front();
    start(std::move(next));
  }
}

void EventCommandRunner::fail(const CommandFailure& failure) {
  if (on_failure) on_failure(failure);
}

}  // namespace oxr::qt
