#pragma once

#include <QCoroTask>
#include <QLabel>
#include <QPointer>

#include <span>
#include <vector>

#include "models/monitor_profile.h"
#include "runtime/link/drive_link.h"

// The block reads of the tuning pages: each block is one request, and its values go
// into their displays as soon as it is answered. A block without a valid reply leaves
// its displays empty rather than showing values of another moment.
namespace tarvo::monitor {

struct ShownRegister {
  link::ParameterDescriptor descriptor;
  QPointer<QLabel> display;  // none: read with its block, not shown
};

QCoro::Task<> readBlocksInto(link::DriveLink& drive, std::vector<models::MonitorBlockRead> blocks,
                             std::vector<ShownRegister> registers);

// The system response display stepped by `delta`; the display's own text when it holds no
// whole number (the write's range check then refuses it).
QString steppedText(const QString& shown, int delta);

}  // namespace tarvo::monitor
