#pragma once

#include <QDialog>
#include <QWidget>

#include <string_view>

#include "models/link_profile.h"

class QPaintEvent;

// The help menu's windows: the wiring view (how the PC is cabled to the drive on each
// serial channel) and the about box.
namespace tarvo::loader {

// One wiring drawing: connectors as boxes with pin names, wires between them.
class WiringDrawing : public QWidget {
  Q_OBJECT

 public:
  enum class Channel { Rs232, Rs485 };
  explicit WiringDrawing(Channel channel, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Channel m_channel;
};

// The wiring view: two drawings under their banners and a close button. It frees itself
// when closed and leaves the status display running.
class TForm_Connection : public QWidget {
  Q_OBJECT

 public:
  TForm_Connection(const models::WiringView& view, QWidget* parent = nullptr);
};

// The about box: the program's name and version.
class TForm_About : public QDialog {
  Q_OBJECT

 public:
  TForm_About(const models::AboutBox& about, std::string_view programCaption,
              QWidget* parent = nullptr);
};

}  // namespace tarvo::loader
