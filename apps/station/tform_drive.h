#pragma once

#include <QWidget>

#include <string_view>

namespace tarvo::station {

class ProgramStarter;

// The drive-type choice of the KV-200 family: the standard type starts TV-200, the
// positioning type TV-200S. Closing it without a choice leaves the launcher as it was.
class TForm_DRIVE : public QWidget {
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
  void startProgram(std::string_view program);

  const ProgramStarter& m_starter;
};

}  // namespace tarvo::station
