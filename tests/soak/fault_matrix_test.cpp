// One cell of the fault matrix: a loader on a line with one simulator fault rule for a
// while, with the status polling, a page write every few seconds and reconnecting as a
// user would after the loader went off-line. Run by scripts/fault-matrix for every rule,
// loader and line (not part of the test suite: each cell takes 40 s).
//
// Environment: TARVO_FAULT_RULE (a simulator fault rule), TARVO_FAULT_LINE ("paced": the
// drive on a pseudo-terminal at 9600 baud; otherwise in process), TARVO_FAULT_SECONDS
// (default 40), TARVO_FAULT_TABLE (a file the cell's table row is appended to).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "link/number_text.h"
#include "params/parameter_page.h"
#include "ui/text.h"
#include "watched_loader.h"

namespace tarvo::loader::test {
namespace {

using models::Model;

std::string environment(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

struct Tally {
  int writesTaken = 0;    // shown as written, and the drive has the value
  int writesRefused = 0;  // not shown as written (a message, or the old value)
  int writesFalse = 0;    // shown as written, but the drive does not have the value
  int pagesUnread = 0;    // the page's first read got no reply in time
  int offLineEvents = 0;
};

class FaultMatrix : public WatchedLoaderTest {
 protected:
  // Opens page P2 as a user would, without failing when its read gets no reply.
  bool openPageTolerantly() {
    const models::ParameterGroup* group = models::findGroup(GetParam(), 2);
    click(ui::qtText(group->buttonName));
    page = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* candidate = qobject_cast<params::ParameterPage*>(widget);
          candidate != nullptr && candidate->isVisible()) {
        page = candidate;
      }
    }
    return page != nullptr && waitUntil([this] { return page->firstReadDone(); }, 15000);
  }

  // What the drive holds in the row's parameter.
  std::optional<double> heldValue(const models::ParameterRow& row) {
    if (models::usesCharacterLink(GetParam())) {
      const models::ParameterGroup* group = models::findGroup(GetParam(), 2);
      const auto text = drive->parameterText(group->letter, row.number());
      return text ? link::parseDecimal(*text) : std::nullopt;
    }
    return drive->registerValue(row.descriptor.registerAddress);
  }

  // Writes `value` into P2-02 and judges what the page then shows against the drive.
  void writeOnce(int value, Tally& tally) {
    if (!openPageTolerantly()) {
      ++tally.pagesUnread;
      if (page != nullptr) {
        closePage();
      }
      return;
    }
    const models::ParameterRow& modeTime = row(2, "P2-02");
    const QString typed = QString::number(value);
    type(modeTime.input.data(), typed);
    const int messagesBefore = static_cast<int>(dialogs.messages().size());
    press(modeTime.button.data());
    const bool shownAsWritten = pageText(modeTime.display()) == typed &&
                                static_cast<int>(dialogs.messages().size()) == messagesBefore;
    const auto held = heldValue(modeTime);
    if (!shownAsWritten) {
      ++tally.writesRefused;
    } else if (held && *held == value) {
      ++tally.writesTaken;
    } else {
      ++tally.writesFalse;
      ADD_FAILURE() << "P2-02 shown as " << value << ", the drive holds "
                    << (held ? std::to_string(*held) : "nothing");
    }
    closePage();
  }
};

TEST_P(FaultMatrix, RunsWithTheFault) {
  const std::string rule = environment("TARVO_FAULT_RULE", "bad-check:p=0.1");
  const bool paced = environment("TARVO_FAULT_LINE", "paced") == "paced";
  const int seconds = std::stoi(environment("TARVO_FAULT_SECONDS", "40"));
  if (paced) {
    usePacedPseudoTerminal();
  }
  startDrive();
  openWindow();
  connect(false);
  recordCycles();
  const IdleReference reference = idleReference();
  ASSERT_FALSE(reference.cycle.texts.empty()) << "no clean status before the fault";
  shown.clear();
  drive->addFault(fault(rule));

  Tally tally;
  QElapsedTimer run;
  run.start();
  int value = 200;
  qint64 nextWrite = 3000;
  while (run.elapsed() < seconds * 1000LL) {
    idle(500);
    if (!onLine()) {
      ++tally.offLineEvents;
      if (rule.starts_with("cable-pulled")) {
        break;  // the drive is gone for good: nothing to reconnect to
      }
      connect(false);
      continue;
    }
    if (run.elapsed() >= nextWrite) {
      writeOnce(value, tally);
      value = value == 290 ? 200 : value + 10;
      nextWrite = run.elapsed() + 6000;
    }
  }
  if (onLine()) {
    click("BtnOFF_LINE");
  }

  // A raised alarm changes what the drive shows: its cycles are not compared.
  const bool compared = !rule.starts_with("alarm");
  const std::vector<std::string> differences =
      compared ? differencesFromIdle(shown, reference) : std::vector<std::string>{};
  for (const std::string& difference : differences) {
    ADD_FAILURE() << difference;
  }
  std::map<QString, int> messages;
  for (const QString& message : dialogs.messages()) {
    ++messages[message];
  }
  QString messageList;
  for (const auto& [message, count] : messages) {
    // One table row per cell: a message's line breaks become " / ".
    QString oneLine = message;
    oneLine.replace(QLatin1Char('\n'), QStringLiteral(" / "));
    messageList += QStringLiteral("%1× \"%2\" ").arg(count).arg(oneLine);
  }
  const QString tableRow =
      QStringLiteral("| %1 | %2 | %3 | %4 | %5/%6/%7 | %8 | %9 | %10 | %11 |\n")
          .arg(QString::fromStdString(rule), QString::fromStdString(modelTestName(GetParam())),
               paced ? QStringLiteral("pty 9600") : QStringLiteral("in process"))
          .arg(shown.size())
          .arg(tally.writesTaken)
          .arg(tally.writesRefused)
          .arg(tally.writesFalse)
          .arg(tally.pagesUnread)
          .arg(tally.offLineEvents)
          .arg(compared ? QString::number(differences.size()) : QStringLiteral("—"))
          .arg(messageList.trimmed().isEmpty() ? QStringLiteral("—") : messageList.trimmed());
  QFile table(QString::fromStdString(environment("TARVO_FAULT_TABLE", "/dev/stdout")));
  if (table.open(QIODevice::Append | QIODevice::Text)) {
    table.write(tableRow.toUtf8());
  }
}

INSTANTIATE_TEST_SUITE_P(Loaders, FaultMatrix,
                         ::testing::Values(Model::Kv300, Model::Kv200S, Model::Kv200, Model::Kv100),
                         [](const ::testing::TestParamInfo<Model>& model) {
                           return modelTestName(model.param);
                         });

}  // namespace
}  // namespace tarvo::loader::test
