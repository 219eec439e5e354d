// Page printing with Qt: the page as a PDF file, the stretched image, the window copy, the
// print dialog.
#include "V_1_0_serie/qt/qt_printing.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <cstring>

#include "Tools_oxr/date_time.h"
#include "Tools_oxr/page_header.h"
#include "V_1_0_serie/qt/dialogs.h"
#include "V_1_0_serie/qt/system_services.h"
#include "tests/V_1_0_serie/qt_support.h"
#include "tests/support/temp_dir.h"

namespace oxr::qt {
namespace {

// Fixture for the page-printing tests; each test gets its own temporary folder in `dir` for the
// PDF and PNG files it writes.
class PrintingTest : public ::testing::Test {
 protected:
  PrintingTest() { oxr::test::qt_app(); }
  // A PDF printer left in portrait, as an operator might have set it in the dialog.
  void to_pdf(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Portrait on purpose: the first test checks that print_page turns the page to landscape
    // itself, which shows in the 842 × 595 MediaBox and in the printer's orientation afterwards.
    printer.setPageOrientation(QPageLayout::Portrait);
  }
  QByteArray read(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives an empty array, so a check such as startsWith("%PDF-")
    // fails instead of the test stopping.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Left half red, right half blue.
  static QImage two_colour_image() {
    // 100 × 50, a 2:1 shape, so the probes on stretched pages can tell whether the shape was kept.
    QImage image(100, 50, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, 50, 50, Qt::red);
    p.fillRect(50, 0, 50, 50, Qt::blue);
    return image;
  }
  QString path(const char* name) const {
    return QString::fromStdString((dir.path() / name).string());
  }
  // The German header of an opened file of a mode-4 run (its longest lines), plus `extra` more.
  static PageHeader run_header(int extra = 0) {
    DocumentedRun run;
    run.source = DocumentedRun::Source::file;
    run.header.cycle_name = "261209-001";
    run.header.comment = "Dauertest_Charge_4711_B";
    run.header.duration = encode_time(23, 59, 0);
    run.header.set1_deg = run.header.set2_deg = 240;
    run.header.hyst1_deg = run.header.hyst2_deg = 30;
    run.header.operation_mode = 4;
    run.file_name = "261209-001.oxr";
    run.first_time = 46365.5;
    run.last_time = 46366.49;
    run.samples.assign(8640, PageSample{239, 238, 0});
    PageHeader h = page_header(run, PageFacts{1, false, 46367.25, false});
    // Each extra line has an empty label and one field, so run_header(3) has three lines more than
    // run_header().
    for (int i = 0; i < extra; ++i) h.lines.push_back({"", {"Referenzkurve: Kalibrierlauf 7"}});
    return h;
  }
  // Rows from `top` down are the same in both pictures.
  static bool same_below(const QImage& a, const QImage& b, int top) {
    // Compares whole scan lines byte for byte, so both images must have the same size and format,
    // as blank_page makes them.
    for (int y = top; y < a.height(); ++y)
      if (std::memcmp(a.constScanLine(y), b.constScanLine(y),
                      static_cast<size_t>(a.bytesPerLine())))
        return false;
    return true;
  }
  // Dark pixels in the rectangle.
  static int ink(const QImage& image, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += qGray(image.pixel(x, y)) < 128;
    return n;
  }
  oxr::test::TempDir dir;
};

TEST_F(PrintingTest, OneLandscapePageTitledAsAskedGoesToAPdfFile) {
  QPrinter printer(QPrinter::HighResolution);
  const QString file = path("page.pdf");
  to_pdf(printer, file);
  ASSERT_TRUE(print_page(printer, two_colour_image(), QStringLiteral("OXR Diagramm")));

  const QByteArray pdf = read(file);
  ASSERT_TRUE(pdf.startsWith("%PDF-")) << pdf.left(16).toStdString();
  const QString text = QString::fromLatin1(pdf);
  // One page, wider than high (A4 landscape: 842 × 595 points).
  EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 1);
  const auto box =
      QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)"))
          .match(text);
  ASSERT_TRUE(box.hasMatch());
  EXPECT_NEAR(box.captured(1).toDouble(), 842, 1);
  EXPECT_NEAR(box.captured(2).toDouble(), 595, 1);
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_EQ(printer.docName(), QStringLiteral("OXR Diagramm"));
  // Qt writes the title as UTF-16 in the document information.
  QByteArray utf16("\xfe\xff", 2);
  // UTF-16 big-endian after the FE FF byte-order mark: each ASCII character becomes a zero byte
  // followed by its code, e.g. 'O' gives 00 4F.
  for (QChar c : QStringLiteral("OXR Diagramm")) utf16 += QByteArray(1, 0) + char(c.unicode());
  EXPECT_TRUE(pdf.contains("/Title (" + utf16 + ")"));
}

TEST_F(PrintingTest, ThePrintedPageLooksRight) {
  const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
  // A missing renderer skips the test rather than failing it.
  if (gs.isEmpty()) GTEST_SKIP() << "no Ghostscript to render the page";
  QPrinter printer(QPrinter::HighResolution);
  const QString file = path("render.pdf");
  to_pdf(printer, file);
  ASSERT_TRUE(print_page(printer, two_colour_image(), QStringLiteral("OXR diagram"), run_header()));
  const QString png = path("render.png");
  QProcess render;
  // At 30 dpi an A4 landscape page renders to about 351 × 248 pixels; the probes below use
  // fractions of the size, so the exact size does not matter.
  render.start(gs, {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                    QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=png16m"),
                    QStringLiteral("-r30"), QStringLiteral("-sOutputFile=") + png, file});
  ASSERT_TRUE(render.waitForFinished(30000));
  const QImage page(png);
  ASSERT_FALSE(page.isNull());
  EXPECT_GT(page.width(), page.height());  // landscape
  // Rendering may shift a colour by a step or two.
  const auto near = [&](double fx, double fy, QColor want) {
    const QColor got = page.pixelColor(static_cast<int>(fx * (page.width() - 1)),
                                       static_cast<int>(fy * (page.height() - 1)));
    // The distance is the sum of the three channel differences, allowed up to 12 in all.
    return std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) +
               std::abs(got.blue() - want.blue()) <=
           12;
  };
  EXPECT_TRUE(near(0.5, 0.0, Qt::white));
  EXPECT_TRUE(near(0.02, 0.5, Qt::red));  // the picture reaches the page's left edge
  // Red at 45 % and blue at 55 % of the width means the 50/50 split of the image lands at
  // mid-page.
  EXPECT_TRUE(near(0.45, 0.9, Qt::red));  // stretched to the full width: halves meet mid-page
  EXPECT_TRUE(near(0.55, 0.9, Qt::blue));
  EXPECT_TRUE(near(0.98, 0.5, Qt::blue));
  EXPECT_FALSE(near(0.5, 0.0, Qt::red));
  // The band is about an inch of the page's 8.3: the header's text, no picture yet.
  EXPECT_FALSE(near(0.02, 0.1, Qt::red));
  EXPECT_TRUE(near(0.02, 0.17, Qt::red));
  // 0.12 of the height is the band of about one inch of the page's 8.3 inches, above the picture.
  const int band_bottom = static_cast<int>(0.12 * page.height());
  EXPECT_GT(ink(page, QRect(0, 0, page.width(), band_bottom)), 20) << "the header is printed";
}

TEST_F(PrintingTest, TheImageFillsThePageBelowABlankBandWithoutKeepingItsShape) {
  QImage page(1000, 700, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter p(&page);
    // Called without a header, the band stays blank.
    draw_page(p, page.size(), two_colour_image());
  }
  struct Probe {
    int x, y;
    QColor colour;
  };
  // The band is 100 px: white at y 99, red from y 102. The 100 × 50 image fills 1000 × 600 below
  // it, scaled 10× across and 12× down. The halves meet at x 500.
  for (const Probe& probe :
       {Probe{500, 50, Qt::white}, Probe{5, 99, Qt::white}, Probe{5, 102, Qt::red},
        Probe{480, 400, Qt::red}, Probe{520, 400, Qt::blue}, Probe{995, 697, Qt::blue}}) {
    SCOPED_TRACE(::testing::Message() << probe.x << "," << probe.y);
    EXPECT_EQ(page.pixelColor(probe.x, probe.y), probe.colour);
  }
}

TEST_F(PrintingTest, TheHeaderFillsTheBandAndTheImageBelowStaysAsItWas) {
  const auto blank_page = [] {
    QImage page(1000, 700, QImage::Format_RGB32);
    page.fill(Qt::white);
    return page;
  };
  QImage without = blank_page();
  {
    QPainter p(&without);
    draw_page(p, without.size(), two_colour_image());
  }
  PageHeader too_long = run_header();
  // Four hundred W's make the first line far wider than any band.
  too_long.lines[0].fields.push_back(std::string(400, 'W'));
  struct Case {
    const char* name;
    PageHeader header;
  };
  for (const Case& c : {Case{"a run", run_header()}, Case{"one more line", run_header(1)},
                        Case{"a line far too long", too_long}}) {
    SCOPED_TRACE(c.name);
    QImage with = blank_page();
    {
      QPainter p(&with);
      draw_page(p, with.size(), two_colour_image(), c.header);
    }
    // The header draws nothing below the band, so the picture is pixel-for-pixel as without a
    // header.
    EXPECT_TRUE(same_below(with, without, kPageTopMarginPx));
    // Over 500 dark pixels in the band shows that text was actually drawn there.
    EXPECT_GT(ink(with, QRect(0, 0, 1000, kPageTopMarginPx)), 500);
  }
}

TEST_F(PrintingTest, EveryHeaderLineFitsTheBandAtAReadableSize) {
  // An A4 landscape page at the layout's 96 dpi: the band is 1123 × 100 pixels.
  const QRectF band(0, 0, 1123, kPageTopMarginPx);
  PageHeader nothing;
  nothing.lines.push_back({"", {"Kein Messzyklus und keine Messdatei in der Anzeige"}});
  PageHeader too_long = run_header();
  too_long.lines[3].fields.push_back(std::string(400, 'W'));
  struct Case {
    const char* name;
    PageHeader header;
    int min_px;  // 10 px at 96 dpi are 7.5 points
    bool cut_short;
  };
  for (const Case& c :
       {Case{"nothing to document", nothing, 12, false}, Case{"a run", run_header(), 10, false},
        Case{"one more line", run_header(1), 10, false},
        Case{"three more lines", run_header(3), 8, false},
        Case{"a line far too long", too_long, 6, true}}) {
    SCOPED_TRACE(c.name);
    // 1123 × 794 is A4 landscape at 96 dpi (297 mm and 210 mm divided by 25.4, times 96).
    QImage page(1123, 794, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    const HeaderLayout layout = draw_header(p, band, c.header);
    ASSERT_EQ(layout.baselines.size(), c.header.lines.size());
    // The last line's descenders stay inside the band.
    EXPECT_LE(layout.baselines.back() + layout.descent, band.bottom());
    for (std::size_t i = 1; i < layout.baselines.size(); ++i)
      EXPECT_GE(layout.baselines[i] - layout.baselines[i - 1], layout.pixel_size);
    EXPECT_LE(layout.widest, band.width());
    // The allowed size falls as lines are added (12, 10, 8 px). Only the over-long line may go
    // down to 6 px, and only it is reported as cut short.
    EXPECT_GE(layout.pixel_size, c.min_px);
    EXPECT_EQ(layout.cut_short, c.cut_short);
  }
}

TEST_F(PrintingTest, APageThatCannotBeWrittenIsNoSuccess) {
  QPrinter printer(QPrinter::HighResolution);
  // The folder does not exist, so the PDF cannot be written and print_page must report failure.
  to_pdf(printer, path("no-such-folder/page.pdf"));
  EXPECT_FALSE(print_page(printer, two_colour_image(), QStringLiteral("OXR diagram")));
}

TEST_F(PrintingTest, TheWindowIsCopiedAsShown) {
  QWidget window;
  window.resize(300, 200);
  QPalette p = window.palette();
  p.setColor(QPalette::Window, QColor(0, 128, 0));
  window.setPalette(p);
  window.setAutoFillBackground(true);
  window.show();
  const QImage image = grab_window_as_shown(&window);
  // Dividing by the device pixel ratio compares logical sizes, so a high-density screen gives the
  // same 300 × 200.
  EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(300, 200));
  // The centre pixel shows that the palette's green background was captured.
  EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(0, 128, 0));
}

TEST_F(PrintingTest, TheServicePrintsTheMainWindowOnTheProgramsPrinter) {
  QtSystemServices services;
  // Sending the program's shared printer to a PDF lets the service print without a real device.
  to_pdf(application_printer(), path("main.pdf"));
  // Before any shown widget carries the object name "Formzyklus", the service returns false and no
  // file is written.
  EXPECT_FALSE(services.print_main_window("OXR diagram", {}));  // no main window yet
  EXPECT_FALSE(QFile::exists(path("main.pdf")));

  QWidget main;
  main.setObjectName(QStringLiteral("Formzyklus"));
  main.resize(400, 300);
  main.show();
  EXPECT_TRUE(services.print_main_window("OXR diagram", {}));
  EXPECT_TRUE(read(path("main.pdf")).startsWith("%PDF-"));
  EXPECT_EQ(application_printer().docName(), QStringLiteral("OXR diagram"));
}

TEST_F(PrintingTest, ThePrintDialogOffersPrintToFileAndCancelPrintsNothing) {
  QtDialogs dialogs(QStringLiteral("OXR - Pump Control"));
  bool seen = false, print_to_file = false;
  // The zero-delay timer fires inside the modal dialog's own event loop, while print_dialog is
  // still blocked. It finds the visible print dialog, records whether PrintToFile is on and
  // rejects the dialog, so print_dialog returns false.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QPrintDialog*>(w);
      if (!dialog || !dialog->isVisible()) continue;
      seen = true;
      print_to_file = dialog->testOption(QAbstractPrintDialog::PrintToFile);
      dialog->reject();
    }
  });
  EXPECT_FALSE(dialogs.print_dialog());
  EXPECT_TRUE(seen);
  EXPECT_TRUE(print_to_file);
}

}  // namespace
}  // namespace oxr::qt
