/*
 * Runs fleet jobs as child processes of this same executable. Each worker runs its own jobs one
 * after another, and all workers run at once. A LineWorker holds a queue of ChildJobs and starts
 * each one with QProcess only after the previous one has ended. It reads the child's standard
 * error for progress percentages and the last message, then hands a ChildResult to the job's
 * callback. FleetDisplay redraws one status line from every worker's state when standard error is
 * a terminal. runWorkers drives all workers in a local event loop until each has finished or an
 * interrupt stops them.
 */
#include "apps/cli/fleet_workers.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "apps/cli/interrupt.h"
#include "apps/cli/json_reader.h"

namespace tarvo::cli {
namespace {

constexpr std::string_view kMessagePrefix = "tarvo: ";

// "upload: 45%" (a child's plain progress line, its standard error being a pipe): 45.
std::optional<int> progressPercent(std::string_view line) {
  const std::size_t colon = line.find(": ");
  if (colon == std::string_view::npos || !line.ends_with('%')) {
    return std::nullopt;
  }
  // For "upload: 45%" the colon is at 6, so the digits start at 8 and run 11-6-3 = 2 bytes: "45".
  // At most three digits keeps stoi in range.
  const std::string_view digits = line.substr(colon + 2, line.size() - colon - 3);
  if (digits.empty() || digits.size() > 3 ||
      digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  return std::stoi(std::string(digits));
}

}  // namespace

std::string ChildResult::failureText() const {
  // A command run with --json says why it failed in {"error": ...} on its output.
  const JsonRead json = readJson(output);
  if (json.value) {
    if (const JsonValue* error = json.value->member("error");
        error != nullptr && error->kind == JsonValue::Kind::String) {
      return error->text;
    }
  }
  if (!lastMessage.empty()) {
    return lastMessage;
  }
  // exitCode is none when the child crashed or never started.
  return exitCode ? "tarvo ended with " + std::to_string(*exitCode) : "tarvo did not end normally";
}

LineWorker::LineWorker(std::string name, QObject* parent)
    : QObject(parent), m_name(std::move(name)) {}

LineWorker::~LineWorker() {
  stop();
}

void LineWorker::add(ChildJob job) {
  m_queue.push_back(std::move(job));
}

void LineWorker::start() {
  next();
}

void LineWorker::stop() {
  // m_stopped makes next() finish instead of starting anything still queued.
  m_stopped = true;
  m_queue.clear();
  if (m_process) {
    // Disconnected first, so the terminated child does not reach ended() and start the next job.
    m_process->disconnect(this);
    m_process->terminate();
    // The child stops after the request in progress; a reply wait is at most a minute.
    if (!m_process->waitForFinished(70000)) {
      m_process->kill();
      m_process->waitForFinished(-1);
    }
    m_process.reset();
  }
}

std::string LineWorker::state() const {
  if (!m_process) {
    return m_name + ": done";
  }
  // Reads "<name>: <label> 45%". An m_percent of -1 means no percentage yet, and it is left out.
  return m_name + ": " + m_current.label +
         (m_percent >= 0 ? " " + std::to_string(m_percent) + "%" : std::string());
}

void LineWorker::next() {
  if (m_stopped || m_queue.empty()) {
    m_process.reset();
    // Emitted synchronously, so a worker with an empty queue finishes inside start().
    Q_EMIT finished();
    return;
  }
  m_current = std::move(m_queue.front());
  m_queue.pop_front();
  // Per-job state is reset, so a percentage or message from the previous child does not carry
  // over.
  m_percent = -1;
  m_pendingErrors.clear();
  m_lastMessage.clear();
  m_process = std::make_unique<QProcess>();
  // Standard input is the null device, so a child never waits on the terminal.
  m_process->setStandardInputFile(QProcess::nullDevice());
  connect(m_process.get(), &QProcess::readyReadStandardError, this, &LineWorker::readErrors);
  connect(m_process.get(), &QProcess::finished, this, &LineWorker::ended);
  connect(m_process.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) {
      // A failed start emits no `finished`, so ended is called here with a crash status, which
      // leaves the result without an exit code.
      ended(-1, QProcess::CrashExit);
    }
  });
  m_process->start(QCoreApplication::applicationFilePath(), m_current.arguments);
  Q_EMIT progressed();
}

void LineWorker::readErrors() {
  m_pendingErrors += m_process->readAllStandardError().toStdString();
  std::size_t end = 0;
  // Only complete lines are handled. A partial tail stays in m_pendingErrors until its newline
  // arrives.
  while ((end = m_pendingErrors.find('\n')) != std::string::npos) {
    std::string line = m_pendingErrors.substr(0, end);
    m_pendingErrors.erase(0, end + 1);
    if (const auto percent = progressPercent(line)) {
      m_percent = *percent;
      Q_EMIT progressed();
    } else if (!line.empty()) {
      // The "tarvo: " prefix is dropped, so failureText gives the bare reason.
      m_lastMessage = line.starts_with(kMessagePrefix) ? line.substr(kMessagePrefix.size()) : line;
    }
  }
}

void LineWorker::ended(int exitCode, QProcess::ExitStatus status) {
  // Called once per child: by `finished`, or by a failed start (which has no `finished`).
  QProcess* process = m_process.get();
  if (process == nullptr) {
    return;
  }
  process->disconnect(this);
  // Drains standard error once more, so lines written just before the exit are counted.
  readErrors();
  ChildResult result;
  if (status == QProcess::NormalExit && exitCode >= 0) {
    result.exitCode = exitCode;
  }
  result.output = process->readAllStandardOutput().toStdString();
  result.lastMessage = m_lastMessage;
  // The process object may not be deleted inside its own signal: it goes on the next turn.
  m_process.release()->deleteLater();
  // The job is moved out before its callback runs, because next() overwrites m_current.
  ChildJob job = std::move(m_current);
  if (job.done) {
    job.done(result);
  }
  next();
}

FleetDisplay::FleetDisplay() : m_terminal(isatty(STDERR_FILENO) == 1) {}

void FleetDisplay::clearLine() {
  if (m_lineShown) {
    // A carriage return and the ANSI erase-to-end-of-line sequence wipe the status line before
    // other text is written.
    std::cerr << "\r\033[K";
    m_lineShown = false;
  }
}

void FleetDisplay::done(const std::string& text) {
  clearLine();
  std::cerr << kMessagePrefix << text << '\n' << std::flush;
}

void FleetDisplay::show(const std::vector<LineWorker*>& workers) {
  // When standard error is not a terminal (redirected to a file, say), no status line is drawn;
  // only done() messages appear.
  if (!m_terminal) {
    return;
  }
  std::string line;
  for (const LineWorker* worker : workers) {
    line += (line.empty() ? "" : " | ") + worker->state();
  }
  clearLine();
  std::cerr << line << std::flush;
  m_lineShown = true;
}

void FleetDisplay::finish() {
  clearLine();
  std::cerr << std::flush;
}

bool runWorkers(const std::vector<LineWorker*>& workers, FleetDisplay& display) {
  QEventLoop loop;
  std::size_t running = workers.size();
  bool stopped = false;
  for (LineWorker* worker : workers) {
    // Connected before any start(), because a worker with an empty queue emits finished inside
    // start().
    QObject::connect(worker, &LineWorker::progressed, &loop,
                     [&display, &workers] { display.show(workers); });
    QObject::connect(worker, &LineWorker::finished, &loop, [&running, &loop] {
      if (--running == 0) {
        loop.quit();
      }
    });
  }
  InterruptNotifier interrupt;
  QObject::connect(&interrupt, &InterruptNotifier::requested, &loop, [&] {
    stopped = true;
    for (LineWorker* worker : workers) {
      worker->stop();
    }
    loop.quit();
  });
  for (LineWorker* worker : workers) {
    worker->start();
  }
  // If every worker finished during start, quit came before exec and would have no effect, so the
  // loop is not entered.
  if (running > 0 && !stopped) {
    loop.exec();
  }
  display.finish();
  // False after an interrupt, whether the notifier fired here or the interrupt was recorded by
  // other means.
  return !stopped && !interruptRequested();
}

}  // namespace tarvo::cli
