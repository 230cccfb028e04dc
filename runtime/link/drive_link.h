#pragma once

#include <QObject>

#include <cstdint>

#include "runtime/link/alarm_access.h"
#include "runtime/link/block_writes.h"
#include "runtime/link/drive_addressing.h"
#include "runtime/link/link_health.h"
#include "runtime/link/parameter_access.h"
#include "runtime/link/status_access.h"
#include "runtime/link/test_commands.h"

// The one drive interface through which windows, pages and readers talk to a drive,
// whatever protocol the model speaks. Its operations come in roles, each a small
// interface of its own, so that code needing one concern takes that role alone. Every
// operation is one bus step: it returns what it got or a typed error, and leaves nothing
// behind in shared state. Only one step runs at a time; whoever calls one owns the link
// for its duration (the status reader is stopped or is the caller). Model data
// (registers, alarm frames, the servo-on rule) comes from the model profile the
// implementation was built with.
namespace tarvo::link {

// Warnings of the character link that do not end the connection.
enum class LinkWarning : std::uint8_t {
  RefusalLimit,   // more than ten refusals or bad frames in a row
  WriteFailLimit  // more than ten refused writes in a row
};

// A drive as a QObject with every role: a protocol's implementation derives from it.
// It adds no operation of its own, only the link's two signals (and, being a QObject, a
// QPointer a coroutine can check after each step).
class DriveLink : public QObject,
                  public DriveAddressing,
                  public LinkHealth,
                  public ParameterAccess,
                  public BlockWrites,
                  public StatusAccess,
                  public AlarmAccess,
                  public TestCommands {
  Q_OBJECT

 public:
  using QObject::QObject;

 Q_SIGNALS:
  // More than six bad replies in a row. Queued: never emitted inside the port's handler.
  void errorLimitReached();
  // A warning for the user (character link). Queued like errorLimitReached.
  void linkWarning(tarvo::link::LinkWarning warning);
};

}  // namespace tarvo::link
