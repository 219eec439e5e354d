/*
 * Connects the main window's run events to three outlets: the tray icon is refreshed, a desktop
 * notification is shown (or the tray's message where none exists), and the operator's command
 * runs. The constructor hooks this object and its settings callback into the form. The destructor
 * removes both hooks.
 */
#include "V_1_0_serie/run_event_services.h"

#include <QDir>

#include "V_1_0_serie/u_event_command.h"

namespace oxr::qt {

RunEventServices::RunEventServices(TFormzyklus& form, QWidget* main_window, const QString& work_dir,
                                   Options options)
    : form_(form),
      main_window_(main_window),
      notifier_(options.bus_address),
      commands_(QDir(work_dir).filePath(QLatin1String(kEventCommandSettingsName)), work_dir,
                options.limits),
      tray_(form, main_window) {
  commands_.on_failure = [this](const CommandFailure& f) { form_.command_failed(f); };
  form_.run_events = this;
  form_.show_event_command_settings = [this] { show_settings(); };
}

RunEventServices::~RunEventServices() {
  // Cleared so the form keeps no pointer or callback into this object once it is destroyed.
  form_.run_events = nullptr;
  form_.show_event_command_settings = {};
}

void RunEventServices::raise(const RunEvent& event) {
  tray_.refresh();
  if (DesktopNotifier::available())
    notifier_.notify(event);
  else
    tray_.show_message(event);
  commands_.run(event);
}

void RunEventServices::show_settings() {
  EventCommandDialog dialog(
      form_.lang_index, commands_, [this] { return form_.test_run_event(); }, main_window_);
  dialog.exec();
}

}  // namespace oxr::qt
