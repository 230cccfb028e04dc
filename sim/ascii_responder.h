#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/drive_model.h"

// The drive's side of the character link: cutting the loader's frames and answering them.
namespace tarvo::sim {

struct AsciiRequest {
  std::string body;  // the bytes between the start byte and the end byte
  bool checkOk = false;
};

// Cuts frames that start with 0xFF and end with 0x03 and a check byte. Bytes before a
// start byte are skipped; a frame that runs too long without an end byte is dropped.
class AsciiRequestCutter {
 public:
  std::optional<AsciiRequest> feed(std::uint8_t byte);
  void reset() {
    m_frame.clear();
    m_started = false;
  }
  [[nodiscard]] bool holdsPartialFrame() const { return m_started; }

 private:
  static constexpr std::size_t kLongestFrame = 64;
  std::vector<std::uint8_t> m_frame;  // start byte .. end byte
  bool m_started = false;
};

// The frame the drive sends back, or nullopt for frames it only takes (the loader's
// acknowledge). Reads get data frames (start byte, the request's letters, the value
// text, end byte, check); writes get the short answer "0" (stored) or "2" (refused).
std::optional<std::vector<std::uint8_t>> respondAscii(DriveModel& drive,
                                                      const AsciiRequest& request);

// A frame start byte, body, end byte, check byte.
std::vector<std::uint8_t> asciiFrame(std::string_view body);

}  // namespace tarvo::sim
