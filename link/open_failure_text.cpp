/*
 * Builds the messages for a port that would not open: permission denied, with a usermod command
 * whose names are shell-quoted, or device in use.
 */
#include "link/open_failure_text.h"

#include <algorithm>

namespace tarvo::link {
namespace {

bool plainShellCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-';
}

// `word` as one shell word: as it is when it holds only letters, digits and ._-, else in
// single quotes.
std::string shellWord(std::string_view word) {
  // An empty word is not plain, so it is quoted and becomes '', which keeps an argument in its
  // place in the command.
  if (!word.empty() && std::all_of(word.begin(), word.end(), plainShellCharacter)) {
    return std::string(word);
  }
  std::string quoted = "'";
  for (const char c : word) {
    if (c == '\'') {
      // Example: o'brien becomes 'o'\''brien'.
      quoted += "'\\''";  // close the quotes, an escaped quote, open them again
    } else {
      quoted += c;
    }
  }
  quoted += '\'';
  return quoted;
}

}  // namespace

std::string permissionDeniedText(std::string_view device, std::string_view group,
                                 std::string_view user) {
  std::string text = "Permission denied: you may not open " + std::string(device) + ".\n";
  // Without a group, joining one would not help, so the usermod command is left out.
  if (group.empty()) {
    text +=
        "No group may read and write it: ask the administrator of this computer to give you "
        "access to " +
        std::string(device) + ".";
    return text;
  }
  // $USER is left unquoted so that the shell substitutes it, while a given name is quoted only
  // when needed.
  const std::string userWord = user.empty() ? std::string("$USER") : shellWord(user);
  text += "The device belongs to the group \"" + std::string(group) +
          "\". Add yourself to that group with\n  sudo usermod -aG " + shellWord(group) + " " +
          userWord +
          "\nthen log out and log in again: the new group counts only from the next login.";
  return text;
}

std::string deviceInUseText(std::string_view device) {
  return std::string(device) +
         " is in use by another program.\nClose the program that holds it (another loader, "
         "BUS-TOOL, a terminal program) and try again.";
}

}  // namespace tarvo::link
