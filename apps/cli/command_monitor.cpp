// tarvo monitor: the graph monitor's back-to-back sampling, written as its CSV.
#include <QEventLoop>
#include <QString>
#include <QTimer>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "apps/cli/commands.h"
#include "apps/cli/drive_session.h"
#include "apps/cli/interrupt.h"
#include "apps/cli/json_text.h"
#include "apps/cli/report_texts.h"
#include "files/text_file.h"
#include "monitor/monitor_sampler.h"
#include "monitor/sample_store.h"
#include "ui/language.h"

namespace tarvo::cli {

// Resolves the target and either lists its signals or samples the chosen signals until a limit, an
// interrupt, the sampler's end or a lost link. It then writes the samples taken as CSV.
int runMonitor(const CliOptions& options, Console& console) {
  SessionFailure failure;
  const std::optional<Target> target = resolveTarget(options, failure);
  if (!target) {
    return console.fail(failure.code, failure.message);
  }
  const models::GraphMonitorProfile& graph = models::modelProfile(target->model).monitor.graph;
  // --list needs no drive session. Only signals whose format is not Off are named.
  if (options.list) {
    std::vector<std::string> names;
    for (const models::MonitorSignal& signal : graph.signalItems) {
      if (signal.format != models::SignalFormat::Off) {
        names.push_back(ui::shownString(signal.text));
      }
    }
    if (console.json()) {
      std::vector<std::string> items;
      for (const std::string& name : names) {
        items.push_back(jsonString(name));
      }
      console.result(JsonObject().addRaw("signals", jsonArray(items)).text());
    } else {
      for (const std::string& name : names) {
        console.result(name);
      }
    }
    return exitStatus(ExitCode::Success);
  }
  // Signal names are checked before the session opens, so a bad name fails as BadInput without
  // touching the drive.
  const SignalChoice choice = chooseSignals(graph, options.signalList);
  if (!choice.error.empty()) {
    return console.fail(ExitCode::BadInput, choice.error);
  }
  const std::unique_ptr<DriveSession> session = DriveSession::open(options, failure);
  if (!session) {
    return console.fail(failure.code, failure.message);
  }

  monitor::SampleStore store;
  const std::vector<const models::MonitorSignal*> signals = choice.signals;
  // The sampler maps each series index to its signal through the lambda. An index past the chosen
  // count gets nullptr. The lambda refers to signals, which lives until the function returns.
  monitor::MonitorSampler sampler(graph, session->drive(), store, signals.size(),
                                  [&signals](std::size_t series) -> const models::MonitorSignal* {
                                    return series < signals.size() ? signals[series] : nullptr;
                                  });
  QEventLoop wait;
  bool linkLost = false;
  // A wanted of 0 sets no count limit: the loop then ends only on the timer, the sampler
  // finishing, a lost link or an interrupt.
  const auto wanted = options.samples ? static_cast<std::size_t>(*options.samples) : 0U;
  QObject::connect(&sampler, &monitor::MonitorSampler::sampleTaken, &wait, [&] {
    // Quits once the longest series holds the requested count, e.g. at 100 samples for --samples
    // 100.
    if (wanted != 0 && store.longestSeries() >= wanted) {
      wait.quit();
    }
  });
  QObject::connect(&sampler, &testop::ReadLoop::linkLost, &wait, [&] {
    linkLost = true;
    wait.quit();
  });
  QObject::connect(&sampler, &testop::ReadLoop::finished, &wait, &QEventLoop::quit);
  // Ctrl-C or SIGTERM ends the sampling as --samples or --seconds would: the samples taken
  // are saved.
  InterruptNotifier interrupt;
  QObject::connect(&interrupt, &InterruptNotifier::requested, &wait, &QEventLoop::quit);
  QTimer timeLimit;
  timeLimit.setSingleShot(true);
  QObject::connect(&timeLimit, &QTimer::timeout, &wait, &QEventLoop::quit);
  if (options.seconds) {
    // Seconds become milliseconds, e.g. 2.5 becomes 2500 ms. Without --seconds the timer never
    // starts.
    timeLimit.start(std::chrono::milliseconds(static_cast<long long>(*options.seconds * 1000.0)));
  }
  sampler.start();
  // Blocks until one of the connected quit paths fires. The sampler is stopped only after that.
  wait.exec();
  sampler.stop();

  // The sampler may finish one read more after the count was reached: that row is left out.
  const std::size_t rows =
      wanted != 0 ? std::min(wanted, store.longestSeries()) : store.longestSeries();
  // Only the first signals.size() names are filled; the rest of the array stays empty.
  std::array<std::string, monitor::SampleStore::kSeriesCount> names;
  for (std::size_t i = 0; i < signals.size(); ++i) {
    names[i] = ui::shownString(signals[i]->text);
  }
  QString error;
  // The CSV is written before the link-lost check, so samples gathered before a lost link are
  // still saved. A write error is reported as BadInput.
  if (!files::saveFileAtomically(QString::fromStdString(options.csvPath),
                                 monitor::samplesCsv(store, names, signals.size(), rows), &error)) {
    return console.fail(ExitCode::BadInput,
                        "cannot write " + options.csvPath + ": " + error.toStdString());
  }
  if (linkLost) {
    // A lost link still exits as DriveFailure, but its message tells how many samples were written
    // and where.
    return console.fail(ExitCode::DriveFailure,
                        (graph.linkLostMessage.empty() ? std::string("the link was lost")
                                                       : ui::shownString(graph.linkLostMessage)) +
                            " (" + session->where() + "); " + std::to_string(rows) +
                            " samples written to " + options.csvPath);
  }
  if (console.json()) {
    console.result(
        JsonObject().add("samples", static_cast<int>(rows)).add("csv", options.csvPath).text());
  } else {
    console.result(std::to_string(rows) + " samples written to " + options.csvPath);
  }
  return exitStatus(ExitCode::Success);
}

}  // namespace tarvo::cli
