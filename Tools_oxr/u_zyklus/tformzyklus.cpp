/*
 * Builds the main window: it creates the timers with fixed intervals, maps the thirty named cells
 * and six memos into the grids behind cell() and header_memo(), shapes the table cells and makes
 * the four port items one radio group. Each wire_ call then attaches one concern's handlers.
 * Messages go through notify, which holds them back while a stop does its work.
 */
#include "Tools_oxr/u_zyklus/tformzyklus.h"

#include "Tools_oxr/texts.h"

namespace oxr {

TFormzyklus::TFormzyklus(FormEnv e)
    : env(std::move(e)),
      Timer1(env.timers, "Timer1", 1000),
      TIsend(env.timers, "TIsend", 200),
      TIresponse(env.timers, "TIresponse", 200),
      Timer3(env.timers, "Timer3", 1000),
      TImcresponse(env.timers, "TImcresponse", 6000),
      TIstop(env.timers, "TIstop", 1000),
      Timer2(env.timers, "Timer2", 1000),
      Timer4(env.timers, "Timer4", 100) {
  // The grid is row-major: MaskEdit<row><column> sits at cells_[row-1][column-1], which is the
  // layout cell() depends on.
  cells_ = {{{&MaskEdit11, &MaskEdit12, &MaskEdit13, &MaskEdit14, &MaskEdit15, &MaskEdit16},
             {&MaskEdit21, &MaskEdit22, &MaskEdit23, &MaskEdit24, &MaskEdit25, &MaskEdit26},
             {&MaskEdit31, &MaskEdit32, &MaskEdit33, &MaskEdit34, &MaskEdit35, &MaskEdit36},
             {&MaskEdit41, &MaskEdit42, &MaskEdit43, &MaskEdit44, &MaskEdit45, &MaskEdit46},
             {&MaskEdit51, &MaskEdit52, &MaskEdit53, &MaskEdit54, &MaskEdit55, &MaskEdit56}}};
  headers_ = {&Memo1, &Memo2, &Memo3, &Memo4, &Memo5, &Memo6};
  // This call must follow the cells_ fill, because design_table_cells reaches every cell through
  // cell().
  design_table_cells();
  port_menu_group = {&Com12, &Com22, &Com32, &Com42};
  // All four port items share radio group 1 and the same port_menu_group vector.
  for (MenuItem* item : port_menu_group) item->set_radio_item(true, 1, &port_menu_group);
  // Opening a menu, and cutting, copying or pasting, work on the field being edited: they
  // leave it as it is. Every other press leaves it first.
  for (MenuItem* item : {&DateiZyklus1, &Bearbeiten1, &Ausschneiden1, &Kopieren1, &Einfgen1,
                         &Einstellungen1, &AuswahlSchnittstelle1, &N4})
    item->set_keeps_field(true);
  wire_life();
  wire_editor();
  wire_port();
  wire_journal();
  wire_run_events();
  wire_run();
  wire_printing();
  wire_reference();
}

// lang_index selects the language table, so the text returned for k follows a language switch.
const std::string& TFormzyklus::msg(int k) const { return message_text(lang_index, k); }

void TFormzyklus::show_message(int k) { notify(msg(k)); }

void TFormzyklus::notify(const std::string& text) {
  // While a stop is at work, texts pile up in held_messages in arrival order instead of opening a
  // box.
  if (holding_messages == 1)
    held_messages.push_back(text);
  else
    env.dialogs.message(text);
}

}  // namespace oxr
