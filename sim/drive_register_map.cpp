// The drive model's register map: the cells built from the model tables, reads, writes
// as they come over the wire (decoded and range-checked), and the defaults that
// parameter initialisation restores.
#include "sim/drive_model.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "link/station_address.h"
#include "link/value_codec.h"
#include "models/kv300/function_lists.h"
#include "sim/drive_cells.h"

namespace tarvo::sim {
namespace {

using models::Model;

}  // namespace

// The order matters. The alarm state starts at the profile's no-alarm code, then the map for the
// model's link kind is built. restoreDefaults runs last, so every parameter and test setting
// starts at its default, including the factory terminal codes that buildRegisterMap writes only
// into defaultValue.
DriveModel::DriveModel(Model model, std::uint8_t station)
    : m_profile(models::modelProfile(model)), m_station(station) {
  m_presentAlarm = m_profile.alarms.noAlarmCode;
  m_history.fill(m_profile.alarms.noAlarmCode);
  if (models::usesCharacterLink(model)) {
    buildCharacterLinkMap();
  } else {
    buildRegisterMap();
  }
  restoreDefaults();
}

// Value and default both start at value. An address already in the map is left alone, so the order
// of the addCell calls in buildRegisterMap decides which table defines a shared register and which
// role it gets.
void DriveModel::addCell(const link::ParameterDescriptor& descriptor, CellRole role, double value) {
  const std::uint16_t address = descriptor.registerAddress;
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

// Cells are added in a fixed order: parameter rows, factory terminal codes, status items, the I/O
// word, test settings, tuning rows, then graph signals. Because addCell keeps the first
// definition, a later table naming a parameter's address cannot change that cell's role.
void DriveModel::buildRegisterMap() {
  for (const models::ParameterGroup& group : m_profile.groups) {
    for (const models::ParameterRow& row : group.rows) {
      double value = defaultFor(row.descriptor);
      // The station ID row starts at this drive's own station, passed through clampTo with the
      // row's descriptor, instead of the table default.
      if (row.options.step == models::RowStep::StationFollowsId) {
        value = clampTo(m_station, row.descriptor);
      }
      addCell(row.descriptor, CellRole::Parameter, value);
    }
  }
  // A drive leaves the works with its terminals wired to the usual functions.
  const models::TerminalAssignments& assignments = m_profile.status.assignments;
  // These loops use operator[], so a code register that no parameter row defined is created here
  // as a default-constructed cell carrying only defaultValue. restoreDefaults copies defaults only
  // into Parameter and TestSetting cells.
  for (std::size_t i = 0; i < assignments.factoryInputCodes.size(); ++i) {
    m_cells[static_cast<std::uint16_t>(assignments.inputCodeRegister + i)].defaultValue =
        assignments.factoryInputCodes[i];
  }
  for (std::size_t i = 0; i < assignments.factoryOutputCodes.size(); ++i) {
    m_cells[static_cast<std::uint16_t>(assignments.outputCodeRegister + i)].defaultValue =
        assignments.factoryOutputCodes[i];
  }
  // The RTU register set is dereferenced without a check, so every profile that reaches this
  // register-map branch must carry one.
  const std::uint16_t ioRegister = m_profile.link.rtuRegisters->ioStatusRegister;
  // The item at the I/O status register becomes IoStatus, so its read returns the live
  // ioStatusWord. Every other item becomes a Status cell. The quantity is set even when addCell
  // kept an earlier cell at that address.
  for (const models::StatusItem& item : m_profile.status.items) {
    const bool io = item.descriptor.registerAddress == ioRegister;
    addCell(item.descriptor, io ? CellRole::IoStatus : CellRole::Status,
            constantFor(item.name, item.descriptor));
    m_cells[item.descriptor.registerAddress].quantity = item.measure;
  }
  // This guarantees that the I/O status register answers even if no status item named it. The
  // maximum, 0x0FFFFFFF, is the largest word ioStatusWord can build: 12 input bits shifted up by
  // 16, over the low output bits.
  addCell(link::makeDescriptor(ioRegister, link::ValueKind::Integer, 0.0F, 268435455.0F, 0),
          CellRole::IoStatus, 0.0);

  const models::TestOperationProfile& tests = m_profile.testOperation;
  // Register 0 means the jog page has no speed register of its own, so no cell is added. The jog
  // speed then defaults to 100 rpm, passed through clampTo.
  if (tests.jog.available && tests.jog.speed.descriptor.registerAddress != 0) {
    addCell(tests.jog.speed.descriptor, CellRole::TestSetting,
            clampTo(100.0, tests.jog.speed.descriptor));
  }
  if (tests.autoJog.available) {
    if (tests.autoJog.modeDescriptor) {
      addCell(*tests.autoJog.modeDescriptor, CellRole::TestSetting, 0.0);
    }
    // Speed rows start at 500 and time rows at 1, each passed through clampTo with its row's
    // descriptor. These are the values autoJogProgramme reads back as the step speeds and times.
    for (const models::TestParameterRow& row : tests.autoJog.rows) {
      const bool speed = isSpeedRow(row);
      addCell(row.descriptor, CellRole::TestSetting, clampTo(speed ? 500.0 : 1.0, row.descriptor));
    }
  }
  // The teaching position is a Status cell that follows the feedback pulse count, so reads report
  // the motor's pulses rather than a stored number.
  if (tests.positionTeaching.available && tests.positionTeaching.positionRegister != 0) {
    addCell(
        link::makeDescriptor(tests.positionTeaching.positionRegister, link::ValueKind::Float,
                             -99999999.0F, 99999999.0F, tests.positionTeaching.positionDecimals),
        CellRole::Status, 0.0);
    m_cells[tests.positionTeaching.positionRegister].quantity = StatusQuantity::FeedbackPulses;
  }
  const models::GainTuningProfile& tuning = m_profile.monitor.tuning;
  if (tuning.available) {
    for (const models::AutoTuningRegister& entry : tuning.autoTuning.registers) {
      addCell(entry.descriptor, CellRole::TestSetting, defaultFor(entry.descriptor));
    }
    for (const models::GainRow& row : tuning.advanced.rows) {
      addCell(row.descriptor, CellRole::TestSetting, clampTo(50.0, row.descriptor));
    }
  }
  for (const models::MonitorSignal& signal : m_profile.monitor.graph.signalItems) {
    // A signal address of 0 means no register. A signal already defined by an earlier table keeps
    // that cell.
    if (signal.registerAddress != 0 && m_cells.count(signal.registerAddress) == 0) {
      // A signal outside the status table: defined, so that its read is answered, but
      // it holds still (what moves is marked in the status table).
      addCell(link::makeDescriptor(signal.registerAddress, link::ValueKind::Float, -99999999.0F,
                                   99999999.0F, signal.decimals),
              CellRole::Status, 0.0);
    }
  }
}

// Only Parameter and TestSetting cells return to their defaults. Status and IoStatus cells keep
// their values. Every text cell of the character link is reset. This runs at construction and
// after an initialisation write.
void DriveModel::restoreDefaults() {
  for (auto& [address, cell] : m_cells) {
    if (cell.role == CellRole::Parameter || cell.role == CellRole::TestSetting) {
      cell.value = cell.defaultValue;
    }
  }
  for (auto& [key, cell] : m_textCells) {
    cell.value = cell.defaultValue;
  }
}

bool DriveModel::isDefined(std::uint16_t registerAddress) const {
  return m_cells.count(registerAddress) != 0;
}

// An IoStatus cell computes the live terminal word. A Status cell reports its measured quantity.
// Every other role returns its stored value. An address with no cell gives nullopt.
std::optional<double> DriveModel::read(std::uint16_t registerAddress) const {
  const auto found = m_cells.find(registerAddress);
  if (found == m_cells.end()) {
    return std::nullopt;
  }
  const RegisterCell& cell = found->second;
  switch (cell.role) {
    case CellRole::IoStatus:
      return static_cast<double>(ioStatusWord());
    case CellRole::Status:
      return statusValue(cell);
    default:
      return cell.value;
  }
}

// A Constant quantity makes quantityValue return nullopt, so the cell's stored value is used
// instead. Either result then goes through clampTo with the cell's descriptor.
double DriveModel::statusValue(const RegisterCell& cell) const {
  return clampTo(quantityValue(cell.quantity).value_or(cell.value), cell.descriptor);
}

// Whole numbers from 0 to 65535 go out as plain integers, e.g. 42 gives 42. Anything else, whether
// negative, fractional or larger, goes out as the bit pattern of a 32-bit float, e.g. 1.5 gives
// 0x3FC00000. checkWire decodes by the same split.
std::uint32_t DriveModel::wireValue(double value) {
  if (value >= 0.0 && value <= 65535.0 && std::floor(value) == value) {
    return static_cast<std::uint32_t>(value);
  }
  return std::bit_cast<std::uint32_t>(static_cast<float>(value) + 0.0F);
}

// A value with zero in its upper 16 bits is a 16-bit number. Any other value is a float built from
// its four bytes, high byte first. Status and IoStatus cells cannot be written and report
// Undefined, just like unknown addresses.
WriteOutcome DriveModel::checkWire(std::uint16_t registerAddress, std::uint32_t value,
                                   double* decoded) const {
  const auto found = m_cells.find(registerAddress);
  if (found == m_cells.end() || found->second.role == CellRole::Status ||
      found->second.role == CellRole::IoStatus) {
    return WriteOutcome::Undefined;
  }
  const link::ParameterDescriptor& descriptor = found->second.descriptor;
  double number = 0.0;
  if ((value >> 16U) == 0) {
    const auto low = static_cast<std::uint16_t>(value & 0xFFFFU);
    number = low;
    // Negative integers travel as their 16-bit two's complement.
    if (descriptor.kind == link::ValueKind::Integer && descriptor.minimum < 0.0F && low > 32767) {
      number = static_cast<std::int16_t>(low);
    }
  } else {
    number = link::decodeSingle(
        static_cast<std::uint8_t>(value >> 24U), static_cast<std::uint8_t>(value >> 16U),
        static_cast<std::uint8_t>(value >> 8U), static_cast<std::uint8_t>(value));
  }
  // The limits are floats, so the comparison is done in float. NaN and infinity are refused. An
  // integer register refuses fractions such as 2.5. decoded is written only when the outcome is
  // Stored.
  const auto single = static_cast<float>(number);
  const bool integral = std::floor(number) == number;
  if (!std::isfinite(number) || single < descriptor.minimum || single > descriptor.maximum ||
      (descriptor.kind == link::ValueKind::Integer && !integral)) {
    return WriteOutcome::OutOfRange;
  }
  if (decoded != nullptr) {
    *decoded = number;
  }
  return WriteOutcome::Stored;
}

// The cell changes, and the side effects run, only after checkWire accepts the value. A refused
// write leaves everything untouched.
WriteOutcome DriveModel::writeWire(std::uint16_t registerAddress, std::uint32_t value) {
  double number = 0.0;
  const WriteOutcome outcome = checkWire(registerAddress, value, &number);
  if (outcome == WriteOutcome::Stored) {
    m_cells[registerAddress].value = number;
    afterParameterWrite(registerAddress, number);
  }
  return outcome;
}

// Unlike writeWire, this skips the range check and the side effects. It also sets the quantity to
// Constant, so from then on a Status cell reads back this stored value instead of following the
// motor.
bool DriveModel::setValue(std::uint16_t registerAddress, double value) {
  const auto found = m_cells.find(registerAddress);
  if (found == m_cells.end()) {
    return false;
  }
  found->second.value = value;
  found->second.quantity = StatusQuantity::Constant;
  return true;
}

// Every parameter row sharing the address is examined. A station ID write queues a change for
// takeStationChange. An initialisation write of 1 restores the defaults and then sets this row
// back to 1, because restoreDefaults overwrote it. A write to the auto jog mode register restarts
// the programme at step 0, timed from the current clock.
void DriveModel::afterParameterWrite(std::uint16_t registerAddress, double value) {
  for (const models::ParameterGroup& group : m_profile.groups) {
    for (const models::ParameterRow& row : group.rows) {
      if (row.descriptor.registerAddress != registerAddress) {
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
        m_cells[registerAddress].value = 1.0;
      }
    }
  }
  const models::AutoJogPageProfile& autoJog = m_profile.testOperation.autoJog;
  if (autoJog.available && autoJog.modeDescriptor &&
      autoJog.modeDescriptor->registerAddress == registerAddress) {
    m_autoJogMode = static_cast<int>(value);
    m_autoJogStep = 0;
    m_autoJogStepStart = m_clock;
  }
}

// This is one-shot: it returns the pending change and clears it, so a second call gives nullopt
// until the next ID write.
std::optional<std::uint8_t> DriveModel::takeStationChange() {
  const auto change = m_stationChange;
  m_stationChange.reset();
  return change;
}

// The snapshot holds the station, the pending change and all cells. Motion, jog and alarm state
// are not included. restoreSettings replaces these wholesale.
DriveModel::StoredSettings DriveModel::storedSettings() const {
  return StoredSettings{m_station, m_stationChange, m_cells, m_textCells};
}

void DriveModel::restoreSettings(StoredSettings settings) {
  m_station = settings.station;
  m_stationChange = settings.stationChange;
  m_cells = std::move(settings.cells);
  m_textCells = std::move(settings.textCells);
}

}  // namespace tarvo::sim
