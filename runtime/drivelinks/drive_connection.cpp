#include "runtime/drivelinks/drive_connection.h"

#include <QPointer>

#include "link/station_address.h"
#include "runtime/link/pause.h"

namespace tarvo::link {
namespace {

// The query goes out every time, each with its wait, and the drive is taken only when
// every answer names the same real station: a lone byte is easily a corrupted one, and 0
// would broadcast every later write.
QCoro::Task<std::optional<std::uint8_t>> askTheOneDrive(DriveLink& drive) {
  QPointer<DriveLink> guard(&drive);
  std::optional<std::uint8_t> agreed;
  bool consistent = true;
  for (int attempt = 0; attempt < models::kStationQueryAttempts; ++attempt) {
    const auto answer = co_await drive.queryStation();
    if (!guard) {
      co_return std::nullopt;
    }
    const std::optional<std::uint8_t> station = answer ? stationFromNumber(*answer) : std::nullopt;
    if (!station || (agreed && *agreed != *station)) {
      consistent = false;
    }
    agreed = station;
  }
  co_return consistent ? agreed : std::nullopt;
}

}  // namespace

QCoro::Task<Connection> connectDrive(DriveLink& drive, const models::LinkProfile& link,
                                     std::optional<std::uint8_t> station,
                                     std::chrono::milliseconds settle) {
  QPointer<DriveLink> guard(&drive);
  Connection connection;
  drive.clearLink();
  if (link.station.selection == models::StationSelection::LinkCheckOnly) {
    const BusAck answer = co_await drive.checkLink();
    if (!guard) {
      co_return connection;
    }
    if (!answer) {
      connection.error = answer.error();
      connection.result = answer.error().kind == BusErrorKind::PortClosed ? ConnectResult::NotSent
                                                                          : ConnectResult::NoAnswer;
      co_return connection;
    }
    drive.clearLink();
    connection.addressed = true;
    connection.result = ConnectResult::Connected;
    co_return connection;
  }
  if (!station) {
    station = co_await askTheOneDrive(drive);
    if (!guard || !station) {
      co_return connection;
    }
  }
  drive.setStation(*station);
  connection.addressed = true;
  drive.clearLink();
  if (settle.count() > 0) {
    co_await pauseAtLeast(settle);
    if (!guard) {
      co_return connection;
    }
  }
  // A drive of another model answers the same requests with other parameters' values.
  const BusAck model = co_await drive.confirmModel();
  if (!guard) {
    co_return connection;
  }
  if (model) {
    connection.result = ConnectResult::Connected;
  } else {
    connection.error = model.error();
    connection.result = model.error().kind == BusErrorKind::DriveException
                            ? ConnectResult::OtherModel
                            : ConnectResult::NoAnswer;
  }
  co_return connection;
}

}  // namespace tarvo::link
