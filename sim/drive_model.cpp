/*
 * Simulates one drive's state from its model profile: register cells (parameters, test settings,
 * status and I/O status) or character-link text cells, the alarm and its history, jog, automatic
 * jog and simulation modes, and a motor whose speed, pulse counts and load move with time.
 * Requests reach it as wire writes checked against each cell's range, as command frames matched
 * against the profile's test commands, or as text reads and writes. advance() runs the motor
 * toward targetSpeed(), and status reads compute their values from that motion at read time. A
 * station ID write is held for takeStationChange() instead of moving the drive.
 */
#include "sim/drive_model.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <string>

#include "asciilink/ascii_frames.h"
#include "link/number_text.h"
#include "link/station_address.h"
#include "link/value_codec.h"
#include "models/kv300/function_lists.h"

namespace tarvo::sim {
namespace {

using models::Model;

// At 60 rpm the motor turns once a second, adding 10000 pulses a second.
constexpr double kPulsesPerRevolution = 10000.0;
// The speed follows its target with this lag: a 0.1 s step closes half the gap, a step of 0.2 s or
// more reaches it.
constexpr double kSpeedTimeConstant = 0.2;   // seconds
// Below 10 rpm either way, a zero-speed output is on.
constexpr double kZeroSpeedBand = 10.0;      // rpm
// Used for position-teaching jogs, where there is no jog page.
constexpr double kTeachingJogSpeed = 100.0;  // rpm
// Returned by servoOnInput() when no input carries the servo-on function.
constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// A factory wiring of the KV-300 terminals, so the status lamps show the usual
// functions: input i gets the function its preset lamp label names, output 0 (P8-01)
// the fourth alarm code line.
constexpr std::array<int, 12> kKv300InputAssignments{1, 9, 10, 11, 3, 4, 13, 14, 12, 16, 15, 19};
constexpr std::array<int, 10> kKv300OutputAssignments{18, 3, 6, 5, 7, 9, 14, 15, 16, 17};

std::string lowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return result;
}

bool contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

double clampTo(double value, const link::ParameterDescriptor& descriptor) {
  return std::clamp(value, static_cast<double>(descriptor.Minimum),
                    static_cast<double>(descriptor.Maximum));
}

// A steady value for a status item that does not follow the motor.
double constantFor(std::string_view name, const link::ParameterDescriptor& descriptor) {
  const std::string n = lowerCase(name);
  double value = 0.0;
  if (contains(n, "version")) {
    value = 1.05;
  } else if (contains(n, "inertia")) {
    value = 1.0;
  } else if (contains(n, "trq") || contains(n, "torque lim")) {
    value = contains(n, "cw trq") && !contains(n, "ccw") ? -300.0 : 300.0;
  } else if (contains(n, "lim")) {
    value = contains(n, "cw") && !contains(n, "ccw") ? -3000.0 : 3000.0;
  } else if (contains(n, "display")) {
    value = descriptor.Minimum;
  }
  return clampTo(value, descriptor);
}

// An in-range starting value: 0 where the range allows it, else the nearer limit.
double defaultFor(const link::ParameterDescriptor& descriptor) {
  return clampTo(0.0, descriptor);
}

double defaultFor(const asciilink::AsciiParameterRecord& record) {
  return std::clamp(0.0, record.Minimum, record.Maximum);
}

std::string textKey(char letter, int number) {
  std::string key(1, letter);
  key += static_cast<char>('0' + number / 10);
  key += static_cast<char>('0' + number % 10);
  return key;
}

// Pads on the left with spaces; text at or beyond the width stays as it is. "1.5" at width 10 gets
// seven spaces.
std::string rightAligned(std::string text, std::size_t width) {
  if (text.size() < width) {
    text.insert(0, width - text.size(), ' ');
  }
  return text;
}

std::string twoDigits(int code) {
  // Codes clamp to 0..99: 123 gives "99", -1 gives "00".
  const int clamped = std::clamp(code, 0, 99);
  return {static_cast<char>('0' + clamped / 10), static_cast<char>('0' + clamped % 10)};
}

// A command frame is its function, register and value together: KV-200S sends its
// teaching EXIT to the register of the JOG0 mode, with another value.
bool matches(const models::TestCommand& command, std::uint8_t function,
             std::uint16_t registerAddress, std::uint32_t value) {
  // A command with function 0 never matches a register frame.
  return !command.isCharacterCommand() && command.function != 0 && command.function == function &&
         command.registerAddress == registerAddress && command.value == value;
}

bool matches(const models::TestCommand& command, std::string_view letters, std::uint8_t code) {
  // A character command matches on its letters and code only.
  return command.isCharacterCommand() && command.letters == letters && command.value == code;
}

}  // namespace

DriveModel::DriveModel(Model model, std::uint8_t station)
    : m_profile(models::modelProfile(model)), m_station(station) {
  // The drive starts healthy, with every history slot holding the no-alarm code.
  m_presentAlarm = m_profile.alarms.noAlarmCode;
  m_history.fill(m_profile.alarms.noAlarmCode);
  if (models::usesCharacterLink(model)) {
    buildCharacterLinkMap();
  } else {
    buildRegisterMap();
  }
  // Needed because the KV-300 assignments change only defaultValue after the cells are made; this
  // brings every parameter and test-setting value up to its default.
  restoreDefaults();
}

void DriveModel::addCell(const link::ParameterDescriptor& descriptor, CellRole role, double value) {
  const std::uint16_t address = descriptor.Register();
  // Tables are read in order, so parameter rows come before status items and test settings for any
  // register they share.
  if (m_cells.count(address) != 0) {
    return;  // the first table that names a register defines it
  }
  RegisterCell cell;
  cell.descriptor = descriptor;
  cell.role = role;
  cell.value = value;
  cell.defaultValue = value;
  m_cells.emplace(address, cell);
}

void DriveModel::buildRegisterMap() {
  for (const models::ParameterGroup& group : m_profile.groups) {
    for (const models::ParameterRow& row : group.rows) {
      double value = defaultFor(row.descriptor);
      // The ID row starts at the drive's own station, clamped to the row's range.
      if (row.options.step == models::RowStep::StationFollowsId) {
        value = clampTo(m_station, row.descriptor);
      }
      addCell(row.descriptor, CellRole::Parameter, value);
    }
  }
  if (m_profile.model == Model::Kv300) {
    for (std::size_t i = 0; i < kKv300InputAssignments.size(); ++i) {
      // Only defaultValue is set; the value follows in restoreDefaults() at the end of the
      // constructor.
      m_cells[static_cast<std::uint16_t>(models::kv300::kInputAssignmentRegister + i)]
          .defaultValue = kKv300InputAssignments[i];
    }
    for (std::size_t i = 0; i < kKv300OutputAssignments.size(); ++i) {
      m_cells[static_cast<std::uint16_t>(models::kv300::kOutputAssignmentRegister + i)]
          .defaultValue = kKv300OutputAssignments[i];
    }
  }
  const std::uint16_t ioRegister = m_profile.link.rtuRegisters->ioStatusRegister;
  for (const models::StatusItem& item : m_profile.status.items) {
    // A status item at the I/O status register reads as the computed I/O word, not as a stored
    // value.
    const bool io = item.descriptor.Register() == ioRegister;
    addCell(item.descriptor, io ? CellRole::IoStatus : CellRole::Status,
            constantFor(item.name, item.descriptor));
    // The status table's measure decides which status values follow the motor.
    m_cells[item.descriptor.Register()].quantity = item.measure;
  }
  // Defines the I/O status register even when the status table does not name it; addCell() skips
  // it when the table did.
  addCell(link::makeDescriptor(ioRegister, link::ValueKind::Integer, 0.0F, 268435455.0F, 0),
          CellRole::IoStatus, 0.0);

  const models::TestOperationProfile& tests = m_profile.testOperation;
  // Jog speed starts at 100, clamped to its range.
  if (tests.jog.available && tests.jog.speed.descriptor.Register() != 0) {
    addCell(tests.jog.speed.descriptor, CellRole::TestSetting,
            clampTo(100.0, tests.jog.speed.descriptor));
  }
  if (tests.autoJog.available) {
    if (tests.autoJog.modeDescriptor) {
      addCell(*tests.autoJog.modeDescriptor, CellRole::TestSetting, 0.0);
    }
    for (const models::TestParameterRow& row : tests.autoJog.rows) {
      const bool speed = contains(lowerCase(row.text.name), "speed");
      // Speed rows start at 500, time rows at 1, each clamped to its row's range.
      addCell(row.descriptor, CellRole::TestSetting, clampTo(speed ? 500.0 : 1.0, row.descriptor));
    }
  }
  if (tests.positionTeaching.available && tests.positionTeaching.positionRegister != 0) {
    addCell(
        link::makeDescriptor(tests.positionTeaching.positionRegister, link::ValueKind::Float,
                             -99999999.0F, 99999999.0F, tests.positionTeaching.positionDecimals),
        CellRole::Status, 0.0);
    // The teaching position reads the feedback pulse count.
    m_cells[tests.positionTeaching.positionRegister].quantity = StatusQuantity::FeedbackPulses;
  }
  const models::GainTuningProfile& tuning = m_profile.monitor.tuning;
  if (tuning.available) {
    for (const models::AutoTuningRegister& entry : tuning.autoTuning.registers) {
      addCell(entry.descriptor, CellRole::TestSetting, defaultFor(entry.descriptor));
    }
    for (const models::GainRow& row : tuning.advanced.rows) {
      // Advanced gain rows start at 50 within their range.
      addCell(row.descriptor, CellRole::TestSetting, clampTo(50.0, row.descriptor));
    }
  }
  for (const models::MonitorSignal& signal : m_profile.monitor.graph.signalItems) {
    if (signal.registerAddress != 0 && m_cells.count(signal.registerAddress) == 0) {
      // A signal outside the status table: defined, so that its read is answered, but
      // it holds still (what moves is marked in the status table).
      addCell(link::makeDescriptor(signal.registerAddress, link::ValueKind::Float, -99999999.0F,
                                   99999999.0F, signal.decimals),
              CellRole::Status, 0.0);
    }
  }
}

void DriveModel::buildCharacterLinkMap() {
  // As with register cells, the first record that names a key defines it; the value given is also
  // its default.
  auto addText = [this](char letter, int number, const asciilink::AsciiParameterRecord& record,
                        double value) {
    const std::string key = textKey(letter, number);
    if (m_textCells.count(key) == 0) {
      m_textCells.emplace(key, TextCell{record, value, value});
    }
  };
  for (const models::ParameterGroup& group : m_profile.groups) {
    for (const models::ParameterRow& row : group.rows) {
      addText(group.letter, row.number(), row.record, defaultFor(row.record));
    }
  }
  const models::TestOperationProfile& tests = m_profile.testOperation;
  if (tests.jog.available) {
    addText(tests.jog.speed.letter, tests.jog.speed.number, tests.jog.speed.record,
            std::clamp(100.0, tests.jog.speed.record.Minimum, tests.jog.speed.record.Maximum));
  }
  for (const models::TestParameterRow& row : tests.autoJog.rows) {
    const bool speed = contains(lowerCase(row.text.name), "speed");
    addText(row.letter, row.number, row.record,
            std::clamp(speed ? 500.0 : 1.0, row.record.Minimum, row.record.Maximum));
  }
}

void DriveModel::restoreDefaults() {
  // Status cells keep their values, including those set through setValue().
  for (auto& [address, cell] : m_cells) {
    if (cell.role == CellRole::Parameter || cell.role == CellRole::TestSetting) {
      cell.value = cell.defaultValue;
    }
  }
  for (auto& [key, cell] : m_textCells) {
    // Every text cell goes back to its default.
    cell.value = cell.defaultValue;
  }
}

bool DriveModel::isDefined(std::uint16_t registerAddress) const {
  return m_cells.count(registerAddress) != 0;
}

std::optional<double> DriveModel::read(std::uint16_t registerAddress) const {
  const auto found = m_cells.find(registerAddress);
  if (found == m_cells.end()) {
    return std::nullopt;
  }
  const RegisterCell& cell = found->second;
  switch (cell.role) {
    case CellRole::IoStatus:
      // The stored value is ignored; the word is built from the present inputs and outputs.
      return static_cast<double>(ioStatusWord());
    case CellRole::Status:
      // Status cells compute their value on every read.
      return statusValue(cell);
    default:
      return cell.value;
  }
}

std::optional<double> DriveModel::quantityValue(StatusQuantity quantity) const {
  switch (quantity) {
    case StatusQuantity::MotorSpeed:
      return m_speed;
    case StatusQuantity::CommandSpeed:
      return targetSpeed();
    case StatusQuantity::CommandPulses:
      // Pulse counts read as whole numbers; the error is the difference of the rounded counts:
      // 10.6 and 9.4 give 11 - 9 = 2.
      return std::round(m_commandPulses);
    case StatusQuantity::FeedbackPulses:
      return std::round(m_feedbackPulses);
    case StatusQuantity::PulseError:
      return std::round(m_commandPulses) - std::round(m_feedbackPulses);
    case StatusQuantity::LoadRate:
      return m_load;
    case StatusQuantity::MaxLoadRate:
      return m_maxLoad;
    case StatusQuantity::Constant:
      // A constant has no computed value, so callers fall back to the cell's stored value.
      break;
  }
  return std::nullopt;
}

double DriveModel::statusValue(const RegisterCell& cell) const {
  // A computed value beyond the descriptor's range reads as its limit.
  return clampTo(quantityValue(cell.quantity).value_or(cell.value), cell.descriptor);
}

std::uint32_t DriveModel::wireValue(double value) {
  // Whole numbers 0..65535 go as plain 16-bit values; anything else (300 stays 300, but -3000, 1.5
  // or 70000) goes as the bits of a single-precision float.
  if (value >= 0.0 && value <= 65535.0 && std::floor(value) == value) {
    return static_cast<std::uint32_t>(value);
  }
  return std::bit_cast<std::uint32_t>(static_cast<float>(value) + 0.0F);
}

WriteOutcome DriveModel::checkWire(std::uint16_t registerAddress, std::uint32_t value,
                                   double* decoded) const {
  const auto found = m_cells.find(registerAddress);
  // Status and I/O cells refuse writes just as undefined registers do.
  if (found == m_cells.end() || found->second.role == CellRole::Status ||
      found->second.role == CellRole::IoStatus) {
    return WriteOutcome::Undefined;
  }
  const link::ParameterDescriptor& descriptor = found->second.descriptor;
  double number = 0.0;
  // A value with its upper 16 bits clear is a 16-bit register value; otherwise the four bytes are
  // a float, high byte first.
  if ((value >> 16U) == 0) {
    const auto low = static_cast<std::uint16_t>(value & 0xFFFFU);
    number = low;
    // Negative integers travel as their 16-bit two's complement.
    if (descriptor.Kind() == link::ValueKind::Integer && descriptor.Minimum < 0.0F && low > 32767) {
      number = static_cast<std::int16_t>(low);
    }
  } else {
    number = link::Change_HEX2Float(
        static_cast<std::uint8_t>(value >> 24U), static_cast<std::uint8_t>(value >> 16U),
        static_cast<std::uint8_t>(value >> 8U), static_cast<std::uint8_t>(value));
  }
  const auto single = static_cast<float>(number);
  const bool integral = std::floor(number) == number;
  // Compared in single precision against the float limits; NaN, infinity, out-of-range values and
  // fractions for an Integer cell are refused, and `decoded` is left as it was.
  if (!std::isfinite(number) || single < descriptor.Minimum || single > descriptor.Maximum ||
      (descriptor.Kind() == link::ValueKind::Integer && !integral)) {
    return WriteOutcome::OutOfRange;
  }
  if (decoded != nullptr) {
    *decoded = number;
  }
  return WriteOutcome::Stored;
}

WriteOutcome DriveModel::writeWire(std::uint16_t registerAddress, std::uint32_t value) {
  double number = 0.0;
  const WriteOutcome outcome = checkWire(registerAddress, value, &number);
  if (outcome == WriteOutcome::Stored) {
    // The cell exists here, since checkWire() found it.
    m_cells[registerAddress].value = number;
    afterParameterWrite(registerAddress, number);
  }
  return outcome;
}

bool DriveModel::setValue(std::uint16_t registerAddress, double value) {
  const auto found = m_cells.find(registerAddress);
  if (found == m_cells.end()) {
    return false;
  }
  found->second.value = value;
  found->second.quantity = StatusQuantity::Constant;
  return true;
}

void DriveModel::afterParameterWrite(std::uint16_t registerAddress, double value) {
  // Every row at this register in every group is looked at.
  for (const models::ParameterGroup& group : m_profile.groups) {
    for (const models::ParameterRow& row : group.rows) {
      if (row.descriptor.Register() != registerAddress) {
        continue;
      }
      if (row.options.step == models::RowStep::StationFollowsId) {
        // The ID rows are whole numbers (the write was checked); an ID that is no
        // station address (0 on the KV-300) leaves the drive where it is.
        if (const auto station = link::stationFromNumber(static_cast<long long>(value))) {
          m_stationChange = *station;
        }
      }
      if (row.options.step == models::RowStep::Initialisation && value == 1.0) {
        restoreDefaults();
        // restoreDefaults() put the initialisation cell back to its default as well; it is set to
        // 1 again.
        m_cells[registerAddress].value = 1.0;
      }
    }
  }
  const models::AutoJogPageProfile& autoJog = m_profile.testOperation.autoJog;
  if (autoJog.available && autoJog.modeDescriptor &&
      autoJog.modeDescriptor->Register() == registerAddress) {
    // Writing the mode register restarts the programme at step 0 from the present clock.
    m_autoJogMode = static_cast<int>(value);
    m_autoJogStep = 0;
    m_autoJogStepStart = m_clock;
  }
}

std::optional<std::uint8_t> DriveModel::takeStationChange() {
  // One-shot: a second call without a new ID write returns nullopt.
  const auto change = m_stationChange;
  m_stationChange.reset();
  return change;
}

bool DriveModel::force(std::uint16_t registerAddress, std::uint32_t value) {
  if (!m_profile.link.rtuRegisters ||
      registerAddress != m_profile.link.rtuRegisters->forcingRegister) {
    return false;
  }
  // Only the low 16 bits are kept; from then on inputBits() follows this word instead of
  // m_realInputs.
  m_forceWord = static_cast<std::uint16_t>(value & 0xFFFFU);
  return true;
}

bool DriveModel::command(std::uint8_t function, std::uint16_t registerAddress,
                         std::uint32_t value) {
  const models::TestOperationProfile& tests = m_profile.testOperation;
  const models::JogPageProfile& jog = tests.jog;
  // The first match wins, so the order of these checks decides a frame that fits more than one
  // command.
  if (matches(jog.jogOn, function, registerAddress, value)) {
    m_jogEnabled = true;
    return true;
  }
  if (matches(jog.jogOff, function, registerAddress, value)) {
    m_jogEnabled = false;
    m_jogDirection = 0;
    return true;
  }
  if (matches(jog.forwardRun, function, registerAddress, value) ||
      matches(tests.positionTeaching.clockwise.command, function, registerAddress, value)) {
    m_jogDirection = 1;
    return true;
  }
  if (matches(jog.reverseRun, function, registerAddress, value) ||
      matches(tests.positionTeaching.counterClockwise.command, function, registerAddress, value)) {
    m_jogDirection = -1;
    return true;
  }
  if (matches(jog.stop, function, registerAddress, value) ||
      matches(tests.positionTeaching.stop.command, function, registerAddress, value)) {
    m_jogDirection = 0;
    return true;
  }
  for (const models::TeachingCommand& mode : tests.positionTeaching.modes) {
    if (matches(mode.command, function, registerAddress, value)) {
      // Selecting a teaching mode enables jogging without giving a direction.
      m_jogEnabled = true;
      return true;
    }
  }
  if (matches(tests.positionTeaching.exit.command, function, registerAddress, value)) {
    m_jogEnabled = false;
    m_jogDirection = 0;
    return true;
  }
  for (const models::AutoJogSwitch& autoSwitch : tests.autoJog.switches) {
    if (matches(autoSwitch.command, function, registerAddress, value)) {
      m_autoJogMode =
          autoSwitch.switchesOn ? static_cast<int>(std::max<std::uint32_t>(value, 1)) : 0;
      m_autoJogStep = 0;
      m_autoJogStepStart = m_clock;
      return true;
    }
  }
  if (matches(tests.simulation.modeOn, function, registerAddress, value)) {
    m_simulation = true;
    return true;
  }
  if (matches(tests.simulation.modeOff, function, registerAddress, value)) {
    m_simulation = false;
    return true;
  }
  // Alarm reset and history reset match on function and register only, whatever the value.
  if (const auto& frames = m_profile.alarms.frames) {
    if (function == frames->reset.functionCode &&
        registerAddress == frames->reset.registerAddress) {
      resetAlarm();
      return true;
    }
    if (function == frames->historyReset.functionCode &&
        registerAddress == frames->historyReset.registerAddress) {
      resetHistory();
      return true;
    }
  }
  // Not a command: the caller decides how to treat the frame.
  return false;
}

std::optional<std::vector<double>> DriveModel::alarmRead(std::uint16_t registerAddress) const {
  const auto& frames = m_profile.alarms.frames;
  if (!frames) {
    return std::nullopt;
  }
  if (registerAddress == frames->present.registerAddress) {
    return std::vector<double>{static_cast<double>(m_presentAlarm)};
  }
  if (registerAddress == frames->history.registerAddress) {
    // The whole history, newest first.
    return std::vector<double>(m_history.begin(), m_history.end());
  }
  return std::nullopt;
}

std::optional<std::string> DriveModel::parameterText(char letter, int number) const {
  const auto found = m_textCells.find(textKey(letter, number));
  if (found == m_textCells.end()) {
    return std::nullopt;
  }
  // The record's decimals are rounded to a whole count before formatting.
  const int decimals = static_cast<int>(std::lround(found->second.record.Decimals));
  return rightAligned(asciilink::formatWriteValue(found->second.value, decimals), 10);
}

WriteOutcome DriveModel::writeParameterText(char letter, int number, std::string_view text) {
  const auto found = m_textCells.find(textKey(letter, number));
  if (found == m_textCells.end()) {
    return WriteOutcome::Undefined;
  }
  const auto value = link::parseDecimal(text);
  TextCell& cell = found->second;
  // Unparsable or out-of-range text leaves the cell unchanged.
  if (!value || *value < cell.record.Minimum || *value > cell.record.Maximum) {
    return WriteOutcome::OutOfRange;
  }
  cell.value = *value;
  // The P2 initialisation row: 1 restores every parameter.
  for (const models::ParameterGroup& group : m_profile.groups) {
    if (group.letter != letter) {
      continue;
    }
    // Row `number` is taken as the group's (number - 1)th row; a number outside 1..rows.size()
    // finds no row.
    const models::ParameterRow* row =
        number >= 1 && static_cast<std::size_t>(number) <= group.rows.size()
            ? &group.rows[static_cast<std::size_t>(number - 1)]
            : nullptr;
    if (row != nullptr && row->options.step == models::RowStep::Initialisation && *value == 1.0) {
      restoreDefaults();
      cell.value = 1.0;
    }
  }
  return WriteOutcome::Stored;
}

std::optional<std::string> DriveModel::statusText(int number) const {
  for (const models::StatusItem& item : m_profile.status.items) {
    // Two digit characters make the number: '0' and '7' give 7.
    const int itemNumber = (item.address.tens - '0') * 10 + (item.address.units - '0');
    if (item.address.item != asciilink::kStatusLetter || itemNumber != number) {
      continue;
    }
    const StatusQuantity quantity = item.measure;
    // A constant item with no computed value gets its steady value within ±99999.
    const double value = quantityValue(quantity).value_or(constantFor(
        item.name, link::makeDescriptor(0, link::ValueKind::Float, -99999.0F, 99999.0F, -1)));
    // Pulse counts print with no decimals, everything else with one.
    const bool whole = quantity == StatusQuantity::CommandPulses ||
                       quantity == StatusQuantity::FeedbackPulses ||
                       quantity == StatusQuantity::PulseError;
    return rightAligned(asciilink::formatWriteValue(value, whole ? 0 : 1), 10);
  }
  return std::nullopt;
}

std::string DriveModel::ioText() const {
  const models::IoStatusText& layout = m_profile.status.ioText;
  // Every position starts at '0'; bit i of the inputs or outputs sets the character at offset + i,
  // and positions past the end of the text are skipped.
  std::string text(layout.length, '0');
  const std::uint16_t inputs = inputBits();
  const std::uint16_t outputs = outputBits();
  for (std::size_t i = 0; i < layout.inputCount && layout.inputOffset + i < text.size(); ++i) {
    text[layout.inputOffset + i] = ((inputs >> i) & 1U) != 0 ? layout.onCharacter : '0';
  }
  for (std::size_t i = 0; i < layout.outputCount && layout.outputOffset + i < text.size(); ++i) {
    text[layout.outputOffset + i] = ((outputs >> i) & 1U) != 0 ? layout.onCharacter : '0';
  }
  return text;
}

std::string DriveModel::presentAlarmText() const {
  return twoDigits(m_presentAlarm);
}

std::string DriveModel::historyText() const {
  std::string text;
  for (const int code : m_history) {
    text += twoDigits(code);
  }
  return text;
}

std::string DriveModel::monitorText(char item) const {
  // Item '4' is the load; any other item is the speed.
  const double value = item == '4' ? m_load : m_speed;
  return rightAligned(asciilink::formatWriteValue(value, 1), 10);
}

bool DriveModel::characterCommand(std::string_view letters, std::uint8_t code) {
  const models::TestOperationProfile& tests = m_profile.testOperation;
  if (matches(tests.jog.jogOn, letters, code)) {
    m_jogEnabled = true;
  } else if (matches(tests.jog.jogOff, letters, code)) {
    m_jogEnabled = false;
    m_jogDirection = 0;
  } else if (matches(tests.jog.forwardRun, letters, code)) {
    m_jogDirection = 1;
  } else if (matches(tests.jog.reverseRun, letters, code)) {
    m_jogDirection = -1;
  } else if (matches(tests.jog.stop, letters, code)) {
    m_jogDirection = 0;
  } else if (matches(tests.simulation.modeOn, letters, code)) {
    m_simulation = true;
  } else if (matches(tests.simulation.modeOff, letters, code)) {
    m_simulation = false;
  } else {
    for (const models::AutoJogSwitch& autoSwitch : tests.autoJog.switches) {
      if (matches(autoSwitch.command, letters, code)) {
        // A character-link switch-on always starts mode 1.
        m_autoJogMode = autoSwitch.switchesOn ? 1 : 0;
        m_autoJogStep = 0;
        m_autoJogStepStart = m_clock;
        return true;
      }
    }
    return false;
  }
  return true;
}

double DriveModel::testRowValue(const models::TestParameterRow& row) const {
  if (models::usesCharacterLink(m_profile.model)) {
    const auto found = m_textCells.find(textKey(row.letter, row.number));
    // A missing text cell reads as 0.
    return found != m_textCells.end() ? found->second.value : 0.0;
  }
  // A missing register reads as 0.
  return read(row.descriptor.Register()).value_or(0.0);
}

// The automatic jog programme: speed i for time i, round and round.
DriveModel::AutoJogProgramme DriveModel::autoJogProgramme() const {
  AutoJogProgramme programme;
  for (const models::TestParameterRow& row : m_profile.testOperation.autoJog.rows) {
    (contains(lowerCase(row.text.name), "speed") ? programme.speeds : programme.times)
        .push_back(testRowValue(row));
  }
  return programme;
}

double DriveModel::targetSpeed() const {
  // While an alarm stands the target is 0, and the motor runs down through advance().
  if (m_presentAlarm != m_profile.alarms.noAlarmCode) {
    return 0.0;
  }
  const models::TestOperationProfile& tests = m_profile.testOperation;
  // Jogging comes first, then automatic jog, then simulation mode.
  if (m_jogEnabled && m_jogDirection != 0) {
    // Position teaching (no jog page) jogs at a fixed speed.
    const double jogSpeed = tests.jog.available ? testRowValue(tests.jog.speed) : kTeachingJogSpeed;
    // The direction alone sets the sign; a negative stored speed jogs the same way as a positive
    // one.
    return m_jogDirection * std::fabs(jogSpeed);
  }
  if (m_autoJogMode != 0) {
    const AutoJogProgramme programme = autoJogProgramme();
    if (!programme.speeds.empty()) {
      // Steps wrap: with three speeds, step 4 uses speeds[1].
      return programme.speeds[m_autoJogStep % programme.speeds.size()];
    }
  }
  if (m_simulation) {
    // Swings between ±1500 rpm with a period of 4π, about 12.6 s.
    return 1500.0 * std::sin(m_clock / 2.0);
  }
  return 0.0;
}

void DriveModel::advance(double seconds) {
  // A zero or negative step changes nothing, which also keeps the acceleration below from dividing
  // by zero.
  if (seconds <= 0.0) {
    return;
  }
  m_clock += seconds;
  // Automatic jog: move on to the next step when its time is up.
  if (m_autoJogMode != 0) {
    const AutoJogProgramme programme = autoJogProgramme();
    if (!programme.times.empty()) {
      const double stepTime =
          std::max(0.1, programme.times[m_autoJogStep % programme.times.size()]);
      if (m_clock - m_autoJogStepStart >= stepTime) {
        ++m_autoJogStep;
        m_autoJogStepStart = m_clock;
      }
    }
  }
  const double target = targetSpeed();
  const double previous = m_speed;
  // For example, 0.05 s with a gap of 1000 rpm moves the speed by 250 rpm.
  m_speed += (target - m_speed) * std::min(1.0, seconds / kSpeedTimeConstant);
  // Snaps to rest once within 0.05 rpm of a zero target.
  if (std::fabs(m_speed) < 0.05 && target == 0.0) {
    m_speed = 0.0;
  }
  // Command pulses follow the target and feedback pulses the actual speed, so the pulse error
  // grows while the motor lags: 600 rpm for 1 s adds 100000 command pulses.
  m_commandPulses += target / 60.0 * kPulsesPerRevolution * seconds;
  m_feedbackPulses += m_speed / 60.0 * kPulsesPerRevolution * seconds;
  const double acceleration = std::fabs(m_speed - previous) / seconds;  // rpm per second
  // 7 + |speed|/200 + acceleration/500 + 2·sin(3t): steady at 1000 rpm this is 12 ± 2, clamped to
  // 0..300.
  m_load = std::clamp(
      5.0 + std::fabs(m_speed) / 200.0 + acceleration / 500.0 + 2.0 * std::sin(m_clock * 3.0) + 2.0,
      0.0, 300.0);
  // The maximum never falls in this class.
  m_maxLoad = std::max(m_maxLoad, m_load);
}

std::size_t DriveModel::servoOnInput() const {
  const models::ServoOnInputCheck& check = m_profile.link.servoOnCheck;
  if (check.rule == models::ServoOnRule::AssignedInput) {
    // With assigned inputs, the first input whose assignment register holds the servo-on function
    // is the one.
    for (std::size_t i = 0; i < check.assignmentCount; ++i) {
      const auto code = read(static_cast<std::uint16_t>(check.assignmentRegister + i));
      if (code && static_cast<int>(*code) == check.servoOnFunction) {
        return i;
      }
    }
    return kNotFound;
  }
  return check.inputIndex;
}

void DriveModel::setServoOn(bool on) {
  std::size_t input = servoOnInput();
  if (input == kNotFound) {
    // With no servo-on input, bit 0 is switched.
    input = 0;
  }
  const auto bit = static_cast<std::uint16_t>(1U << input);
  m_realInputs = static_cast<std::uint16_t>(on ? (m_realInputs | bit) : (m_realInputs & ~bit));
}

bool DriveModel::servoOn() const {
  const std::size_t input = servoOnInput();
  // No servo-on input means the servo reads as off.
  return input != kNotFound && ((inputBits() >> input) & 1U) != 0;
}

std::uint16_t DriveModel::inputBits() const {
  if (m_forceWord) {
    // A forcing slot's bit is 0 while its switch is on.
    return static_cast<std::uint16_t>(~*m_forceWord & 0x0FFFU);
  }
  // Only the 12 input bits count.
  return static_cast<std::uint16_t>(m_realInputs & 0x0FFFU);
}

std::uint16_t DriveModel::outputBits() const {
  const bool alarm = m_presentAlarm != m_profile.alarms.noAlarmCode;
  const bool zeroSpeed = std::fabs(m_speed) < kZeroSpeedBand;
  std::uint16_t bits = 0;
  auto set = [&bits](std::size_t entry, bool on) {
    if (on && entry < 16) {
      bits = static_cast<std::uint16_t>(bits | (1U << entry));
    }
  };
  // What each output terminal does: on the KV-300 its assigned function, elsewhere the
  // function its lamp names.
  const models::TerminalAssignments& assignments = m_profile.status.assignments;
  std::vector<std::pair<std::size_t, std::string_view>> functions;
  if (assignments.available) {
    for (std::size_t i = 0; i < assignments.outputCount; ++i) {
      const auto code = read(static_cast<std::uint16_t>(assignments.outputCodeRegister + i));
      // The assigned code indexes the function names; a code past the list is skipped, and an
      // unreadable register counts as code 0.
      const auto index = static_cast<std::size_t>(code.value_or(0.0));
      if (index < assignments.outputFunctionNames.size()) {
        functions.emplace_back(i, assignments.outputFunctionNames[index]);
      }
    }
  } else {
    for (const models::TerminalLamp& lamp : m_profile.status.outputLamps) {
      functions.emplace_back(lamp.terminal, lamp.label);
    }
  }
  for (const auto& [terminal, function] : functions) {
    // A function not named here leaves its bit off; terminals 16 and above are ignored by set().
    if (function == "ZSPD") {
      set(terminal, zeroSpeed);
    } else if (function == "RDY") {
      set(terminal, servoOn() && !alarm);
    } else if (function == "BRAKE") {
      set(terminal, servoOn());
    } else if (function == "ALARM") {
      set(terminal, !alarm);  // the alarm output is on while the drive is healthy
    }
  }
  const models::AlarmCheckRule& rule = m_profile.status.alarmCheck;
  // With this rule, an emergency stop alarm turns on its extra output bits too.
  if (rule.kind == models::AlarmCheckKind::AlarmOutputBitWithEmergencyStop && alarm &&
      m_presentAlarm == rule.emergencyStopCode) {
    for (const std::size_t entry : rule.emergencyStopBits) {
      set(entry, true);
    }
  }
  return bits;
}

std::uint32_t DriveModel::ioStatusWord() const {
  // Inputs in the upper 16 bits, the lowest 10 output bits below: inputs 0x001 and outputs 0x005
  // give 0x00010005.
  return (static_cast<std::uint32_t>(inputBits()) << 16U) | (outputBits() & 0x03FFU);
}

void DriveModel::raiseAlarm(int code) {
  m_presentAlarm = code;
  // The history shifts back by one, the oldest code drops off and the new one goes to the front;
  // jog direction and automatic jog stop, while jog enable and simulation stay.
  std::rotate(m_history.rbegin(), m_history.rbegin() + 1, m_history.rend());
  m_history[0] = code;
  m_jogDirection = 0;
  m_autoJogMode = 0;
}

void DriveModel::resetAlarm() {
  // Clears only the present alarm; the history keeps it.
  m_presentAlarm = m_profile.alarms.noAlarmCode;
}

void DriveModel::resetHistory() {
  m_history.fill(m_profile.alarms.noAlarmCode);
}

}  // namespace tarvo::sim
