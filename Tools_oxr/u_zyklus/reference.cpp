// The reference run: an earlier measurement file drawn behind the live chart, loaded and
// removed from the file menu, following the unit, and the running cycle's deviation from it.
#include "Tools_oxr/texts.h"
#include "Tools_oxr/u_zyklus/tformzyklus.h"
#include "Tools_oxr/whole_file.h"
#include "platform/utf8_path.h"

namespace oxr {

namespace {
constexpr int kFileNotThereMsg = 47;  // "File does not exist", as "Öffnen" says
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
  std::filesystem::path path = path_from_utf8(*chosen);
  if (path.is_relative()) path = env.work_dir / path;
  const std::string name = path.filename().string();

  // Whatever goes wrong, the chart and a reference already shown stay as they were, and the
  // operator is told what "Öffnen" would tell.
  const WholeFile whole = read_whole_file(path);
  if (!whole.opened && !whole.too_large) {
    show_message(kFileNotThereMsg);
    return;
  }
  if (whole.too_large) {
    env.dialogs.message(
        read_error_message({DataFileError::TooLarge, DataFileField::None, 0, 0}, lang_index));
    return;
  }
  ReferenceRead read = read_reference(whole.bytes, name);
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
