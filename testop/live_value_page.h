#pragma once

#include "testop/test_page.h"

namespace tarvo::testop {

class LiveValueReader;

// A test page that shows one value live while it is open: its reader starts once the
// page is on screen, and every command of the page stops it first (the two share the
// link) and starts it again afterwards.
class LiveValuePage : public TestPage {
  Q_OBJECT

 public:
  LiveValuePage(const models::ModelProfile& profile, link::DriveLink& drive, ui::Dialogs& dialogs,
                models::ParameterTarget value, QWidget* parent);

  [[nodiscard]] bool reading() const;
  // Values read since the page opened.
  [[nodiscard]] int valuesRead() const;
  void endBusWork() override { stopReader(); }

 protected:
  void readOnFirstShow() override;
  // Returns once the read in progress has finished; the page counts as busy meanwhile.
  void stopReader();
  void startReader();
  [[nodiscard]] LiveValueReader& reader() { return *m_reader; }

 private:
  LiveValueReader* m_reader = nullptr;
};

}  // namespace tarvo::testop
