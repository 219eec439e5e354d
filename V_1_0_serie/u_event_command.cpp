/*
 * The dialog edits the event command stored in the runner's settings file. It opens with the
 * program and arguments read from that file. command() turns the fields into an EventCommand, with
 * the program trimmed and one argument per line. OK writes that command back and closes only if
 * the write succeeds. Test hands the command in the fields to the runner, together with an event
 * from the caller's factory, so a command can be tried before it is saved.
 */
#include "V_1_0_serie/u_event_command.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Tools_oxr/texts.h"

namespace oxr::qt {

namespace {

QString text(int lang, AddedText which) {
  return QString::fromStdString(added_text(lang, which));
}

// The accelerator mark is no letter of what is read out.
QString spoken(QString caption) {
  // For example, "&Browse" becomes "Browse".
  return caption.remove(QLatin1Char('&'));
}

}  // namespace

EventCommandDialog::EventCommandDialog(int lang, EventCommandRunner& runner,
                                       std::function<RunEvent()> make_test_event, QWidget* parent)
    : QDialog(parent), lang_(lang), runner_(runner), make_test_event_(std::move(make_test_event)) {
  setObjectName(QStringLiteral("FormEventCommand"));
  setWindowTitle(text(lang, AddedText::CommandDialogTitle));
  auto* layout = new QVBoxLayout(this);

  auto* intro = new QLabel(text(lang, AddedText::CommandIntro), this);
  intro->setWordWrap(true);
  layout->addWidget(intro);

  auto* grid = new QGridLayout;
  auto* program_label = new QLabel(text(lang, AddedText::CommandProgram), this);
  program_ = new QLineEdit(this);
  program_->setObjectName(QStringLiteral("EditProgram"));
  program_label->setBuddy(program_);
  // The label is the field's buddy for the keyboard. The accessible name gives screen readers the
  // caption without the mark.
  program_->setAccessibleName(spoken(program_label->text()));
  browse_ = new QPushButton(text(lang, AddedText::CommandBrowse), this);
  browse_->setObjectName(QStringLiteral("ButBrowse"));
  grid->addWidget(program_label, 0, 0);
  grid->addWidget(program_, 0, 1);
  grid->addWidget(browse_, 0, 2);

  auto* arguments_label = new QLabel(text(lang, AddedText::CommandArguments), this);
  arguments_ = new QPlainTextEdit(this);
  arguments_->setObjectName(QStringLiteral("EditArguments"));
  // Tab moves the focus on instead of typing a tab. With no wrapping, each visible line is exactly
  // one argument.
  arguments_->setTabChangesFocus(true);
  arguments_->setLineWrapMode(QPlainTextEdit::NoWrap);
  arguments_label->setBuddy(arguments_);
  arguments_->setAccessibleName(spoken(arguments_label->text()));
  grid->addWidget(arguments_label, 1, 0, Qt::AlignTop);
  grid->addWidget(arguments_, 1, 1, 1, 2);
  layout->addLayout(grid);

  // The file's path is shown with native separators and can be selected with the mouse, so it can
  // be copied.
  auto* file = new QLabel(QString::fromStdString(fill_in(
                              added_text(lang, AddedText::CommandSettingsFile),
                              {QDir::toNativeSeparators(runner.settings_file()).toStdString()})),
                          this);
  file->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(file);
  result_ = new QLabel(this);
  result_->setObjectName(QStringLiteral("LabelResult"));
  result_->setWordWrap(true);
  layout->addWidget(result_);

  auto* buttons = new QDialogButtonBox(this);
  // As an action-role button, Test neither accepts nor rejects the dialog.
  test_ = buttons->addButton(text(lang, AddedText::CommandTest), QDialogButtonBox::ActionRole);
  test_->setObjectName(QStringLiteral("ButTest"));
  QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
  ok->setText(text(lang, AddedText::DialogOk));
  QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
  cancel->setText(text(lang, AddedText::DialogCancel));
  layout->addWidget(buttons);

  // The fields start from the file as it is on disk when the dialog opens.
  const EventCommand command = read_event_command(runner.settings_file());
  program_->setText(command.program);
  arguments_->setPlainText(command.arguments.join(QLatin1Char('\n')));

  // Accepted goes to the override below, which saves before it closes.
  connect(buttons, &QDialogButtonBox::accepted, this, &EventCommandDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(test_, &QPushButton::clicked, this, [this] { test(); });
  connect(browse_, &QPushButton::clicked, this, [this] {
    QFileDialog dialog(this, spoken(text(lang_, AddedText::CommandProgram)));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Browsing starts at the program already entered, if any.
    if (!program_->text().isEmpty()) dialog.selectFile(program_->text());
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      program_->setText(dialog.selectedFiles().constFirst());
  });
  // Fixed width of 560, and just the height the layout needs.
  resize(560, sizeHint().height());
}

EventCommand EventCommandDialog::command() const {
  EventCommand c;
  // Only the program is trimmed; arguments keep their blanks.
  c.program = program_->text().trimmed();
  // One argument per line, kept as typed: blanks and quotes are part of the argument.
  QStringList lines = arguments_->toPlainText().split(QLatin1Char('\n'));
  while (!lines.isEmpty() && lines.constLast().isEmpty()) lines.removeLast();
  // The loop above drops only trailing empty lines. For example, "a\n\nb\n" splits into a, "", b,
  // "" and keeps a, "", b, so an inner empty line stays an empty argument. An empty field gives no
  // arguments.
  c.arguments = lines;
  return c;
}

void EventCommandDialog::accept() {
  if (!write_event_command(runner_.settings_file(), command())) {
    // The dialog stays with what was typed, so nothing is lost.
    result_->setText(QString::fromStdString(
        fill_in(added_text(lang_, AddedText::CommandNotSaved),
                {QDir::toNativeSeparators(runner_.settings_file()).toStdString()})));
    return;
  }
  // The dialog closes only after a successful write.
  QDialog::accept();
}

void EventCommandDialog::test() {
  const EventCommand c = command();
  // With no program there is nothing to run, so only a note is shown.
  if (c.program.isEmpty()) {
    result_->setText(text(lang_, AddedText::CommandNoProgram));
    return;
  }
  // Test runs what the fields hold, not what the file holds. Without an event factory it uses a
  // default-constructed RunEvent.
  runner_.run(make_test_event_ ? make_test_event_() : RunEvent{}, c);
  // The label reports the hand-over, with the program's name filled into the text.
  result_->setText(QString::fromStdString(
      fill_in(added_text(lang_, AddedText::CommandTestHandedOver), {c.program.toStdString()})));
}

}  // namespace oxr::qt
