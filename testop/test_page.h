#pragma once

#include "models/test_operation_profile.h"
#include "pages/link_page.h"

// A test operation window: a page that owns the link (pages::LinkPage) and sends one
// test command at a time, saying when one is not acknowledged.
namespace tarvo::testop {

class TestPage : public pages::LinkPage {
  Q_OBJECT

 public:
  TestPage(const models::ModelProfile& profile, link::DriveLink& drive, ui::Dialogs& dialogs,
           QWidget* parent);

 protected:
  // Sends `command` and waits for its acknowledgement. What is left of an unanswered
  // exchange is dropped so that it cannot spoil the next command. False also when the
  // window went away meanwhile.
  bool send(const models::TestCommand& command);
  // The same, telling the user once when the command was not acknowledged.
  bool sendOrSay(const models::TestCommand& command);
};

}  // namespace tarvo::testop
