#pragma once

#include <array>
#include <optional>
#include <vector>

#include "link/reply_values.h"
#include "testop/test_page.h"

class QLabel;

namespace tarvo::ui {
class Lamp;
}

// The input forcing page: the drive's twelve inputs as switches with lamps. Every change
// sends the whole forcing word (one bit per lamp) to the drive's forcing register; the
// lamps are the only record of what is forced, and the page never reads it back. One
// window for every model that has it: slots, switch kinds, the emergency stop and the
// label renaming come from the model's profile.
namespace tarvo::testop {

// What the status reading knew of the inputs when the page opened.
struct InputStates {
  std::array<std::uint8_t, link::kInputTerminals> inputBits{};  // 1 while input i is active
  std::vector<std::optional<int>> inputCodes;  // assigned function per input, where read
};

class TForm_Input_IO : public TestPage {
  Q_OBJECT

 public:
  TForm_Input_IO(const models::ModelProfile& profile, link::DriveLink& drive, ui::Dialogs& dialogs,
                 const InputStates& inputs, QWidget* parent = nullptr);

  [[nodiscard]] bool lampOn(std::size_t slot) const { return m_lampOn.at(slot); }
  // The slot the emergency stop acts on; none when it acts on no input.
  [[nodiscard]] std::optional<std::size_t> estopSlot() const { return m_estopSlot; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildSlots(QWidget* parent, const InputStates& inputs);
  QWidget* buildEmergencyStop();
  void toggle(std::size_t slot);
  void setLamp(std::size_t slot, bool on);
  void emergencyStop();
  // Sends the word of the lamps as they are now. A change made while a commit is on
  // the wire is sent right after it (each word carries every lamp, so the last one
  // sent is the state the lamps show).
  void commit();

  const models::InputForcingProfile& m_forcing;
  std::vector<ui::Lamp*> m_lamps;
  std::array<bool, models::forcingpage::kSlotCount> m_lampOn{};
  std::optional<std::size_t> m_estopSlot;
  bool m_commitAgain = false;
};

}  // namespace tarvo::testop
