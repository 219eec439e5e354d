// The reference run: an earlier measurement file drawn behind the live chart, loaded and
// removed from the file menu, following the unit, and the running cycle's deviation from it.
#include <fstream>
#include <iterator>

#include "Tools_oxr/texts.h"
#include "Tools_oxr/u_zyklus/tformzyklus.h"

namespace oxr {

namespace {

// No data file this program writes comes near this size (8644 lines of about 40 bytes); the
// bound keeps a wrong choice in the dialog from filling the memory.
constexpr std::uintmax_t kReferenceFileMaxBytes = 4 * 1024 * 1024;
constexpr int kFileNotThereMsg = 47;  // "File does not exist", as "Öffnen" says

std::optional<std::string> read_reference_file(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kReferenceFileMaxBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

void TFormzyklus::wire_reference() {
  Referenzladen1.OnClick = [this] { Referenzladen1Click(); };
  Referenzentfernen1.OnClick = [this] { Referenzentfernen1Click(); };
  Referenzentfernen1.set_enabled(false);
  apply_reference_captions(lang_index);
}

void TFormzyklus::apply_reference_captions(int lang) {
  const ReferenceTexts& texts = reference_texts(lang);
  Referenzladen1.set_caption(texts.load_caption);
  Referenzentfernen1.set_caption(texts.remove_caption);
  Lab_deviation.set_accessible_name(texts.deviation_name);
  if (reference) {
    Lab_reference.set_caption(fill_in(texts.name_label, {reference->name}));
    show_reference(Chart2, *reference, unit_celsius == 1, lang);
  }
}

void TFormzyklus::Referenzladen1Click() {
  FileDialogRequest request;
  request.default_ext = "oxr";
  request.filter = data_file_filter();
  OpenDialog1Show(request);
  const std::optional<std::string> chosen = env.dialogs.open_file(request);
  if (!chosen) return;
  std::filesystem::path path(*chosen);
  if (path.is_relative()) path = env.work_dir / path;
  const std::string name = path.filename().string();

  // Whatever goes wrong, the chart and a reference already shown stay as they were.
  const std::optional<std::string> bytes = read_reference_file(path);
  if (!bytes) {
    show_message(kFileNotThereMsg);
    return;
  }
  ReferenceRead read = read_reference(*bytes, name);
  if (!read.curve) {
    env.dialogs.message(read.no_samples ? fill_in(reference_texts(lang_index).no_samples, {name})
                                        : read_error_message(read.result, lang_index));
    return;
  }
  reference = std::move(read.curve);
  Referenzentfernen1.set_enabled(true);
  apply_reference_captions(lang_index);
  clear_deviation();  // until the next sample compares with the new reference
}

void TFormzyklus::Referenzentfernen1Click() {
  reference.reset();
  remove_reference(Chart2);
  Lab_reference.set_caption("");
  clear_deviation();
  Referenzentfernen1.set_enabled(false);
}

void TFormzyklus::show_reference_in_unit() {
  if (reference) show_reference(Chart2, *reference, unit_celsius == 1, lang_index);
}

void TFormzyklus::show_deviation(std::uint16_t index, std::uint16_t raw1, std::uint16_t raw2) {
  if (!reference) return;
  const bool zone2_live = control_mode == 3 || control_mode == 4;
  Lab_deviation.set_caption(
      deviation_text(*reference, index, raw1, raw2, zone2_live, unit_celsius == 1));
}

void TFormzyklus::clear_deviation() {
  Lab_deviation.set_caption("");
}

}  // namespace oxr
