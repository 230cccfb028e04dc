#pragma once

#include <QDialog>

namespace tarvo::station {

class ProgramStarter;
struct Program;

// The drive-type choice of the KV-200 family: the standard type starts TV-200, the
// positioning type TV-200S. Closing it without a choice (Cancel, Esc or the title bar)
// leaves the launcher as it was. It is not modal: the launcher stays usable beside it.
class TForm_DRIVE : public QDialog {
  Q_OBJECT

 public:
  TForm_DRIVE(const ProgramStarter& starter, QWidget* parent = nullptr);

  // "표준형": the standard type, TV-200.
  void SpeedButton1Click();
  // "위치 결정형": the positioning type, TV-200S.
  void SpeedButton2Click();

 Q_SIGNALS:
  // A loader was started; the launcher's work is done.
  void programStarted();

 private:
  void startProgram(const Program& program);

  const ProgramStarter& m_starter;
};

}  // namespace tarvo::station
