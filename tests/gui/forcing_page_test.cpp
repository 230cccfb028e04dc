// The input forcing page of every loader that has one, against the simulated drive: the
// lamps start from the last status read, every change sends the whole forcing word, the
// momentary switches of KV-200S, the emergency stop of KV-300 (on the input assigned it)
// and KV-200 (slot 9), and the KV-300 labels named after the assigned functions.
#include <QAction>
#include <QLabel>

#include "link/request_frames.h"
#include "test_page_fixture.h"
#include "testop/tform_input_io.h"
#include "ui/hold_button.h"

namespace tarvo::loader::test {
namespace {

using models::Model;
using ui::qtText;

class ForcingPageTest : public TestPageTest {
 protected:
  const models::InputForcingProfile& forcing() const { return profile.testOperation.inputForcing; }
  // Input `input` (0-based) of the drive assigned function `code` (KV-300).
  void assignInput(std::size_t input, int code) {
    // Starts the simulated drive only if no earlier step has, so assignments can be written before
    // the page is opened and reads them.
    if (!drive) {
      startDrive();
    }
    // Input functions sit in consecutive registers from the profile's first input-code register.
    // Input 3 goes to that register plus 3.
    const std::uint16_t first = profile.status.assignments.inputCodeRegister;
    ASSERT_TRUE(drive->setRegister(static_cast<std::uint16_t>(first + input), code));
  }
  // Only the listed inputs are switched on; every other input keeps whatever state the model
  // already had.
  void setInputs(std::initializer_list<std::size_t> active) {
    if (!drive) {
      startDrive();
    }
    // The model is only reachable inside withDrive's callback, so the change is made there.
    drive->withDrive([active](sim::DriveModel& model) {
      for (const std::size_t input : active) {
        model.setInput(input, true);
      }
    });
  }
  void openForcing() {
    // The page is opened through the IOControl1 menu action. The action must be enabled first, or
    // the page is not reachable that way.
    page = openTestPage<testop::TForm_Input_IO>([this] {
      auto* action = window->findChild<QAction*>(QStringLiteral("IOControl1"));
      ASSERT_NE(action, nullptr);
      ASSERT_TRUE(action->isEnabled());
      action->trigger();
    });
    // An ASSERT inside the lambda returns only from the lambda, so this check is what stops the
    // test when the page did not open.
    ASSERT_NE(page, nullptr);
  }
  const char* switchName(std::size_t slot) const {
    // The slot's switch control is named by the profile, not fixed here, so each model's own names
    // are pressed.
    return forcing().inputSlots[slot].switchName.data();
  }
  Frame forcingFrame(std::uint16_t word) const {
    // Built with the loader's own frame builder from the drive's station and the profile's forcing
    // register, so comparing with sent() is byte for byte.
    return link::buildForcingRequest(drive->station(), profile.link.rtuRegisters->forcingRegister,
                                     word);
  }
  std::optional<std::uint16_t> driveForceWord() {
    std::optional<std::uint16_t> word;
    // The word is copied out inside the callback because the model is reachable only there.
    drive->withDrive([&word](sim::DriveModel& model) { word = model.forceWord(); });
    return word;
  }

  // A QPointer becomes null once the page is deleted.
  QPointer<testop::TForm_Input_IO> page;
};

TEST_P(ForcingPageTest, LampsStartFromTheLastStatusReadAndEveryCommitCarriesEveryLamp) {
  setInputs({0, 2});
  openForcing();
  EXPECT_EQ(page->windowTitle(), qtText(forcing().caption));
  for (std::size_t slot = 0; slot < models::forcingpage::kSlotCount; ++slot) {
    // Only slots 0 and 2 are lit, matching the two inputs switched on before opening.
    EXPECT_EQ(page->lampOn(slot), slot == 0 || slot == 2) << slot;
  }
  pressButton(switchName(0));
  EXPECT_FALSE(page->lampOn(0));
  // One press sends the whole word, not one bit. A green lamp is a cleared bit, so with lamp 2
  // still green the word is 0x0FFF with bit 2 cleared, which is 0x0FFB.
  EXPECT_EQ(sent(), std::vector<Frame>{forcingFrame(0x0FFB)});
  EXPECT_EQ(driveForceWord(), 0x0FFB);
  pressButton(switchName(2));
  // With lamp 2 switched off too, no bit is cleared and the word is 0x0FFF.
  EXPECT_EQ(driveForceWord(), 0x0FFF) << "all lamps grey";
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
  closeWithButton("GradRoundBtn2");
  EXPECT_EQ(driveForceWord(), 0x0FFF) << "closing resets nothing";
}

TEST_P(ForcingPageTest, AllLampsGreenIsTheZeroWordAndTheResetButtonResendsIt) {
  openForcing();
  for (std::size_t slot = 0; slot < models::forcingpage::kSlotCount; ++slot) {
    // Only switches whose action is Toggle are pressed, since a held switch lights only while the
    // mouse is down.
    if (forcing().inputSlots[slot].action == models::SwitchAction::Toggle) {
      pressButton(switchName(slot));
    }
  }
  // On KV-200S the held slots keep their bits set: 0x0800 + 0x0400 + 0x0200 + 0x0020 gives 0x0E20.
  if (GetParam() != Model::Kv200S) {
    EXPECT_EQ(driveForceWord(), 0x0000);
    // The log is cleared so that sent() holds only what the reset button sends.
    drive->clearRequestLog();
    pressButton("btn_IOWrite");
    EXPECT_EQ(sent(), std::vector<Frame>{forcingFrame(0x0000)});
  } else {
    // Slots 5, 9, 10 and 11 are held, not switched: they stay off.
    EXPECT_EQ(driveForceWord(), 0x0E20);
    EXPECT_FALSE(control<QAbstractButton>("btn_IOWrite")->isEnabled());
  }
}

TEST_P(ForcingPageTest, AnUnansweredCommitSaysSo) {
  openForcing();
  // With every request unanswered, the commit after the press fails and the message is expected.
  addFault("no-reply:every=1");
  pressButton(switchName(1));
  EXPECT_EQ(dialogs.messages(), QStringList{"Instruction fail. Try again"});
}

INSTANTIATE_TEST_SUITE_P(Loaders, ForcingPageTest,
                         ::testing::Values(Model::Kv300, Model::Kv200, Model::Kv200S),
                         [](const auto& param) { return modelTestName(param.param); });

// --- Model-specific switches ----------------------------------------------------------

class Kv200sForcingTest : public ForcingPageTest {};

TEST_P(Kv200sForcingTest, StartIsForcedOnlyWhileHeld) {
  openForcing();
  // Slot 5 on KV-200S is a HoldButton, so it is driven with raw press and release instead of a
  // click.
  auto* start = control<ui::HoldButton>(switchName(5));
  ASSERT_NE(start, nullptr);
  QTest::mousePress(start, Qt::LeftButton);
  EXPECT_TRUE(page->lampOn(5));
  QTest::mouseRelease(start, Qt::LeftButton);
  EXPECT_FALSE(page->lampOn(5));
  // The press clears bit 5 (0x0FFF to 0x0FDF). The release sets it again and sends 0x0FFF.
  EXPECT_EQ(sent(), (std::vector<Frame>{forcingFrame(0x0FDF), forcingFrame(0x0FFF)}));
}

INSTANTIATE_TEST_SUITE_P(Loaders, Kv200sForcingTest, ::testing::Values(Model::Kv200S),
                         [](const auto& param) { return modelTestName(param.param); });

class Kv300ForcingTest : public ForcingPageTest {};

TEST_P(Kv300ForcingTest, EmergencyStopReleasesTheInputAssignedIt) {
  constexpr int kEStopCode = 16;
  // Every input is cleared to code 0 first, so inputs 0 and 3 are the only ones carrying a
  // function.
  for (std::size_t input = 0; input < models::forcingpage::kSlotCount; ++input) {
    assignInput(input, 0);
  }
  assignInput(0, 1);  // SVONEN
  assignInput(3, kEStopCode);
  openForcing();
  ASSERT_EQ(page->estopSlot(), 3U);
  // Label names count from 1, so Lbl_Input_01 is input 0 and Lbl_Input_04 is input 3.
  EXPECT_EQ(control<QLabel>("Lbl_Input_01")->text(), "SVONEN");
  EXPECT_EQ(control<QLabel>("Lbl_Input_04")->text(), "ESTOP");

  // Lamp 3 is lit first so the emergency stop has something to release.
  pressButton(switchName(3));
  ASSERT_TRUE(page->lampOn(3));
  drive->clearRequestLog();
  pressButton("BTN_ESTOP");
  EXPECT_FALSE(page->lampOn(3));
  // Releasing lamp 3 leaves every bit set, so the whole word sent is 0x0FFF.
  EXPECT_EQ(sent(), std::vector<Frame>{forcingFrame(0x0FFF)});

  pressButton(switchName(3));
  drive->clearRequestLog();
  // The Ctrl+E shortcut is checked to do the same as the button.
  QTest::keyClick(page, Qt::Key_E, Qt::ControlModifier);
  EXPECT_FALSE(page->lampOn(3)) << "Ctrl+E";
  EXPECT_EQ(sent(), std::vector<Frame>{forcingFrame(0x0FFF)});
}

TEST_P(Kv300ForcingTest, EmergencyStopWithoutAnAssignedInputResendsTheWord) {
  // Input 1 unassigned: the preset labels stay.
  for (std::size_t input = 0; input < models::forcingpage::kSlotCount; ++input) {
    assignInput(input, 0);
  }
  openForcing();
  // With no input assigned code 16, the page has no emergency-stop slot.
  EXPECT_EQ(page->estopSlot(), std::nullopt);
  EXPECT_EQ(control<QLabel>("Lbl_Input_01")->text(), "SVONEN");
  pressButton(switchName(4));
  drive->clearRequestLog();
  pressButton("BTN_ESTOP");
  // Lamp 4 stays lit, so the resent word still has bit 4 cleared: 0x0FFF without 0x0010 is 0x0FEF.
  EXPECT_TRUE(page->lampOn(4)) << "no lamp is touched";
  EXPECT_EQ(sent(), std::vector<Frame>{forcingFrame(0x0FEF)});
}

INSTANTIATE_TEST_SUITE_P(Loaders, Kv300ForcingTest, ::testing::Values(Model::Kv300),
                         [](const auto& param) { return modelTestName(param.param); });

class Kv200ForcingTest : public ForcingPageTest {};

TEST_P(Kv200ForcingTest, EmergencyStopSwitchesSlotNine) {
  openForcing();
  // On KV-200 the button toggles slot 9. The first press clears 0x0200, sending 0x0DFF, and the
  // second sets it again.
  pressButton("BTN_ESTOP");
  EXPECT_TRUE(page->lampOn(9));
  pressButton("BTN_ESTOP");
  EXPECT_FALSE(page->lampOn(9));
  EXPECT_EQ(sent(), (std::vector<Frame>{forcingFrame(0x0DFF), forcingFrame(0x0FFF)}));
}

INSTANTIATE_TEST_SUITE_P(Loaders, Kv200ForcingTest, ::testing::Values(Model::Kv200),
                         [](const auto& param) { return modelTestName(param.param); });

}  // namespace
}  // namespace tarvo::loader::test
