/*
 * Draws the tray pictures and keeps a system tray icon in step with the form's run state. The icon
 * appears when the main window is shown and only if a system tray exists. A one-second timer then
 * re-reads the form's picture and tooltip. A click or double click brings the window back. The
 * main window's events arrive through an event filter, which the destructor removes again.
 */
#include "V_1_0_serie/tray_icon.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>

namespace oxr::qt {

namespace {

// While the icon is shown, the picture and tooltip are re-read this often, so the remaining time
// in the tooltip stays current.
constexpr int kRefreshMs = 1000;

// Grey at rest, the table's red while armed and lime while running, a warning sign on a fault.
QPixmap draw(TFormzyklus::TrayPicture picture, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  // The disc is inset by 6% on each side so its outline, s/16 wide, stays inside the pixmap. At
  // size 16 the disc spans 0.96 to 15.04 with a 1-pixel pen.
  const QRectF disc(s * 0.06, s * 0.06, s * 0.88, s * 0.88);
  QPen outline(QColor(40, 40, 40));
  outline.setWidthF(s / 16);
  p.setPen(outline);
  using P = TFormzyklus::TrayPicture;
  switch (picture) {
    case P::Idle:
      p.setBrush(QColor(170, 170, 170));
      p.drawEllipse(disc);
      break;
    case P::Armed: {
      p.setBrush(QColor(230, 40, 40));
      p.drawEllipse(disc);
      // A clock's hands: waiting for the start time.
      QPen hands(Qt::white);
      hands.setWidthF(s / 10);
      hands.setCapStyle(Qt::RoundCap);
      p.setPen(hands);
      p.drawLine(QPointF(s / 2, s / 2), QPointF(s / 2, s * 0.24));
      p.drawLine(QPointF(s / 2, s / 2), QPointF(s * 0.72, s / 2));
      break;
    }
    case P::Running: {
      p.setBrush(QColor(40, 200, 40));
      p.drawEllipse(disc);
      // A play sign: the cycle measures.
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::white);
      const QPointF play[3] = {{s * 0.38, s * 0.27}, {s * 0.38, s * 0.73}, {s * 0.76, s * 0.5}};
      p.drawPolygon(play, 3);
      break;
    }
    case P::Fault: {
      const QPointF sign[3] = {{s / 2, s * 0.05}, {s * 0.97, s * 0.92}, {s * 0.03, s * 0.92}};
      p.setBrush(QColor(250, 200, 0));
      p.drawPolygon(sign, 3);
      QPen mark(QColor(20, 20, 20));
      mark.setWidthF(s / 9);
      mark.setCapStyle(Qt::RoundCap);
      p.setPen(mark);
      p.drawLine(QPointF(s / 2, s * 0.35), QPointF(s / 2, s * 0.62));
      p.drawPoint(QPointF(s / 2, s * 0.78));
      break;
    }
  }
  return pixmap;
}

}  // namespace

QIcon tray_picture(TFormzyklus::TrayPicture picture) {
  QIcon icon;
  // Several sizes in one icon let the tray take the closest match rather than scale one bitmap.
  for (int size : {16, 22, 24, 32, 48, 64}) icon.addPixmap(draw(picture, size));
  return icon;
}

RunTrayIcon::RunTrayIcon(TFormzyklus& form, QWidget* main_window, QObject* parent)
    : QObject(parent), form_(form), main_window_(main_window) {
  icon_ = new QSystemTrayIcon(this);
  connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
    if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick) raise_main_window();
  });
  ticker_.setInterval(kRefreshMs);
  connect(&ticker_, &QTimer::timeout, this, [this] { refresh(); });
  // Shown while the main window is: it goes up with the window and away at the quit.
  if (main_window_) main_window_->installEventFilter(this);
}

RunTrayIcon::~RunTrayIcon() {
  if (main_window_) main_window_->removeEventFilter(this);
}

bool RunTrayIcon::shown() const {
  return icon_->isVisible();
}

void RunTrayIcon::refresh() {
  const TFormzyklus::TrayStatus status = form_.tray_status();
  const int picture = static_cast<int>(status.picture);
  // The icon is rebuilt only when the state changes. picture_ starts at -1 for "none set yet", so
  // the first refresh sets an icon.
  if (picture != picture_) {
    icon_->setIcon(tray_picture(status.picture));
    picture_ = picture;
  }
  // The tooltip is set on every refresh, since its remaining time changes each tick.
  icon_->setToolTip(QString::fromStdString(status.tooltip));
}

void RunTrayIcon::show_message(const RunEvent& event) {
  // With the icon hidden, the message is dropped.
  if (!icon_->isVisible()) return;
  icon_->showMessage(QString::fromStdString(event.summary), QString::fromStdString(event.body),
                     event.urgent ? QSystemTrayIcon::Critical : QSystemTrayIcon::Information);
}

bool RunTrayIcon::eventFilter(QObject* watched, QEvent* event) {
  if (watched == main_window_) {
    // The refresh runs before the icon is shown, so it appears with the current picture and
    // tooltip.
    if (event->type() == QEvent::Show && QSystemTrayIcon::isSystemTrayAvailable()) {
      refresh();
      icon_->show();
      ticker_.start();
    } else if (event->type() == QEvent::Hide && !main_window_->isMinimized()) {
      ticker_.stop();
      icon_->hide();
    }
  }
  // The filter only watches; every event still reaches the window.
  return QObject::eventFilter(watched, event);
}

void RunTrayIcon::raise_main_window() {
  if (!main_window_) return;
  // show() alone would leave a minimised window minimised; showNormal() restores it.
  if (main_window_->isMinimized())
    main_window_->showNormal();
  else
    main_window_->show();
  main_window_->raise();
  main_window_->activateWindow();
}

}  // namespace oxr::qt
