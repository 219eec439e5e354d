/*
 * Prints one landscape page. application_printer keeps a single printer that is created on first
 * use and freed when the application quits, and run_print_dialog configures it.
 * grab_window_as_shown copies the window, and print_page sets 96 dpi before draw_page puts the
 * header in the top 100-pixel band and stretches the image below it. draw_header shrinks the font
 * one pixel at a time until the widest line fits or the smallest size is reached, then elides the
 * fields that still overflow.
 */
#include "V_1_0_serie/qt/qt_printing.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "V_1_0_serie/qt/bind.h"

namespace oxr::qt {

namespace {
// Created by application_printer and deleted when the application is about to quit.
QPrinter* the_printer = nullptr;

// Window systems whose screen can be read back, decoration included.
bool screen_readable() {
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("xcb") || platform == QLatin1String("windows");
}
}  // namespace

QPrinter& application_printer() {
  if (!the_printer) {
    the_printer = new QPrinter(QPrinter::HighResolution);
    the_printer->setPageOrientation(QPageLayout::Landscape);
    // Gone before the print system is torn down with the application.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
      delete the_printer;
      the_printer = nullptr;
    });
  }
  return *the_printer;
}

bool run_print_dialog(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  return dialog.exec() == QDialog::Accepted;
}

QImage grab_window_as_shown(QWidget* window) {
  // What the dialog covered is painted again before the copy is taken.
  QCoreApplication::processEvents();
  // repaint paints at once instead of scheduling a paint, so the copy below sees the result.
  window->repaint();
  if (screen_readable() && window->isVisible() && !window->isMinimized()) {
    if (QScreen* screen = window->screen()) {
      const QRect frame = window->frameGeometry();
      // grabWindow with window 0 grabs from the whole screen in that screen's own coordinates, so
      // the frame's global position is shifted by the screen's origin; a frame at (2020, 50) on a
      // screen starting at (1920, 0) is grabbed from (100, 50).
      const QPoint at = frame.topLeft() - screen->geometry().topLeft();
      const QPixmap shot = screen->grabWindow(0, at.x(), at.y(), frame.width(), frame.height());
      // If the grab fails, the widget is grabbed instead, without frame or title bar.
      if (!shot.isNull()) return shot.toImage();
    }
  }
  return window->grab().toImage();
}

HeaderLayout draw_header(QPainter& painter, const QRectF& band, const PageHeader& header) {
  HeaderLayout layout;
  // An empty header or a band with no size draws nothing and returns a layout of zeros with no
  // baselines.
  if (header.lines.empty() || band.height() <= 0 || band.width() <= 0) return layout;
  const int line_count = static_cast<int>(header.lines.size());
  // The padding is 6 % of the band's height on every side: a 100 px band has a pad of 6 and 88 px
  // of room for the lines.
  const qreal pad = band.height() * 0.06;
  const qreal room = band.height() - 2 * pad;
  const qreal left = band.left() + pad;
  const qreal right = band.right() - pad;

  bool any_heading = false;
  for (const PageHeaderLine& line : header.lines) any_heading |= !line.heading.empty();

  QFont plain = painter.font();
  QFont bold = plain;
  bold.setBold(true);
  qreal heading_column = 0;
  qreal gap = 0;
  // The widest line at a font size: the heading column, then the fields set apart.
  const auto widest_at = [&](int px) {
    plain.setPixelSize(px);
    bold.setPixelSize(px);
    const QFontMetricsF fm(plain, painter.device());
    const QFontMetricsF fb(bold, painter.device());
    gap = fm.height();
    heading_column = 0;
    for (const PageHeaderLine& line : header.lines)
      heading_column = std::max(heading_column, fb.horizontalAdvance(to_qt(line.heading)));
    // One gap separates the heading column from the fields, and only when at least one line has a
    // heading.
    if (any_heading) heading_column += gap;
    qreal widest = 0;
    for (const PageHeaderLine& line : header.lines) {
      qreal width = heading_column;
      for (std::size_t i = 0; i < line.fields.size(); ++i)
        width += (i ? gap : 0) + fm.horizontalAdvance(to_qt(line.fields[i]));
      widest = std::max(widest, width);
    }
    return widest;
  };

  // As large as the lines' height allows, at most 12 % of the band (12 px of 100); smaller
  // while a line is too wide, down to 6 %.
  const int largest =
      std::max(1, static_cast<int>(std::min(room / line_count / 1.2, band.height() * 0.12)));
  // In a 100 px band with 3 lines, largest is min(88/3/1.2 ≈ 24.4, 12) = 12; with 8 lines it is 9;
  // smallest is 6. With 20 lines largest is 3, already below smallest, so no shrinking is tried.
  const int smallest = std::max(1, static_cast<int>(band.height() * 0.06));
  layout.pixel_size = largest;
  while (widest_at(layout.pixel_size) > right - left && layout.pixel_size > smallest)
    --layout.pixel_size;
  layout.cut_short = widest_at(layout.pixel_size) > right - left;

  painter.save();
  painter.setClipRect(band);
  painter.setPen(Qt::black);
  // This is built from `plain` at layout.pixel_size, the size the last widest_at call left it at.
  const QFontMetricsF fm(plain, painter.device());
  layout.descent = fm.descent();
  // Lines step by the smaller of their share of the room and 1.15 line spacings, so many lines are
  // packed closer together rather than pushed past the band, whose clip would cut them.
  const qreal line_height = std::min(room / line_count, fm.lineSpacing() * 1.15);
  qreal baseline = band.top() + pad + fm.ascent();
  for (const PageHeaderLine& line : header.lines) {
    if (!line.heading.empty()) {
      painter.setFont(bold);
      painter.drawText(QPointF(left, baseline), to_qt(line.heading));
    }
    painter.setFont(plain);
    qreal x = left + heading_column;
    for (const std::string& field : line.fields) {
      // Once a line's fields reach the right edge, its remaining fields are dropped rather than
      // drawn as bare ellipses.
      if (x >= right) break;
      const QString text = fm.elidedText(to_qt(field), Qt::ElideRight, right - x);
      painter.drawText(QPointF(x, baseline), text);
      x += fm.horizontalAdvance(text) + gap;
    }
    // Subtracting gap removes the spacing added after the last field; the width is measured from
    // the band's left edge, so it includes the pad.
    layout.widest = std::max(layout.widest, x - gap - band.left());
    layout.baselines.push_back(baseline);
    baseline += line_height;
  }
  // Gives the caller back its painter font, pen and clip.
  painter.restore();
  return layout;
}

void draw_page(QPainter& painter, const QSize& page, const QImage& image,
               const PageHeader& header) {
  // A page no taller than the band, or with no width, gets nothing drawn.
  if (page.height() <= kPageTopMarginPx || page.width() <= 0) return;
  draw_header(painter, QRectF(0, 0, page.width(), kPageTopMarginPx), header);
  // A null image still leaves the header on the page.
  if (image.isNull()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF target(0, kPageTopMarginPx, page.width(), page.height() - kPageTopMarginPx);
  painter.drawImage(target, image, QRectF(image.rect()));
}

bool print_page(QPrinter& printer, const QImage& image, const QString& title,
                const PageHeader& header) {
  printer.setPageOrientation(QPageLayout::Landscape);
  // Set before begin, so printer.width() and height() below are in 96-dpi pixels; an A4 landscape
  // page is then at most about 1123 pixels wide.
  printer.setResolution(kPageLayoutDpi);
  printer.setDocName(title);
  QPainter painter;
  // Nothing is drawn when the printer or the output file cannot be opened.
  if (!painter.begin(&printer)) return false;
  draw_page(painter, QSize(printer.width(), printer.height()), image, header);
  // The result of end is returned, so a job that cannot be finished also reports false.
  return painter.end();
}

}  // namespace oxr::qt
