#pragma once

#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <optional>
#include <string>
#include <vector>

#include "models/model_profile.h"
#include "runtime/link/drive_link.h"
#include "status/alarm_decision.h"
#include "status/status_texts.h"
#include "status/terminal_assignment_state.h"
#include "status/terminal_lamps.h"

// The endless status read of a loader: status block, terminal bits, present alarm,
// over and over while no page needs the link. It reports each cycle; the main window
// puts the results on screen. A read that gets no valid reply leaves its part of the
// report empty, so the screen keeps what it showed.
namespace tarvo::status {

struct StatusCycle {
  std::vector<StatusText> texts;      // empty when the status block read failed
  std::vector<LampState> inputLamps;  // empty when the I/O read failed
  std::vector<LampState> outputLamps;
  std::optional<TerminalLabels> labels;  // KV-300: labels to rename in this cycle
  std::optional<std::string> alarmText;  // "Normal", a name, or the present alarm read
  // KV-300: the cause-and-remedy index of the alarm read in this cycle; the box keeps
  // its last one otherwise.
  std::optional<int> remedyIndex;
  LampUpdate alarmLamp = LampUpdate::Unchanged;
  LampUpdate servoOnLamp = LampUpdate::Unchanged;
};

class StatusReader : public QObject {
  Q_OBJECT

 public:
  StatusReader(const models::ModelProfile& profile, link::DriveLink& drive,
               QObject* parent = nullptr);
  ~StatusReader() override;

  // Starts the loop; does nothing while it runs.
  void start();
  // Asks the loop to end and completes once it has finished the transaction it is in.
  // Called from inside the loop's own reports it only sets the flag.
  QCoro::Task<> stop();
  [[nodiscard]] bool running() const { return m_running; }

  // The first two cycles after connecting (and after a P2, P7 or P8 page closes) rename
  // the KV-300 terminal labels.
  void restartLabelRefresh() { m_assignments.restartLabelRefresh(); }
  void pageClosed(int groupNumber) { m_assignments.pageClosed(groupNumber); }

  // The terminal bits of the last good I/O read (all off before the first), and what the
  // cycles learnt about the terminal assignments: the input forcing page starts from them.
  [[nodiscard]] const link::TerminalBits& lastTerminals() const { return m_terminals; }
  [[nodiscard]] const TerminalAssignmentState& assignments() const { return m_assignments; }

 Q_SIGNALS:
  void powerLamp(bool on);
  // One St value as soon as it is read (the character link reads them one by one); the
  // cycle's report carries them all again.
  void itemRead(const tarvo::status::StatusText& text);
  void cycleCompleted(const tarvo::status::StatusCycle& cycle);
  // The link was found lost (three timeouts in a row, or a link watch): the loop has
  // ended.
  void linkLost();
  void finished();

 private:
  static QCoro::Task<> run(QPointer<StatusReader> self);
  QCoro::Task<> cycle();

  const models::ModelProfile& m_profile;
  link::DriveLink& m_drive;
  TerminalAssignmentState m_assignments;
  // The terminals of the last good I/O read: the alarm decision and the KV-300
  // assignments of the next cycle look at them.
  link::TerminalBits m_terminals;
  bool m_running = false;
  bool m_stopRequested = false;
};

}  // namespace tarvo::status
