#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>

#include <string>
#include <vector>

#include "asciilink/ascii_frames.h"
#include "loader_fixture.h"
#include "pages/link_page.h"
#include "sim/fault_plan.h"
#include "ui/text.h"

// A loader's window connected to its simulated drive, with one test page open: the
// frames a page's commands put on the wire, and the page's controls by name.
namespace tarvo::loader::test {

using Frame = std::vector<std::uint8_t>;

class TestPageTest : public LoaderWindowTest {
 protected:
  // The frame of `command` exactly as it goes on the wire to this drive.
  Frame frameOf(const models::TestCommand& command) const {
    if (command.isCharacterCommand()) {
      const auto frame = command.characterFrame();
      return {frame.begin(), frame.end()};
    }
    const auto frame = command.valueFrame(drive->station());
    return {frame.begin(), frame.end()};
  }

  // What the loader sent, without the acknowledge frames of the character link.
  std::vector<Frame> sent() const {
    std::vector<Frame> requests = drive->requests();
    const Frame acknowledge(asciilink::kAcknowledgeFrame.begin(),
                            asciilink::kAcknowledgeFrame.end());
    std::erase(requests, acknowledge);
    return requests;
  }

  // Connects, opens the page of type `Page` with `open` (a click on its button or menu
  // item) and waits for its first reads; the drive's request log is then empty.
  template <typename Page>
  Page* openTestPage(const std::function<void()>& open) {
    openWindow();
    connectAsUser();
    if (!waitForCycles(1)) {
      ADD_FAILURE() << "no status cycle after connecting";
      return nullptr;
    }
    open();
    Page* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* candidate = qobject_cast<Page*>(widget);
          candidate != nullptr && candidate->isVisible()) {
        found = candidate;
      }
    }
    if (found == nullptr) {
      ADD_FAILURE() << "the page did not open";
      return nullptr;
    }
    testPage = found;
    if (!waitUntil([found] { return found->firstReadDone(); })) {
      ADD_FAILURE() << "the page's first read did not finish";
    }
    drive->clearRequestLog();
    return found;
  }
  // The main-window button of `role`.
  void clickMainButton(models::MainButtonRole role) {
    const models::MainButton* button = models::findButton(profile.link.mainWindow, role);
    ASSERT_NE(button, nullptr);
    click(ui::qtText(button->objectName));
  }

  // The main window's menu action for `command`; null when the model's menus have none.
  QAction* menuAction(models::MenuCommand command) const {
    for (const models::MainMenu& menu : profile.link.mainWindow.menus) {
      for (const models::MainMenuItem& item : menu.items) {
        if (item.command == command) {
          return window->findChild<QAction*>(ui::qtText(item.objectName));
        }
      }
    }
    return nullptr;
  }

  template <typename T>
  T* control(const char* name) const {
    return testPage->findChild<T*>(QString::fromLatin1(name));
  }
  void pressButton(const char* name) {
    auto* button = control<QAbstractButton>(name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isEnabled()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }

  void addFault(const std::string& text) {
    const auto parsed = sim::parseFaultRule(text);
    ASSERT_TRUE(parsed.rule.has_value()) << text;
    drive->addFault(*parsed.rule);
  }

  // Closes the page with its close button and waits until the main window reads the
  // status again.
  void closeWithButton(const char* name) {
    pressButton(name);
    ASSERT_TRUE(waitUntil([this] { return testPage.isNull(); }));
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(window->session().statusRunning());
  }

  QPointer<pages::LinkPage> testPage;
};

}  // namespace tarvo::loader::test
