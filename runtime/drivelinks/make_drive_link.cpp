/*
 * Builds the drive interface for a model's protocol, with the character link for models that use
 * it and the register link for every other model. remakeDriveLink swaps that interface in place
 * while keeping the station and the user's reply wait. networkPortRefusal checks whether an
 * address can carry the character link at all.
 */
#include "runtime/drivelinks/make_drive_link.h"

#include "link/port_address.h"
#include "runtime/asciilink/ascii_drive_link.h"
#include "runtime/link/rtu_drive_link.h"

namespace tarvo::link {

std::unique_ptr<DriveLink> makeDriveLink(const models::ModelProfile& profile, SerialPort& port,
                                         QObject* parent) {
  if (models::usesCharacterLink(profile.model)) {
    return std::make_unique<asciilink::AsciiDriveLink>(profile, port, parent);
  }
  return std::make_unique<RtuDriveLink>(profile, port, parent);
}

void remakeDriveLink(std::unique_ptr<DriveLink>& drive, const models::ModelProfile& profile,
                     SerialPort& port, std::optional<std::chrono::milliseconds> chosenWait) {
  // The station is read before reset destroys the old link; with no old link the new one starts at
  // station 1.
  const std::uint8_t station = drive ? drive->station() : 1;
  drive.reset();
  // No Qt parent is given here, so the unique_ptr alone owns the new link.
  drive = makeDriveLink(profile, port);
  drive->setStation(station);
  if (chosenWait) {
    drive->setResponseWait(*chosenWait);
  }
}

std::optional<std::string> networkPortRefusal(models::Model model, std::string_view device) {
  if (!models::usesCharacterLink(model) || parsePortAddress(device).kind != PortKind::ModbusTcp) {
    return std::nullopt;
  }
  return std::string(models::modelName(model)) +
         " speaks the character link, which a Modbus TCP gateway does not carry: reach it "
         "through tcp:// or rfc2217:// instead";
}

}  // namespace tarvo::link
