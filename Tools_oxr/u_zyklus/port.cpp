// Serial port access: set-up at program start, the port menu, the naming dialog's menu item,
// the link watch and the sign-of-life toggle.
#include "Tools_oxr/frames.h"
#include "Tools_oxr/u_zyklus/tformzyklus.h"

namespace oxr {

void TFormzyklus::wire_port() {
  Timer1.OnTimer = [this] { Timer1Timer(); };
  TIsend.OnTimer = [this] { TIsendTimer(); };
  TIresponse.OnTimer = [this] { TIresponseTimer(); };
  Com12.OnClick = [this] { Com12Click(); };
  Com22.OnClick = [this] { Com22Click(); };
  Com32.OnClick = [this] { Com32Click(); };
  Com42.OnClick = [this] { Com42Click(); };
  ComName1.OnClick = [this] { ComName1Click(); };
}

std::uint8_t TFormzyklus::open_port(int port) {
  SerialLibrary& serial = env.serial;
  tc_connected = 0;
  serial.open(port);
  serial.set_buffer_sizes(port, 4096, 4096);
  try {
    serial.ComSetState(port, 9600, 8, 1, 'N', 0);
  } catch (const SerialError&) {
    show_message(84);
  }
  return serial.usable(port);
}

MenuItem& TFormzyklus::port_menu_item(int port) {
  return *port_menu_group.at(port);
}

std::string TFormzyklus::port_panel_text(int port) const {
  return "COM" + std::to_string(port + 1) + " : " + com_names.at(port);
}

void TFormzyklus::port_setup_at_start() {
  if (!open_port(com_port)) {
    show_message(6);
    return;
  }
  port_menu_item(com_port).check_in_group();
  StatusBar1.set_panel(2, port_panel_text(com_port));
  // What the controller sent while no program listened (the last measurements of a run cut
  // off by a crash, its break-off) would be read as the answer to the connect request.
  env.serial.discard_input(com_port);
  connect_request();
  mode_query();  // waits in the deferred sender until the connect reply has been read
}

void TFormzyklus::choose_port(int port) {
  com_port = static_cast<std::uint8_t>(port);
  port_menu_item(port).check_in_group();
  const std::uint8_t usable = open_port(port);
  tc_connected = 0;
  if (!usable) {
    show_message(6);
    if (port == 0) {
      StatusBar1.set_panel(2, msg(74));
    } else {
      com_port = 0;
      Com12Click();
    }
    return;
  }
  StatusBar1.set_panel(2, port_panel_text(port));
  StatusBar1.set_panel(0, msg(7));
  connect_request();
}

void TFormzyklus::Com12Click() {
  choose_port(0);
}
void TFormzyklus::Com22Click() {
  choose_port(1);
}
void TFormzyklus::Com32Click() {
  choose_port(2);
}
void TFormzyklus::Com42Click() {
  choose_port(3);
}

void TFormzyklus::ComName1Click() {
  if (comname_form) comname_form->show();
}

void TFormzyklus::link_watch() {
  const bool present = env.serial.present(com_port) != 0;
  link_presence_seen(present);
  if (!present && tc_connected) {
    tc_connected = 0;
    Timer3.set_enabled(false);
    StatusBar1.set_panel(0, msg(9));
    // START disabled: a cycle waits for its start or runs. It is ended before the box comes
    // up: nobody may be there to answer it, and the run must not go on meanwhile.
    if (!But_start.enabled()) {
      TImcresponse.set_enabled(false);
      if (stop_for_link_loss) stop_for_link_loss();
      Lab_tact1.set_caption("");
      Lab_tact2.set_caption("");
    }
    show_message(9);
  }
  if (!tc_connected) StatusBar1.set_panel(0, msg(9));
  // A start under way has its own bound and ends in order with a switch-off of its own.
  if (switch_off_owed == 1 && tc_init_running == 0 && env.serial.present(com_port) != 0)
    write_operation(kOperationOff);
}

void TFormzyklus::sign_of_life_toggle() {
  // A controller that could not be switched off is left to its own watch: without the sign
  // of life it ends its run within 5 s, whether or not any frame reaches it.
  if (switch_off_owed == 1) return;
  if (heartbeat_phase) {
    env.serial.toggle_second_half(com_port);
    heartbeat_phase = 0;
  } else {
    env.serial.toggle_first_half(com_port);
    heartbeat_phase = 1;
  }
}

}  // namespace oxr
