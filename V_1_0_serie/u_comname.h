#pragma once
// The window of the port naming dialog: renders TFormcomname's controls and passes the
// operator's typing and the OK click back to them. No cancel button, no close box.
#include <QDialog>

#include "Tools_oxr/u_comname/tformcomname.h"

namespace oxr {

class ComnameWindow final : public QDialog {
 public:
  explicit ComnameWindow(TFormcomname& logic, QWidget* parent = nullptr);

 protected:
  void reject() override;  // Escape does not close it; only OK does

 private:
  TFormcomname& logic_;
};

}  // namespace oxr
