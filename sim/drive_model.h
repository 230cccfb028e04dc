#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/parameter_descriptor.h"
#include "models/model_profile.h"

// The state of one simulated drive: its registers (parameters, status block, test and
// tuning settings), its motor, terminals and alarms. Pure logic: no I/O, no clock of
// its own (the caller advances time), no locking (the caller serialises access).
// One class, its parts in one file each: drive_register_map.cpp (cells, reads, wire
// writes, defaults), drive_motion.cpp (speed, pulses, load), drive_terminals.cpp (I/O,
// forcing, servo-on, alarms, commands), drive_text_views.cpp (the character link).
namespace tarvo::sim {

enum class CellRole : std::uint8_t {
  Parameter,    // written with range checks, restored by parameter initialisation
  TestSetting,  // jog, automatic jog and tuning settings: written with range checks
  Status,       // read-only, computed from the motor and the terminals
  IoStatus,     // read-only terminal bits (count-1 reads decode them)
};

// What a status register shows: the measure the model's status table gives its item.
using StatusQuantity = models::StatusMeasure;

struct RegisterCell {
  link::ParameterDescriptor descriptor{};
  CellRole role = CellRole::Parameter;
  double value = 0.0;
  double defaultValue = 0.0;
  StatusQuantity quantity = StatusQuantity::Constant;
};

enum class WriteOutcome : std::uint8_t {
  Stored,
  Undefined,   // no such register, or not writable
  OutOfRange,  // outside the parameter's limits: nothing stored
};

inline constexpr std::size_t kAlarmHistoryLength = 10;

class DriveModel {
 public:
  DriveModel(models::Model model, std::uint8_t station);

  [[nodiscard]] const models::ModelProfile& profile() const { return m_profile; }
  [[nodiscard]] std::uint8_t station() const { return m_station; }
  void setStation(std::uint8_t station) { m_station = station; }

  // --- Register protocol ---
  [[nodiscard]] bool isDefined(std::uint16_t registerAddress) const;
  // The value a read returns (status registers computed now); nullopt if undefined.
  [[nodiscard]] std::optional<double> read(std::uint16_t registerAddress) const;
  // The 32-bit register value of a reply: integers 0..65535 as a zero high word and the
  // value, everything else as the IEEE single of the value.
  [[nodiscard]] static std::uint32_t wireValue(double value);
  // A single or block write as received: decodes the 32-bit value the way the loader
  // encodes it, checks the limits and stores it.
  WriteOutcome writeWire(std::uint16_t registerAddress, std::uint32_t value);
  // The same decoding and checks without storing: a block write stores nothing unless
  // every value is acceptable.
  [[nodiscard]] WriteOutcome checkWire(std::uint16_t registerAddress, std::uint32_t value,
                                       double* decoded = nullptr) const;
  // A value set by the operator or a test: no limit check.
  bool setValue(std::uint16_t registerAddress, double value);
  // The station the drive moves to once it has answered the current request.
  std::optional<std::uint8_t> takeStationChange();

  // Input forcing (the forcing register); returns false on another register.
  bool force(std::uint16_t registerAddress, std::uint32_t value);
  // Command frames 0x46..0x49 and alarm reads 0x50: returns false for frames the drive
  // does not know (they are still acknowledged or refused by the caller).
  bool command(std::uint8_t function, std::uint16_t registerAddress, std::uint32_t value);
  // Alarm reads (function 0x50): the values of the reply, or nullopt if not an alarm read.
  [[nodiscard]] std::optional<std::vector<double>> alarmRead(std::uint16_t registerAddress) const;

  // --- Character link ---
  [[nodiscard]] std::optional<std::string> parameterText(char letter, int number) const;
  WriteOutcome writeParameterText(char letter, int number, std::string_view text);
  [[nodiscard]] std::optional<std::string> statusText(int number) const;
  [[nodiscard]] std::string ioText() const;
  [[nodiscard]] std::string presentAlarmText() const;
  [[nodiscard]] std::string historyText() const;
  bool characterCommand(std::string_view letters, std::uint8_t code);

  // --- Motor, terminals, alarms ---
  void advance(double seconds);
  void setServoOn(bool on);
  // Input terminal `input` (0..11) as wired: active or not.
  void setInput(std::size_t input, bool on);
  // The last forcing word received; none until one arrives.
  [[nodiscard]] std::optional<std::uint16_t> forceWord() const { return m_forceWord; }
  [[nodiscard]] bool servoOn() const;
  // Inputs in bits 16..27, outputs in bits 0..9, as the I/O status register holds them.
  [[nodiscard]] std::uint32_t ioStatusWord() const;
  void raiseAlarm(int code);
  void resetAlarm();
  void resetHistory();
  [[nodiscard]] int presentAlarm() const { return m_presentAlarm; }
  [[nodiscard]] const std::array<int, kAlarmHistoryLength>& history() const { return m_history; }
  [[nodiscard]] double motorSpeed() const { return m_speed; }
  [[nodiscard]] bool jogEnabled() const { return m_jogEnabled; }
  [[nodiscard]] bool simulationMode() const { return m_simulation; }
  [[nodiscard]] int autoJogMode() const { return m_autoJogMode; }
  void restoreDefaults();

  // The stored parameters and the station: what a refused write must leave unchanged.
  struct StoredSettings;
  [[nodiscard]] StoredSettings storedSettings() const;
  void restoreSettings(StoredSettings settings);

 private:
  void addCell(const link::ParameterDescriptor& descriptor, CellRole role, double value);
  void buildRegisterMap();
  void buildCharacterLinkMap();
  // What a status quantity shows now; nullopt for a constant item.
  [[nodiscard]] std::optional<double> quantityValue(StatusQuantity quantity) const;
  [[nodiscard]] double statusValue(const RegisterCell& cell) const;
  // The value a jog or automatic jog row holds (register or character-link item).
  [[nodiscard]] double testRowValue(const models::TestParameterRow& row) const;
  struct AutoJogProgramme {
    std::vector<double> speeds;
    std::vector<double> times;
  };
  [[nodiscard]] AutoJogProgramme autoJogProgramme() const;
  [[nodiscard]] double targetSpeed() const;
  [[nodiscard]] std::uint16_t inputBits() const;
  [[nodiscard]] std::uint16_t outputBits() const;
  [[nodiscard]] std::size_t servoOnInput() const;
  void afterParameterWrite(std::uint16_t registerAddress, double value);

  const models::ModelProfile& m_profile;
  std::uint8_t m_station;
  std::optional<std::uint8_t> m_stationChange;
  std::map<std::uint16_t, RegisterCell> m_cells;
  // Character link: "C07" -> value, with the record that bounds it.
  struct TextCell {
    asciilink::AsciiParameterRecord record{};
    double value = 0.0;
    double defaultValue = 0.0;
  };
  std::map<std::string, TextCell> m_textCells;

  // Motor and terminals.
  double m_speed = 0.0;          // rpm
  double m_commandPulses = 0.0;  // integrated command position
  double m_feedbackPulses = 0.0;
  double m_load = 0.0;  // percent
  double m_maxLoad = 0.0;
  double m_clock = 0.0;  // seconds of simulated time
  bool m_jogEnabled = false;
  int m_jogDirection = 0;  // +1 forward, -1 reverse, 0 stopped
  int m_autoJogMode = 0;   // 0 off, otherwise the running mode
  double m_autoJogStepStart = 0.0;
  std::size_t m_autoJogStep = 0;
  bool m_simulation = false;
  std::uint16_t m_realInputs = 0;  // terminals as wired (bit i = input i)
  std::optional<std::uint16_t> m_forceWord;
  int m_presentAlarm = 0;
  std::array<int, kAlarmHistoryLength> m_history{};
};

struct DriveModel::StoredSettings {
  std::uint8_t station = 0;
  std::optional<std::uint8_t> stationChange;
  std::map<std::uint16_t, RegisterCell> cells;
  std::map<std::string, TextCell> textCells;
};

}  // namespace tarvo::sim
