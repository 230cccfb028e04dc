#pragma once

#include <string>
#include <string_view>

// The messages for a serial device that did not open for a reason the user can fix:
// this user may not use it (with the command that grants it), or another program holds
// it. Plain text, several lines, the same in every program.
namespace tarvo::link {

// The group named when the device's own group cannot be read: on Debian serial devices
// belong to it.
inline constexpr std::string_view kUsualSerialGroup = "dialout";

// This user may not read and write `device`, which belongs to `group`: names the device,
// the group and the command that adds `user` to it, and says that the group counts from
// the next login. `user` empty: the command names $USER, which the shell fills in.
// `group` empty: no group may read and write the device, so joining one would not help;
// the message says to ask for access instead. A name with characters the shell would
// take apart is put in single quotes in the command.
std::string permissionDeniedText(std::string_view device, std::string_view group,
                                 std::string_view user);

// Another program holds `device` open (or its lock).
std::string deviceInUseText(std::string_view device);

}  // namespace tarvo::link
