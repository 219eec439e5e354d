#include "V_1_0_serie/u_comname.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "V_1_0_serie/qt/bind.h"

namespace oxr {

ComnameWindow::ComnameWindow(TFormcomname& logic, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), logic_(logic) {
  setModal(true);
  auto* grid = new QGridLayout(this);
  for (int port = 0; port < 4; ++port) {
    auto* label = new QLabel(this);
    qt::bind(label, logic_.label(port));
    // Typing goes into the model, whose change event cleans the text; the model then
    // writes the cleaned text back here.
    auto* edit = new QLineEdit(this);
    qt::bind(edit, logic_.edit(port));
    label->setBuddy(edit);
    grid->addWidget(label, port, 0);
    grid->addWidget(edit, port, 1);
  }
  auto* ok = new QPushButton(this);
  qt::bind(ok, logic_.Bcomname);
  ok->setDefault(true);
  grid->addWidget(ok, 4, 0, 1, 2, Qt::AlignHCenter);
  qt::bind_window(this, logic_.form);
}

void ComnameWindow::reject() {}

}  // namespace oxr
