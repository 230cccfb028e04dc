#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <optional>

// The many-drive commands (backup, verify --manifest) run their lines in parallel: one
// worker per line (port), and on each line one drive after another.
//
// A worker runs this program again as a child process per drive (`tarvo upload`,
// `tarvo verify`, `tarvo scan`) rather than a thread per line. The bus belongs to the
// thread that made it and every bus step is completed by a nested event loop
// (link::runAndWait); a worker thread would need its own event loop, its own port, drive
// link and session, and every piece of shared state the commands touch (the interrupt
// note, the language, the remembered network ports) would have to be made safe for
// threads. A child process gets all of that by construction, runs exactly the code path
// of the single-drive command (its checks, its whole-or-nothing save, its messages), and a
// line that hangs or fails cannot disturb the others. The parent only starts children
// from its own event loop and reads their output; the price is a program start and a
// port open per drive, a few milliseconds against the seconds a parameter set takes.
namespace tarvo::cli {

// What one child run left: its exit code (none when it did not start or was killed),
// its standard output, and its last message on standard error ("tarvo: " removed).
struct ChildResult {
  std::optional<int> exitCode;
  std::string output;
  std::string lastMessage;
  // The JSON {"error": ...} of a failed command, else the last message, else how it ended.
  [[nodiscard]] std::string failureText() const;
};

struct ChildJob {
  std::string label;  // "station 2 KV-300": what the progress names
  QStringList arguments;
  // Called when the child has ended; may add more jobs to the same worker.
  std::function<void(const ChildResult&)> done;
};

class LineWorker : public QObject {
  Q_OBJECT

 public:
  explicit LineWorker(std::string name, QObject* parent = nullptr);
  ~LineWorker() override;
  LineWorker(const LineWorker&) = delete;
  LineWorker& operator=(const LineWorker&) = delete;

  void add(ChildJob job);
  // Starts the first job; `finished` comes when the queue is empty.
  void start();
  // Ends the running child (SIGTERM: it stops after its transaction in progress) and
  // drops the jobs not started; their `done` is not called.
  void stop();
  [[nodiscard]] bool running() const { return m_process != nullptr; }

  [[nodiscard]] const std::string& name() const { return m_name; }
  // "line1: station 2 KV-300 45%", "line1: done".
  [[nodiscard]] std::string state() const;

 Q_SIGNALS:
  void finished();
  void progressed();

 private:
  void next();
  void readErrors();
  void ended(int exitCode, QProcess::ExitStatus status);

  std::string m_name;
  std::deque<ChildJob> m_queue;
  std::unique_ptr<QProcess> m_process;
  ChildJob m_current;
  std::string m_pendingErrors;  // an error line not yet ended
  std::string m_lastMessage;
  int m_percent = -1;
  bool m_stopped = false;
};

// Progress of the lines on standard error: on a terminal one status line redrawn in place
// ("line1: station 2 KV-300 45% | line2: done") with each finished drive written above it;
// otherwise only the finished drives, one plain line each.
class FleetDisplay {
 public:
  FleetDisplay();
  // A finished drive ("line1: station 2 KV-300: saved").
  void done(const std::string& text);
  void show(const std::vector<LineWorker*>& workers);
  // Ends the status line, before the command's own output.
  void finish();

 private:
  void clearLine();

  bool m_terminal = false;
  bool m_lineShown = false;
};

// Runs every worker until all are done, the display kept up to date. SIGINT or SIGTERM
// stops them all (the running children end after their transaction in progress); returns
// false then.
bool runWorkers(const std::vector<LineWorker*>& workers, FleetDisplay& display);

}  // namespace tarvo::cli
