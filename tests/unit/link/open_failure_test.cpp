// Why a serial port did not open, and the message that tells the user how to fix it.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "link/open_failure_kind.h"
#include "link/open_failure_text.h"

namespace tarvo::link {
namespace {

TEST(OpenFailureKind, OnlyAPermissionErrorTheAccessCheckConfirmsIsPermissionDenied) {
  struct Case {
    int accessResult;
    int errorNumber;
    bool portReportedPermission;
    OpenFailureKind expected;
  };
  const Case cases[] = {
      {-1, EACCES, true, OpenFailureKind::PermissionDenied},
      {-1, EPERM, true, OpenFailureKind::PermissionDenied},
      // This user may use the device: it is busy, or another program holds its lock.
      {0, 0, true, OpenFailureKind::InUse},
      // The check itself failed (the device went away meanwhile): nothing to tell.
      {-1, ENOENT, true, OpenFailureKind::Other},
      {-1, EIO, true, OpenFailureKind::Other},
      // No permission error from the port: whatever the check says, it is something else.
      {-1, EACCES, false, OpenFailureKind::Other},
      {0, 0, false, OpenFailureKind::Other},
  };
  for (const Case& c : cases) {
    const DeviceAccess access = deviceAccessFrom(c.accessResult, c.errorNumber);
    EXPECT_EQ(classifyOpenFailure(c.portReportedPermission, access), c.expected)
        << "access " << c.accessResult << " errno " << c.errorNumber << " permission "
        << c.portReportedPermission;
  }
}

TEST(OpenFailureText, PermissionDeniedNamesTheDeviceTheGroupAndTheCommand) {
  EXPECT_EQ(permissionDeniedText("/dev/ttyUSB0", "dialout", "alice"),
            "Permission denied: you may not open /dev/ttyUSB0.\n"
            "The device belongs to the group \"dialout\". Add yourself to that group with\n"
            "  sudo usermod -aG dialout alice\n"
            "then log out and log in again: the new group counts only from the next login.");

  struct Case {
    const char* device;
    const char* group;
    const char* user;
    const char* command;  // the line the user copies
  };
  const Case cases[] = {
      {"/dev/ttyACM0", "uucp", "bob", "  sudo usermod -aG uucp bob\n"},
      {"/dev/serial/by-id/usb-FTDI_1234-if00-port0", "plugdev", "field.eng-2",
       "  sudo usermod -aG plugdev field.eng-2\n"},
      // An unknown login name is left to the shell.
      {"/dev/ttyS0", "dialout", "", "  sudo usermod -aG dialout $USER\n"},
      // Names the shell would split or expand are quoted.
      {"/dev/ttyUSB1", "serial users", "o'neil",
       "  sudo usermod -aG 'serial users' 'o'\\''neil'\n"},
      {"/dev/ttyUSB2", "dialout", "DOMAIN\\jo", "  sudo usermod -aG dialout 'DOMAIN\\jo'\n"},
  };
  for (const Case& c : cases) {
    const std::string text = permissionDeniedText(c.device, c.group, c.user);
    EXPECT_EQ(text.rfind(std::string("Permission denied: you may not open ") + c.device + ".\n", 0),
              0U)
        << text;
    EXPECT_NE(text.find(std::string("the group \"") + c.group + "\""), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("\n") + c.command), std::string::npos) << text;
    EXPECT_NE(text.find("log out and log in again"), std::string::npos) << text;
  }
}

TEST(OpenFailureText, WithoutAGroupThatMayUseTheDeviceNoCommandIsOffered) {
  const std::string text = permissionDeniedText("/dev/ttyUSB0", "", "alice");
  EXPECT_EQ(text,
            "Permission denied: you may not open /dev/ttyUSB0.\n"
            "No group may read and write it: ask the administrator of this computer to give you "
            "access to /dev/ttyUSB0.");
}

TEST(OpenFailureText, InUseNamesTheDevice) {
  EXPECT_EQ(deviceInUseText("/dev/ttyUSB0"),
            "/dev/ttyUSB0 is in use by another program.\n"
            "Close the program that holds it (another loader, BUS-TOOL, a terminal program) and "
            "try again.");
}

}  // namespace
}  // namespace tarvo::link
