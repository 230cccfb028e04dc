/*
 * Builds the non-modal drive-type choice of the KV-200 family. A gradient backdrop fills the whole
 * dialog and holds a bold heading, the two drive buttons and Cancel. Each drive button goes
 * through startProgram, which asks the ProgramStarter held by reference to start the matching
 * loader. programStarted is emitted only when the start succeeds; when it fails, the dialog stays
 * open. Because the starter is held by reference, it must outlive the dialog.
 */
#include "apps/station/tform_drive.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "apps/station/drive_button.h"
#include "apps/station/program_starter.h"
#include "apps/station/station_texts.h"
#include "ui/gradient_button.h"
#include "ui/gradient_panel.h"
#include "ui/language.h"
#include "ui/text.h"

namespace tarvo::station {
using ui::shownText;

TForm_DRIVE::TForm_DRIVE(const ProgramStarter& starter, QWidget* parent)
    : QDialog(parent), m_starter(starter) {
  setObjectName(QStringLiteral("TForm_DRIVE"));
  setWindowTitle(shownText(kDriveCaption));

  auto* outer = new QVBoxLayout(this);
  // Zero margins let the backdrop reach the dialog's edges, so no plain dialog background shows
  // around the gradient.
  outer->setContentsMargins(0, 0, 0, 0);
  auto* backdrop = new ui::GradientPanel(this);
  outer->addWidget(backdrop);
  auto* layout = new QVBoxLayout(backdrop);
  layout->setContentsMargins(20, 16, 20, 20);
  layout->setSpacing(16);

  auto* heading = new QLabel(shownText(kDriveHeading), backdrop);
  heading->setObjectName(QStringLiteral("Heading"));
  // Plain text format keeps the translated heading from being read as rich-text markup.
  heading->setTextFormat(Qt::PlainText);
  heading->setAlignment(Qt::AlignCenter);
  QFont headingFont = heading->font();
  headingFont.setBold(true);
  // The size is raised relative to the inherited font, so the heading stays 2 points larger
  // whatever font the desktop uses.
  headingFont.setPointSizeF(headingFont.pointSizeF() + 2.0);
  heading->setFont(headingFont);
  layout->addWidget(heading);

  auto* choices = new QHBoxLayout;
  choices->setSpacing(24);
  auto* standard = new DriveButton(DriveFrame::Medium, shownText(kStandardType), backdrop);
  standard->setObjectName(QStringLiteral("SpeedButton1"));
  auto* positioning = new DriveButton(DriveFrame::Medium, shownText(kPositioningType), backdrop);
  positioning->setObjectName(QStringLiteral("SpeedButton2"));
  // With a stretch on both sides, the two buttons stay together in the centre as the dialog
  // widens.
  choices->addStretch();
  choices->addWidget(standard);
  choices->addWidget(positioning);
  choices->addStretch();
  layout->addLayout(choices);

  auto* cancel = new ui::GradientButton(shownText(kDriveCancelButton), backdrop);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  cancel->setMinimumWidth(100);
  layout->addWidget(cancel, 0, Qt::AlignRight);

  // Cancel takes the same reject path as Esc, so the dialog closes and nothing is started.
  connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
  connect(standard, &QAbstractButton::clicked, this, &TForm_DRIVE::SpeedButton1Click);
  connect(positioning, &QAbstractButton::clicked, this, &TForm_DRIVE::SpeedButton2Click);
}

void TForm_DRIVE::SpeedButton1Click() {
  startProgram(kProgramKv200);
}

void TForm_DRIVE::SpeedButton2Click() {
  startProgram(kProgramKv200S);
}

void TForm_DRIVE::startProgram(const Program& program) {
  // The signal depends only on the value start returns. When start returns false, nothing is
  // emitted, so the dialog and the launcher stay as they are.
  if (m_starter.start(this, program)) {
    Q_EMIT programStarted();
  }
}

}  // namespace tarvo::station
