/*
 * Chooses the data folder with choose_data_folder from the executable's folder, OXR_DATA_DIR and
 * OXR_SOURCE_ASSETS_DIR.
 */
#include "V_1_0_serie/qt/program_data_folder.h"

#include <QCoreApplication>

#include "Tools_oxr/data_folder.h"
#include "platform/utf8_path.h"

namespace oxr::qt {

std::filesystem::path program_data_folder() {
  return choose_data_folder(path_from_utf8(QCoreApplication::applicationDirPath().toStdString()),
                            OXR_DATA_DIR, OXR_SOURCE_ASSETS_DIR);
}

}  // namespace oxr::qt
