#pragma once

#include <QWidget>

class QProgressBar;

// The progress window of the long file steps (upload, download, report read): one bar
// from 0 to 100 and a caption naming the activity. Made once by the main window and
// only shown and hidden; it has no close button, so the user cannot end a step with it.
namespace tarvo::files {

class TForm_Process : public QWidget {
  Q_OBJECT

 public:
  explicit TForm_Process(QWidget* parent);

  // Shows the window with `caption` and the bar at `percent`.
  void start(const QString& caption, int percent = 0);
  void setPercent(int percent);
  // Advances the bar by `steps` percent (never beyond 100).
  void advance(int steps = 1);
  [[nodiscard]] int percent() const;
  void finish();  // hides the window

 private:
  QProgressBar* m_bar;
};

}  // namespace tarvo::files
