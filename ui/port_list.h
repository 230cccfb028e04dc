#pragma once

#include <QList>
#include <QString>

// The ports a window offers: the simulated drives that are running, the serial ports the
// system knows and the network ports a drive answered through before.
namespace tarvo::ui {

struct PortEntry {
  QString device;          // what the port is opened with
  QString description;     // what the list shows
  QString simulatedModel;  // a simulated drive's model ("KV-300"); empty for a serial port
};

// The running simulators (their links) first, then the serial ports Qt finds, each named
// with what the system says it is ("/dev/ttyUSB0 — USB serial adapter"), then the network
// ports a drive answered through before.
QList<PortEntry> availablePorts();

}  // namespace tarvo::ui
