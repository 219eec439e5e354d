#pragma once
// Page printing with Qt: the print dialog, the main window copied as it is on screen, and one
// landscape page with that image stretched below a top band that carries the page's header.
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <vector>

#include "platform/services.h"

class QPainter;
class QPrinter;
class QWidget;

namespace oxr::qt {

// The program's one printer: the print dialog sets it up, page printing draws on it.
QPrinter& application_printer();

// Qt's own print dialog (with "print to file"); true when the operator chose to print.
bool run_print_dialog(QPrinter& printer, QWidget* parent);

// The window as it is on screen after its pending repaints: frame, title bar and menu where
// the window system lets us read the screen (X11, Windows), the window's own contents
// (menu bar included) elsewhere.
QImage grab_window_as_shown(QWidget* window);

// Top band of the page above the window's image, in device pixels.
inline constexpr int kPageTopMarginPx = 100;
// The page is laid out at this resolution, so the band is about an inch high (26 mm) on any
// printer and holds the header, and the window's image prints at about its size on screen.
// At a printer's own resolution (1200 dpi for a PDF file) the band would be 2 mm.
inline constexpr int kPageLayoutDpi = 96;

// `header` in the band above y 100, and `image` stretched into the rectangle from (0, 100) to
// the page's width and height; the aspect ratio is not kept.
void draw_page(QPainter& painter, const QSize& page, const QImage& image,
               const PageHeader& header = {});

// Where draw_header put the lines.
struct HeaderLayout {
  int pixel_size = 0;            // of the font, in device pixels
  std::vector<qreal> baselines;  // one per line, from the top
  qreal descent = 0;             // of the font, below each baseline
  qreal widest = 0;              // the widest line as drawn, heading column included
  bool cut_short = false;        // a line did not fit even at the smallest size
};

// The header's lines in `band`, headings in a bold column of their own; the text gets
// smaller until every line fits, and a line still too wide is cut short with "…".
HeaderLayout draw_header(QPainter& painter, const QRectF& band, const PageHeader& header);

// One landscape page titled `title`; false when the printer (or the output file) could not
// be opened.
bool print_page(QPrinter& printer, const QImage& image, const QString& title,
                const PageHeader& header = {});

}  // namespace oxr::qt
