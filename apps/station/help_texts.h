#pragma once

#include <array>
#include <string_view>

// The contents of the help windows, in the suite's language: the text pages (shown as
// plain text, never read as markup) and the labels of the drawings.
namespace tarvo::station {

// "통신이 안될 때": what to check when the PC loader cannot talk to the drive, in three
// parts: the first checks, the serial port as the user's system names it, the rest.
extern const std::array<std::string_view, 3> kCommTroubleText;

// "Tip": field tips on wiring and set-up.
extern const std::string_view kTipText;

// "FAQ": questions and answers; the CN1 terminal numbering is drawn below them.
extern const std::string_view kFaqText;

// Labels of the cable drawings (PC to drive, one drawing per channel and series).
struct CableLabels {
  std::string_view pcPort;     // the PC's serial port (RS232C channel)
  std::string_view converter;  // the RS232C/RS485 converter (RS485 channel)
  std::string_view drivePort;  // the drive's communication connector
  std::string_view rs485Note;  // note under the RS485 drawings
};
extern const CableLabels kCableLabels;

// Labels of the drawing on the wiring page ("위치 / 아날로그 결선도").
struct WiringLabels {
  std::string_view lineDriver;     // position command from a line-driver output
  std::string_view openCollector;  // position command from an open-collector output
  std::string_view analog;         // analog speed/torque command
  std::string_view controller;     // the host controller box
  std::string_view drive;          // the drive's CN1 box
  std::string_view twistedPair;    // note on the pulse wiring
  std::string_view shielded;       // note on the analog wiring
};
extern const WiringLabels kWiringLabels;

// Labels of the CN1 terminal-numbering drawing on the FAQ page.
struct ConnectorLabels {
  std::string_view title;
  std::string_view view;  // from which side the connector is seen
};
extern const ConnectorLabels kConnectorLabels;

}  // namespace tarvo::station
