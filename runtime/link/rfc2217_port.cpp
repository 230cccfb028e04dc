/*
 * Carries the serial line over a Telnet connection that uses the RFC 2217 com-port option.
 * startSession sends the client's Telnet opening followed by the commands that set the line up
 * from PortSettings, as translated by lineSettingsOf. Each outgoing frame is Telnet-escaped.
 * Incoming bytes all pass through one TelnetReceiver, which returns the line's data, any answer to
 * write straight back, and whether the server refused the option; a refusal gives the connection
 * up.
 */
#include "runtime/link/rfc2217_port.h"

namespace tarvo::link {
namespace {

QByteArray bytesOf(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

}  // namespace

LineSettings lineSettingsOf(const PortSettings& settings) {
  LineSettings line;
  line.baud = static_cast<std::uint32_t>(settings.baud);
  line.dataBits = static_cast<std::uint8_t>(settings.dataBits);
  // Parity values without a case here, NoParity included, become None.
  switch (settings.parity) {
    case QSerialPort::OddParity:
      line.parity = LineParity::Odd;
      break;
    case QSerialPort::EvenParity:
      line.parity = LineParity::Even;
      break;
    case QSerialPort::MarkParity:
      line.parity = LineParity::Mark;
      break;
    case QSerialPort::SpaceParity:
      line.parity = LineParity::Space;
      break;
    default:
      line.parity = LineParity::None;
      break;
  }
  // Any stopBits value other than 2 gives one stop bit.
  line.stopBits = settings.stopBits == 2 ? LineStopBits::Two : LineStopBits::One;
  switch (settings.flow) {
    case QSerialPort::HardwareControl:
      line.flow = LineFlow::Hardware;
      break;
    case QSerialPort::SoftwareControl:
      line.flow = LineFlow::XonXoff;
      break;
    default:
      line.flow = LineFlow::None;
      break;
  }
  return line;
}

bool Rfc2217Port::startSession(const PortSettings& settings) {
  std::vector<std::uint8_t> opening = telnetClientOpening();
  const std::vector<std::uint8_t> line = comPortSettingCommands(lineSettingsOf(settings));
  opening.insert(opening.end(), line.begin(), line.end());
  return writeNow(bytesOf(opening));
}

QByteArray Rfc2217Port::outgoing(std::span<const std::uint8_t> frame) {
  return bytesOf(telnetEscape(frame));
}

void Rfc2217Port::incoming(const QByteArray& bytes, QByteArray& data) {
  TelnetReceiver::Result result = m_receiver.feed(std::span(
      reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size())));
  data.append(reinterpret_cast<const char*>(result.data.data()),
              static_cast<qsizetype>(result.data.size()));
  // The data is appended before the answer is written and before any loss is scheduled, so bytes
  // from this arrival still reach the caller.
  if (!result.answer.empty()) {
    writeNow(bytesOf(result.answer));
  }
  if (result.comPortRefused) {
    const QString reason = QStringLiteral(
                               "The server at %1 does not set serial lines up (it refused the "
                               "RFC 2217 option): use tcp:// for a line it sets up itself.")
                               .arg(addressText());
    loseLater(reason);
  }
}

void Rfc2217Port::connectionClosed() {
  // A fresh receiver drops half-read Telnet sequences, so the next connection starts parsing from
  // its first byte.
  m_receiver = TelnetReceiver();
}

}  // namespace tarvo::link
