/*
 * Builds the help dialogs. HelpWindow gives each dialog a vertical layout with a stretching
 * content area above a right-aligned exit button that closes the dialog. Each make function
 * creates one window, fills content() with drawings or a read-only text page, and returns it
 * unshown, parented to the given widget. addTextPage joins its parts into one text and sizes the
 * editor to show it whole, within a cap.
 */
#include "apps/station/help_windows.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "apps/station/help_drawings.h"
#include "apps/station/help_texts.h"
#include "apps/station/station_texts.h"
#include "ui/gradient_button.h"
#include "ui/language.h"
#include "ui/text.h"

namespace tarvo::station {
using ui::qtText;
using ui::shownText;
namespace {

// A label that shows its text as it is, never as markup.
QLabel* plainLabel(std::string_view text, QWidget* parent) {
  // Plain text format stops QLabel from guessing rich text from the contents.
  auto* label = new QLabel(shownText(text), parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QLabel* channelTitle(std::string_view text, QWidget* parent) {
  QLabel* label = plainLabel(text, parent);
  QFont bold = label->font();
  bold.setBold(true);
  // Bold and one point larger, so channel titles stand above the series labels.
  bold.setPointSizeF(bold.pointSizeF() + 1.0);
  label->setFont(bold);
  return label;
}

}  // namespace

HelpWindow::HelpWindow(std::string_view formName, std::string_view caption, QWidget* parent)
    : QDialog(parent) {
  setObjectName(qtText(formName));
  setWindowTitle(shownText(caption));
  auto* layout = new QVBoxLayout(this);
  m_content = new QVBoxLayout;
  // Stretch 1 gives the content all extra height, while the exit button keeps its own height.
  layout->addLayout(m_content, 1);
  auto* exit = new ui::GradientButton(shownText(kHelpExitButton), this);
  exit->setObjectName(QStringLiteral("exit"));
  exit->setMinimumWidth(100);
  layout->addWidget(exit, 0, Qt::AlignRight);
  connect(exit, &QAbstractButton::clicked, this, &HelpWindow::exitClick);
}

void HelpWindow::exitClick() {
  close();
}

void HelpWindow::addTextPage(std::span<const std::string_view> parts) {
  auto* page = new QPlainTextEdit(this);
  page->setObjectName(QStringLiteral("Memo1"));
  page->setReadOnly(true);
  QString text;
  // Parts are concatenated with no separator, so any line break between parts must be inside the
  // parts themselves.
  for (const std::string_view part : parts) {
    text += shownText(part);
  }
  page->setPlainText(text);
  // Large enough for the whole text at the window's font, so it reads without
  // scrolling; a screen of 1366x768 still takes the window.
  const QFontMetrics metrics(page->font());
  const QStringList lines = page->toPlainText().split(QLatin1Char('\n'));
  int widest = 0;
  for (const QString& line : lines) {
    widest = std::max(widest, metrics.horizontalAdvance(line));
  }
  const auto lineCount = static_cast<int>(lines.size());
  // Width is the widest line plus 48 px, capped at 900; height is one line more than the text plus
  // 24 px, capped at 520. For example, 30 lines at 17-px spacing ask for 31 × 17 + 24 = 551 px,
  // which is capped to 520.
  page->setMinimumSize(std::min(widest + 48, 900),
                       std::min((lineCount + 1) * metrics.lineSpacing() + 24, 520));
  content()->addWidget(page, 1);
}

HelpWindow* makeConnectWindow(QWidget* parent) {
  auto* window = new HelpWindow("TForm_connect", kConnectCaption, parent);
  using Channel = CableDrawing::Channel;
  using Series = CableDrawing::Series;
  // Each channel adds a title and a grid, with series labels in row 0 and drawings in row 1, one
  // column per series, for four cable drawings in all.
  for (const Channel channel : {Channel::Rs232, Channel::Rs485}) {
    window->content()->addWidget(
        channelTitle(channel == Channel::Rs232 ? kRs232Channel : kRs485Channel, window));
    auto* row = new QGridLayout;
    int column = 0;
    for (const Series series : {Series::Kv100Kv200, Series::Kv300}) {
      row->addWidget(plainLabel(series == Series::Kv300 ? kSeriesKv300 : kSeriesKv100Kv200, window),
                     0, column, Qt::AlignHCenter);
      row->addWidget(new CableDrawing(channel, series, window), 1, column);
      ++column;
    }
    window->content()->addLayout(row);
  }
  window->content()->addWidget(plainLabel(kCableLabels.rs485Note, window));
  return window;
}

HelpWindow* makePositionWiringWindow(QWidget* parent) {
  auto* window = new HelpWindow("TForm_posi", kPosiCaption, parent);
  window->content()->addWidget(new CommandWiringDrawing(window), 1);
  return window;
}

HelpWindow* makeCommTroubleWindow(QWidget* parent) {
  auto* window = new HelpWindow("TForm_comm", kCommCaption, parent);
  window->addTextPage(kCommTroubleText);
  return window;
}

HelpWindow* makeTipWindow(QWidget* parent) {
  auto* window = new HelpWindow("TForm_Tip", kTipCaption, parent);
  // A one-element span over the single view.
  window->addTextPage({&kTipText, 1});
  return window;
}

HelpWindow* makeFaqWindow(QWidget* parent) {
  auto* window = new HelpWindow("TForm_FAQ", kFaqCaption, parent);
  window->addTextPage({&kFaqText, 1});
  // Added without stretch, so the connector drawing sits below the text at its own size.
  window->content()->addWidget(new ConnectorDrawing(window));
  return window;
}

}  // namespace tarvo::station
