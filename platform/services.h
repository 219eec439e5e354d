#pragma once
// System services the windows use beyond boxes and dialogs.
#include <string>
#include <vector>

namespace oxr {

// The text of the band a printed page carries above the image of the main window: lines from
// the top, each a heading (may be empty) and fields set apart from each other. The headings
// stand in a column of their own, so the fields of all lines begin at one edge.
struct PageHeaderLine {
  std::string heading;
  std::vector<std::string> fields;

  bool operator==(const PageHeaderLine&) const = default;
};
struct PageHeader {
  std::vector<PageHeaderLine> lines;

  bool operator==(const PageHeader&) const = default;
};

// One instance per machine, by name.
class InstanceGuard {
 public:
  virtual ~InstanceGuard() = default;
  // True when this is the only instance; false when another one holds the name.
  virtual bool acquire(const std::string& name) = 0;
  virtual void release() = 0;
};

class SystemServices {
 public:
  virtual ~SystemServices() = default;
  // Opens a web address with the desktop's default handler.
  virtual void open_url(const std::string& url) = 0;
  // Prints an image of the main window as one landscape page titled `document_title`, with
  // `header` in the band above the image.
  virtual bool print_main_window(const std::string& document_title, const PageHeader& header) = 0;
};

}  // namespace oxr
