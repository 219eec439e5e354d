/*
 * Loads named JPEG pictures from one folder into QImages and keeps each in a process-wide cache
 * keyed by name. The folder defaults to the program's data folder on first use, and setting a
 * folder empties the cache.
 */
#include "V_1_0_serie/qt/picture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "Tools_oxr/jpeg_picture.h"
#include "V_1_0_serie/qt/program_data_folder.h"
#include "platform/utf8_path.h"

namespace oxr::qt {

namespace {

struct Store {
  QString folder;
  QHash<QString, QImage> pictures;
};

Store& store() {
  static Store s;
  return s;
}

QString default_folder() {
  return QString::fromStdString(program_data_folder().string());
}

QImage to_qimage(const RgbPicture& pic) {
  if (!pic.ok()) return {};
  // A picture that did not load gives a null QImage. Rows are copied one at a time because QImage
  // pads each scan line to a 4-byte boundary; a width of 5 gives 15 data bytes in a 16-byte line.
  QImage img(pic.width, pic.height, QImage::Format_RGB888);
  const auto row_bytes = static_cast<std::size_t>(pic.width) * 3;
  for (int y = 0; y < pic.height; ++y)
    std::copy_n(pic.rgb.data() + static_cast<std::size_t>(y) * row_bytes, row_bytes,
                img.scanLine(y));
  return img;
}

}  // namespace

QString picture_folder() {
  Store& s = store();
  if (s.folder.isEmpty()) s.folder = default_folder();
  return s.folder;
}

void set_picture_folder(const QString& folder) {
  store().folder = folder;
  store().pictures.clear();
}

QImage load_picture(const std::string& asset_name) {
  if (asset_name.empty()) return {};
  Store& s = store();
  const QString name = QString::fromStdString(asset_name);
  const auto found = s.pictures.constFind(name);
  if (found != s.pictures.constEnd()) return *found;
  const QString path = QDir(picture_folder()).filePath(name);
  QImage img = to_qimage(load_jpeg(path_from_utf8(path.toStdString())));
  // Failed loads are cached too, as null images, so a missing file is not read again until the
  // folder changes.
  s.pictures.insert(name, img);
  return img;
}

}  // namespace oxr::qt
