#pragma once
// The settings of the command run on run events (menu Einstellungen): the program, its
// arguments one per line, and a Test that runs what the fields hold with a test event.
// OK keeps them in oxr-pump.ini; Cancel leaves the file as it was.
#include <QDialog>
#include <functional>

#include "V_1_0_serie/qt/event_command.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace oxr::qt {

class EventCommandDialog : public QDialog {
  Q_OBJECT
 public:
  // lang: 0 English, 1 German. make_test_event gives the event Test runs the command with.
  EventCommandDialog(int lang, EventCommandRunner& runner,
                     std::function<RunEvent()> make_test_event, QWidget* parent = nullptr);

  // What the fields hold now.
  EventCommand command() const;

  QLineEdit* program_edit() { return program_; }
  QPlainTextEdit* arguments_edit() { return arguments_; }
  QPushButton* test_button() { return test_; }
  QPushButton* browse_button() { return browse_; }
  QLabel* result_label() { return result_; }

  void accept() override;

 private:
  void test();

  int lang_;
  EventCommandRunner& runner_;
  std::function<RunEvent()> make_test_event_;
  QLineEdit* program_ = nullptr;
  QPlainTextEdit* arguments_ = nullptr;
  QPushButton* browse_ = nullptr;
  QPushButton* test_ = nullptr;
  QLabel* result_ = nullptr;
};

}  // namespace oxr::qt
