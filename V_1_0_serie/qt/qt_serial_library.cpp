/*
 * Serves the serial roles over four QSerialPort slots, indexed 0 to 3. Every call goes through
 * live, which yields a port only while it is open and not marked gone, so calls on an unusable
 * port quietly do nothing; write_byte is the one that throws instead. Reads and presence checks
 * first poll without waiting. After each Qt call, settle_error either marks the device gone for
 * good (a read or resource error) or clears the error.
 */
#include "V_1_0_serie/qt/qt_serial_library.h"

#include <filesystem>
#include <limits>

#include "platform/serial_device.h"

namespace oxr {

namespace {

// Only the letters N, E, O, M and S are known; any other letter sets ok to false, so ComSetState
// refuses the set-up.
QSerialPort::Parity parity_of(char parity, bool& ok) {
  ok = true;
  switch (parity) {
    case 'N':
      return QSerialPort::NoParity;
    case 'E':
      return QSerialPort::EvenParity;
    case 'O':
      return QSerialPort::OddParity;
    case 'M':
      return QSerialPort::MarkParity;
    case 'S':
      return QSerialPort::SpaceParity;
    default:
      ok = false;
      return QSerialPort::NoParity;
  }
}

}  // namespace

QtSerialLibrary::QtSerialLibrary(QString device_folder)
    : device_folder_(std::move(device_folder)) {}

QtSerialLibrary::~QtSerialLibrary() = default;

QString QtSerialLibrary::device_for(int port) const {
  const std::filesystem::path folder = device_folder_.isEmpty()
                                           ? std::filesystem::path()
                                           : std::filesystem::path(device_folder_.toStdU16String());
  return QString::fromStdU16String(serial_device_for(folder, port).u16string());
}

QtSerialLibrary::Port* QtSerialLibrary::live(int port) {
  // Ports outside 0 to 3 are never live.
  if (port < 0 || port >= static_cast<int>(ports_.size())) return nullptr;
  Port& p = ports_[static_cast<std::size_t>(port)];
  if (!p.serial || !p.serial->isOpen() || p.gone) return nullptr;
  return &p;
}

void QtSerialLibrary::settle_error(Port& p) {
  switch (p.serial->error()) {
    case QSerialPort::NoError:
      return;
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError:
      // A pulled adapter or a closed far end: the port stays open but nothing comes any more.
      p.gone = true;
      return;
    default:
      // A poll that found nothing (TimeoutError) or a line the device lacks is no fault.
      p.serial->clearError();
  }
}

void QtSerialLibrary::pull(Port& p) {
  p.serial->waitForReadyRead(0);
  settle_error(p);
}

void QtSerialLibrary::open(int port) {
  if (port < 0 || port >= static_cast<int>(ports_.size())) return;
  if (live(port)) return;  // a port stays open once it is; a set-up again keeps it
  Port& p = ports_[static_cast<std::size_t>(port)];
  // The slot is reset so a port that went away starts over without a stale flag. A failed open
  // leaves serial null, so the port stays not live.
  p = Port{};
  auto serial = std::make_unique<QSerialPort>();
  serial->setPortName(device_for(port));
  if (!serial->open(QIODevice::ReadWrite)) return;  // not usable
  // The modem-line query is tried once. A device that reports an error is remembered as having no
  // modem lines, and the error is cleared so settle_error does not later take it for a fault.
  serial->pinoutSignals();
  p.modem_lines = serial->error() == QSerialPort::NoError;
  serial->clearError();
  p.serial = std::move(serial);
}

void QtSerialLibrary::set_buffer_sizes(int port, int rx, int /*tx*/) {
  // QSerialPort has no transmit buffer limit to set; it writes through.
  if (Port* p = live(port)) p->serial->setReadBufferSize(rx);
}

void QtSerialLibrary::ComSetState(int port, int baud, int data_bits, int stop_bits, char parity,
                                  int flow) {
  Port* p = live(port);
  if (!p) return;  // a port that did not open reports itself not usable
  QSerialPort& s = *p->serial;
  bool parity_ok = false;
  const QSerialPort::Parity qt_parity = parity_of(parity, parity_ok);
  // The checks stop at the first failure, so a bad parity letter or word size never reaches the
  // port; setters that succeeded before a refusal stay applied. Any nonzero flow selects hardware
  // handshaking.
  const bool ok =
      parity_ok && data_bits >= 5 && data_bits <= 8 && (stop_bits == 1 || stop_bits == 2) &&
      s.setBaudRate(baud) && s.setDataBits(static_cast<QSerialPort::DataBits>(data_bits)) &&
      s.setStopBits(stop_bits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
      s.setParity(qt_parity) &&
      s.setFlowControl(flow == 0 ? QSerialPort::NoFlowControl : QSerialPort::HardwareControl);
  if (!ok) {
    const std::string why = s.errorString().toStdString();
    // Cleared before the throw, so the refusal does not linger into the next call.
    s.clearError();
    throw SerialError("line set-up refused: " + why);
  }
}

std::uint8_t QtSerialLibrary::usable(int port) {
  return live(port) ? 1 : 0;
}

unsigned QtSerialLibrary::receive_count(int port) {
  Port* p = live(port);
  if (!p) return 0;
  pull(*p);
  const qint64 n = p->serial->bytesAvailable();
  if (n <= 0) return 0;
  // Clamped so a buffered count beyond the unsigned range does not wrap.
  return n > std::numeric_limits<unsigned>::max() ? std::numeric_limits<unsigned>::max()
                                                  : static_cast<unsigned>(n);
}

void QtSerialLibrary::read_byte(int port, std::uint8_t* byte) {
  *byte = 0;
  Port* p = live(port);
  if (!p) return;
  // The device is polled only when the buffer is empty. When nothing arrives, byte stays 0.
  if (p->serial->bytesAvailable() == 0) pull(*p);
  char c = 0;
  if (p->serial->getChar(&c)) *byte = static_cast<std::uint8_t>(c);
}

void QtSerialLibrary::write_byte(int port, std::uint8_t byte) {
  Port* p = live(port);
  if (!p) throw SerialError("port not open");
  const char c = static_cast<char>(byte);
  if (p->serial->write(&c, 1) != 1 || !p->serial->flush()) {
    if (p->serial->error() == QSerialPort::NoError) return;  // queued; written on the next poll
    const std::string why = p->serial->errorString().toStdString();
    // This may mark the port gone, and the next call then finds it not live.
    settle_error(*p);
    throw SerialError("byte not written: " + why);
  }
}

void QtSerialLibrary::discard_input(int port) {
  if (Port* p = live(port)) {
    p->serial->clear(QSerialPort::Input);
    settle_error(*p);
  }
}

std::uint8_t QtSerialLibrary::present(int port) {
  Port* p = live(port);
  if (!p) return 0;
  pull(*p);
  // The poll just above may have found the device gone.
  if (p->gone) return 0;
  if (!p->modem_lines) return 1;
  const QSerialPort::PinoutSignals lines = p->serial->pinoutSignals();
  settle_error(*p);
  if (p->gone) return 0;
  // Either DSR or CTS raised counts as present.
  return (lines & (QSerialPort::DataSetReadySignal | QSerialPort::ClearToSendSignal)) ? 1 : 0;
}

void QtSerialLibrary::toggle_first_half(int port) {
  if (Port* p = live(port)) {
    // Calling the first half and then the second gives one DTR pulse, raised then dropped.
    p->serial->setDataTerminalReady(true);
    settle_error(*p);
  }
}

void QtSerialLibrary::toggle_second_half(int port) {
  if (Port* p = live(port)) {
    p->serial->setDataTerminalReady(false);
    settle_error(*p);
  }
}

}  // namespace oxr
